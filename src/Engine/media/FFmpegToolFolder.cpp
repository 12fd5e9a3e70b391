#include "Engine/media/FFmpegToolFolder.h"

std::string& ffmpegToolFolder()
{
    static std::string folder;
    return folder;
}
