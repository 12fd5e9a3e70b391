#include "Engine/generator/PrepareMidiOutput.h"

#include "Engine/generator/FSMidiOutDevice.h"
#include "core/IOPaths.h"
#include "core/Logger.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace PrepareMidiOutput_detail {
constexpr const char* soundFontName = "FluidR3_GM2-2.SF2";
constexpr const char* debianSoundFontFolder = "/usr/share/sounds/sf2/";
// Debian's fluid-soundfont-gm package ships the same General MIDI font under this name.
constexpr const char* debianSoundFontName = "FluidR3_GM.sf2";

std::string& foundPath()
{
    static std::string path;
    return path;
}
} // namespace PrepareMidiOutput_detail

std::vector<std::string> midiSoundFontCandidates()
{
    using namespace PrepareMidiOutput_detail;
    std::vector<std::string> candidates;
    if (QCoreApplication::instance() != nullptr)
        candidates.push_back(IO::withTrailingSlash(QCoreApplication::applicationDirPath().toStdString()) +
                             soundFontName);
    candidates.push_back(resourceFilePath(std::string(soundFontName)));
    candidates.push_back(std::string(debianSoundFontFolder) + soundFontName);
    candidates.push_back(std::string(debianSoundFontFolder) + debianSoundFontName);
    return candidates;
}

std::string findMidiSoundFont(const std::vector<std::string>& candidates)
{
    for (const std::string& candidate : candidates) {
        const QFileInfo info(QString::fromStdString(candidate));
        if (info.isFile())
            return candidate;
    }
    return {};
}

void prepareMidiOutput(void (*whenSoundFontVerified)())
{
    using namespace PrepareMidiOutput_detail;
    foundPath() = findMidiSoundFont(midiSoundFontCandidates());
    if (foundPath().empty())
        logf(LogLevel::Message, "MIDI SoundFont '%s' not found", soundFontName);
    else
        logf(LogLevel::Message, "MIDI SoundFont: '%s'", foundPath().c_str());
    // The built-in synthesizer plays only a font whose size and digest check out; hashing the
    // large font must not hold up the start.
    FSMidiOutDevice::locateSoundFontInBackground(whenSoundFontVerified);
}

const std::string& midiSoundFontPath()
{
    return PrepareMidiOutput_detail::foundPath();
}
