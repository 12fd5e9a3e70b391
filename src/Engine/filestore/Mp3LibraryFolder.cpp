#include "Engine/filestore/Mp3LibraryFolder.h"

std::string& mp3LibraryFolder()
{
    static std::string folder;
    return folder;
}
