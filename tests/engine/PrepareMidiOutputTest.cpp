// Finding the General MIDI SoundFont.
#include "Engine/generator/PrepareMidiOutput.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

TEST(PrepareMidiOutputSoundFont, FirstExistingRegularFileWins)
{
    const std::string dir = TestEnv::makeTempDir(QStringLiteral("sf2")).toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir + "/folder.SF2"))); // a folder is no font
    for (const char* name : {"/b.SF2", "/c.SF2"}) {
        QFile f(QString::fromStdString(dir + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(findMidiSoundFont({dir + "/missing.SF2", dir + "/folder.SF2", dir + "/b.SF2", dir + "/c.SF2"}),
              dir + "/b.SF2");
    EXPECT_EQ(findMidiSoundFont({dir + "/missing.SF2"}), "");
}

TEST(PrepareMidiOutputSoundFont, RemembersWhatItFound)
{
    const std::vector<std::string> candidates = midiSoundFontCandidates();
    ASSERT_GE(candidates.size(), 3u);
    EXPECT_EQ(candidates.front(), QCoreApplication::applicationDirPath().toStdString() + "/FluidR3_GM2-2.SF2");
    prepareMidiOutput();
    EXPECT_EQ(midiSoundFontPath(), findMidiSoundFont(candidates));
}
