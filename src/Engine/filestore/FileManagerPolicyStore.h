#pragma once
// FileManagerPolicyStore: what a sample-format policy reads of its owning file store -- the
// document's block list and lead-in, the handles of its files by key, and the recording file.
// Kept apart so that the policies' sample work does not depend on the whole store class.
//
// Every function accepts a null store and then answers "nothing" (null list or handle, lead-in 0,
// a lookup that resolves no file). Threads: as the policy operation that calls it; nothing here
// locks.

#include "Engine/filestore/FileManagerPolicies.h"

#include <cstdint>

class BlockList;
class FileManager;
class SoundFile;

namespace FileManagerPolicyStore {

/// The store's document block list, or null.
const BlockList* document(FileManager* store);
/// The frames of silence before the document's frame 0.
int32_t leadIn(FileManager* store);
/// Resolves file keys to the main handles of the store's file pairs (frame reads).
FileManagerPolicies::SoundFileLookup mainHandles(FileManager* store);
/// Resolves file keys to the read-only playback handles (raw playback reads).
FileManagerPolicies::SoundFileLookup playbackHandles(FileManager* store);
/// The main handle of the store's recording file, or null.
SoundFile* recordingFile(FileManager* store);

} // namespace FileManagerPolicyStore
