// The start-up search for the synthesizer's SoundFont: a first start (nothing remembered in the
// settings) must not hash the font on the GUI thread, because the large font held the window back
// for most of a minute on a busy machine; the result arrives through the event loop, and the next
// start takes the remembered file at once.
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/generator/FSMidiOutDevice.h"

#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString debianSmallFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
int verifiedCalls = 0;

void countVerified()
{
    ++verifiedCalls;
}

bool waitForCheck()
{
    QDeadlineTimer deadline(120000);
    while (FSMidiOutDevice::isSoundFontCheckPending() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !FSMidiOutDevice::isSoundFontCheckPending();
}

TEST(FSMidiOutDeviceStartup, FirstStartHashesOffTheGuiThreadAndTheNextStartUsesTheSettings)
{
    if (!QFileInfo(debianSmallFont).isFile())
        SKIP_OR_FAIL_WITHOUT("timgm6mb-soundfont") << "timgm6mb-soundfont is not installed";
    LogCapture log;
    QSettings().remove("SoundFont");
    verifiedCalls = 0;
    // A good font in the data folder, the first place looked at (before Debian's large font).
    const QString font = FSMidiOutDevice::sharedSoundFontFolder() + FSMidiOutDevice::getSoundFontFileName();
    ASSERT_TRUE(QDir().mkpath(FSMidiOutDevice::sharedSoundFontFolder()));
    QFile::remove(font);
    ASSERT_TRUE(QFile::copy(debianSmallFont, font));

    FSMidiOutDevice::locateSoundFontInBackground(&countVerified);
    // Had the GUI thread hashed, the font would be verified on return.
    EXPECT_TRUE(FSMidiOutDevice::isSoundFontCheckPending());
    EXPECT_FALSE(FSMidiOutDevice::isSoundFontVerified());
    EXPECT_EQ(verifiedCalls, 0);

    // The engine opens MIDI meanwhile: the synthesizer stays closed without an error.
    DeviceOptionsManager options;
    FSMidiOutDevice early(&options);
    early.open(0);
    EXPECT_FALSE(early.isOpen());
    EXPECT_FALSE(log.text().contains("MIDI and piano playback unavailable."));

    ASSERT_TRUE(waitForCheck());
    EXPECT_TRUE(FSMidiOutDevice::isSoundFontVerified());
    EXPECT_EQ(FSMidiOutDevice::soundFontPath(), font);
    EXPECT_EQ(verifiedCalls, 1) << "the caller is told once, to open MIDI with the font";
    EXPECT_EQ(QSettings().value("SoundFont/LastPath").toString(), font);
    EXPECT_TRUE(log.lines().contains("Soundfont ok"));
    FSMidiOutDevice reopened(&options);
    reopened.open(0);
    EXPECT_TRUE(reopened.isOpen());

    // The next start: the remembered file is taken on the spot, nothing runs later.
    FSMidiOutDevice::locateSoundFontInBackground(&countVerified);
    EXPECT_FALSE(FSMidiOutDevice::isSoundFontCheckPending());
    EXPECT_TRUE(FSMidiOutDevice::isSoundFontVerified());
    EXPECT_TRUE(log.lines().contains("Soundfont ok (cached)"));
    QCoreApplication::processEvents();
    EXPECT_EQ(verifiedCalls, 1);
}

} // namespace
