#include "Engine/filestore/FileManagerPolicy.h"

FileManagerPolicy::~FileManagerPolicy() = default;

void FileManagerPolicy::readFloatFrames(float*, int32_t, int32_t, bool, PolicyScratchBuffer&, const BlockList*) {}

void FileManagerPolicy::readShortFrames(short*, int32_t, int32_t, bool, PolicyScratchBuffer&, const BlockList*) {}
