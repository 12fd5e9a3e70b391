#include "Engine/filestore/FileManagerBase.h"

int FileManagerBase::recordingFile() { return -1; }
void FileManagerBase::keepFile(int, bool) {}
bool FileManagerBase::isKeptFile(int) { return false; }
int FileManagerBase::fileSize(int) { return 0; }
void FileManagerBase::setFileSize(int, int) {}
bool FileManagerBase::canDropKeptFile(int) { return false; }
void FileManagerBase::dropKeptFile(int) {}
bool FileManagerBase::fileSizes(std::map<int, int>&, int&) { return false; }
std::string FileManagerBase::fileName(int) { return {}; }
bool FileManagerBase::acceptsFileOperations() { return true; }
