#include "Engine/media/FFmpegToolFolder.h"

std::string& ffmpegToolFolder()
{
    static std::string folder;
    return folder;
}

std::string& ffmpegSystemToolFolder()
{
    static std::string folder = "/usr/bin";
    return folder;
}
