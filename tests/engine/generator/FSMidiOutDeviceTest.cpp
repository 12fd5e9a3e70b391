// The built-in General MIDI synthesizer: SoundFont verification and its cache, notes rendered at
// their frequency (bends included), and note bookkeeping after a close and a new open. The player
// is kept from starting here (no source), so that the test alone pulls the synthesizer; the real
// output path is tested with the sound server (FSMidiOutDeviceLiveTest).
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/generator/FSMidiOutDevice.h"
#include "Engine/generator/FluidSynthPortAudioDriver.h"

#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/ToneFrequency.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString debianSmallFontPath = "/usr/share/sounds/sf2/TimGM6mb.sf2";

bool haveSmallFont()
{
    return QFileInfo(debianSmallFontPath).isFile();
}

TEST(FSMidiOutDeviceSoundFont, VerifiesBySizeAndDigestAndRemembersAGoodFile)
{
    if (!haveSmallFont())
        SKIP_OR_FAIL_WITHOUT("timgm6mb-soundfont") << "timgm6mb-soundfont is not installed";
    LogCapture log;
    const QString copy = TestEnv::makeTempDir("sf") + "/font.sf2";
    ASSERT_TRUE(QFile::copy(debianSmallFontPath, copy));

    EXPECT_TRUE(FSMidiOutDevice::verifySoundFont(copy));
    EXPECT_EQ(FSMidiOutDevice::soundFontPath(), copy);
    EXPECT_TRUE(FSMidiOutDevice::isSoundFontVerified());
    EXPECT_TRUE(log.lines().contains("Soundfont ok"));
    QSettings settings;
    EXPECT_EQ(settings.value("SoundFont/LastPath").toString(), copy);
    EXPECT_EQ(settings.value("SoundFont/LastFileSize").toLongLong(), QFileInfo(copy).size());

    EXPECT_TRUE(FSMidiOutDevice::verifySoundFont(copy));
    EXPECT_TRUE(log.lines().contains("Soundfont ok (cached)"));

    // A new modification time forces the full check again.
    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const int fullChecks = log.lines().count("Soundfont ok");
    EXPECT_TRUE(FSMidiOutDevice::verifySoundFont(copy));
    EXPECT_EQ(log.lines().count("Soundfont ok"), fullChecks + 1);

    // Same size, one byte changed: refused, and the remembered good file stays.
    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(1000);
        char byte = 0;
        file.read(&byte, 1);
        file.seek(1000);
        byte = char(byte ^ 0x55);
        file.write(&byte, 1);
    }
    EXPECT_FALSE(FSMidiOutDevice::verifySoundFont(copy));
    EXPECT_FALSE(FSMidiOutDevice::verifySoundFont(copy + ".missing"));
}

class FSMidiOutDeviceRendering : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!haveSmallFont())
            SKIP_OR_FAIL_WITHOUT("timgm6mb-soundfont") << "timgm6mb-soundfont is not installed";
        ASSERT_TRUE(FSMidiOutDevice::verifySoundFont(debianSmallFontPath));
        device = std::make_unique<FSMidiOutDevice>(&options);
        device->outputPlayer()->setSource(nullptr); // the test pulls the synthesizer itself
    }

    /// Plays A4 and renders its first 4096 frames.
    static std::vector<float> renderNote(FSMidiOutDevice& synth)
    {
        synth.noteOn(0, 69, 100);
        std::vector<float> samples(4096 * 2);
        EXPECT_TRUE(synth.driver()->render(samples.data(), unsigned(samples.size()), 4096));
        synth.noteOff(0, 69);
        return samples;
    }

    /// Turns the event loop until the synthesizer's font is in (at most a minute).
    static bool waitUntilLoaded(FSMidiOutDevice& synth)
    {
        QDeadlineTimer deadline(60000);
        while (synth.isLoading() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return !synth.isLoading();
    }

    /// A second device opened at once, with program 40 and a bend of 100 cents on channel 0: what
    /// a device that loaded later must sound like.
    std::unique_ptr<FSMidiOutDevice> openedOnTheSpot()
    {
        auto synth = std::make_unique<FSMidiOutDevice>(&options);
        synth->outputPlayer()->setSource(nullptr);
        synth->open(0);
        EXPECT_TRUE(synth->isOpen());
        synth->programChange(0, 40);
        synth->pitchBendCents(0, 100.0f);
        return synth;
    }

    /// Renders `seconds` and answers the strongest frequency of the left channel after the attack.
    /// Compared within 2 Hz (about 8 cents): the scan's step and resolution and the piano's
    /// slightly stretched tuning; a bend moves the note by 26 Hz or more.
    double renderedFrequency(double seconds)
    {
        FluidSynthPortAudioDriver& driver = *device->driver();
        const int rate = int(driver.getFormat()->samplesPerSec);
        std::vector<float> samples(std::size_t(seconds * rate) * 2);
        const unsigned frames = 256;
        for (std::size_t at = 0; at + frames * 2 <= samples.size(); at += frames * 2)
            EXPECT_TRUE(driver.render(samples.data() + at, frames * 2, frames));
        samples.erase(samples.begin(), samples.begin() + long(samples.size() / 4)); // skip the attack
        // Between 300 and 600 Hz: the note's fundamental and its bends, not the piano's partials.
        return ToneFrequency::strongest(samples, 0, 2, rate, 300.0, 600.0);
    }

    DeviceOptionsManager options;
    std::unique_ptr<FSMidiOutDevice> device;
};

TEST_F(FSMidiOutDeviceRendering, PlaysNotesAtTheirFrequencyWithBends)
{
    device->noteOn(0, 69, 100);
    EXPECT_FALSE(device->isNoteActive(0, 69)) << "no font loaded yet: ignored";
    device->open(0);
    ASSERT_TRUE(device->isOpen());
    ASSERT_EQ(device->driver()->getFormat()->channels, 2);
    EXPECT_EQ(device->driver()->getFormat()->samplesPerSec, 44100u);

    device->noteOn(0, 69, -1);
    device->noteOn(0, 128, 100); // no such key: ignored
    EXPECT_TRUE(device->isNoteActive(0, 69));
    EXPECT_FALSE(device->isNoteActive(0, 128));
    EXPECT_NEAR(renderedFrequency(1.0), 440.0, 2.0);

    device->pitchBend(0, 0); // reaches FluidSynth as 8192, the centre
    EXPECT_NEAR(renderedFrequency(1.0), 440.0, 2.0);
    device->pitchBendCents(0, 100.0f); // one semitone up
    EXPECT_NEAR(renderedFrequency(1.0), 466.16, 2.0);
    device->pitchBend(0, -8192); // two semitones down
    EXPECT_NEAR(renderedFrequency(1.0), 392.0, 2.0);
    device->noteOff(0, 69);
    EXPECT_FALSE(device->hasActiveNotes());
}

TEST_F(FSMidiOutDeviceRendering, ReopenedSynthesizerKeepsTrackOfItsNotes)
{
    device->open(0);
    ASSERT_TRUE(device->isOpen());
    device->noteOn(0, 60, 100);
    device->close();
    EXPECT_FALSE(device->isOpen());
    EXPECT_FALSE(device->hasActiveNotes());
    EXPECT_FALSE(device->driver()->render(std::vector<float>(64).data(), 64, 32)) << "no synth after close";

    device->open(0);
    ASSERT_TRUE(device->isOpen());
    EXPECT_TRUE(device->hasNoteBookkeeping());
    device->noteOn(0, 62, 100);
    EXPECT_TRUE(device->isNoteActive(0, 62)) << "held notes count, so the stop check does not cut them";
    device->allNotesOff(0);
    EXPECT_FALSE(device->hasActiveNotes());
}

// Opening in the background: what the device is asked while the font loads is kept, so that
// once open it sounds exactly as a device opened on the spot and asked the same; a load that is
// dropped (close, or the device going) never opens anything.
TEST_F(FSMidiOutDeviceRendering, BackgroundOpenSoundsAsAnOpenOnTheSpot)
{
    device->openInBackground();
    EXPECT_TRUE(device->isLoading());
    EXPECT_FALSE(device->isOpen());
    device->programChange(0, 40);
    device->pitchBendCents(0, 100.0f);
    device->noteOn(0, 69, 100);
    EXPECT_FALSE(device->hasActiveNotes()) << "no font yet: not played";
    ASSERT_TRUE(waitUntilLoaded(*device));
    ASSERT_TRUE(device->isOpen());
    EXPECT_TRUE(device->hasNoteBookkeeping());
    EXPECT_EQ(device->pitchBends()[0], MidiOutDevice::centsToPitchBend(100.0f));
    const std::vector<float> background = renderNote(*device);

    const std::unique_ptr<FSMidiOutDevice> onTheSpot = openedOnTheSpot();
    ASSERT_TRUE(onTheSpot->isOpen());
    EXPECT_EQ(renderNote(*onTheSpot), background);
    onTheSpot->programChange(0, 0);
    EXPECT_NE(renderNote(*onTheSpot), background) << "the program makes a difference";

    // Dropped loads.
    FSMidiOutDevice closed(&options);
    closed.openInBackground();
    ASSERT_TRUE(closed.isLoading());
    closed.close();
    EXPECT_FALSE(closed.isLoading());
    QDeadlineTimer settle(500);
    while (!settle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(closed.isOpen());
    {
        FSMidiOutDevice gone(&options);
        gone.openInBackground();
    }
    closed.openInBackground();
    ASSERT_TRUE(waitUntilLoaded(closed));
    EXPECT_TRUE(closed.isOpen()) << "a load after a dropped one";
}

// Loading on the first note: the opened device holds no synthesizer until a note comes; the note
// starts the load. Once the font is in, a key still held sounds until its release and a key tapped
// meanwhile sounds for a short while (a first tap is heard late, never lost), both with the program
// and bend asked before, exactly as on a device opened on the spot; a tapped key played again is
// not cut by the tap's late release.
TEST_F(FSMidiOutDeviceRendering, FirstNoteLoadsTheFontAndSoundsItsKeys)
{
    struct Restore
    {
        ~Restore() { FSMidiOutDevice::setLoadOnFirstNote(false); }
    } restore;
    FSMidiOutDevice::setLoadOnFirstNote(true);
    using Readiness = MidiOutDevice::Readiness;
    EXPECT_EQ(device->readiness(), Readiness::closed);
    device->open(0);
    EXPECT_FALSE(device->isOpen());
    EXPECT_FALSE(device->isLoading()) << "nothing loads before a note";
    EXPECT_TRUE(device->isWaitingForFirstNote());
    EXPECT_EQ(device->readiness(), Readiness::waitingForNote);
    device->openInBackground(); // the start-up's path: the same
    EXPECT_FALSE(device->isLoading());
    device->programChange(0, 40);
    device->pitchBendCents(0, 100.0f);
    QDeadlineTimer idle(300);
    while (!idle.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(device->isOpen());

    device->noteOn(0, 60, 100);
    EXPECT_TRUE(device->isLoading());
    EXPECT_FALSE(device->isWaitingForFirstNote());
    EXPECT_EQ(device->readiness(), Readiness::loading) << "a key pressed now sounds late";
    device->noteOff(0, 60);
    device->noteOn(0, 64, 100);
    device->noteOff(0, 64);
    device->noteOn(0, 69, 100);
    ASSERT_TRUE(waitUntilLoaded(*device));
    ASSERT_TRUE(device->isOpen());
    EXPECT_EQ(device->readiness(), Readiness::ready);
    EXPECT_TRUE(device->isNoteActive(0, 69)) << "held while the font loaded";
    EXPECT_TRUE(device->isNoteActive(0, 60)) << "tapped while the font loaded: sounds late";
    EXPECT_TRUE(device->isNoteActive(0, 64));
    std::vector<float> lazy(4096 * 2);
    EXPECT_TRUE(device->driver()->render(lazy.data(), unsigned(lazy.size()), 4096));

    device->noteOn(0, 64, 100); // played again before the tap's release
    QDeadlineTimer release(1000);
    while (!release.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(device->isNoteActive(0, 60)) << "the late tap ends";
    EXPECT_TRUE(device->isNoteActive(0, 64)) << "the key played again keeps sounding";
    EXPECT_TRUE(device->isNoteActive(0, 69)) << "the held key sounds until its release";

    FSMidiOutDevice::setLoadOnFirstNote(false);
    const std::unique_ptr<FSMidiOutDevice> onTheSpot = openedOnTheSpot();
    ASSERT_TRUE(onTheSpot->isOpen());
    onTheSpot->noteOn(0, 60, 100);
    onTheSpot->noteOn(0, 64, 100);
    EXPECT_EQ(lazy, renderNote(*onTheSpot));
}

// The font loads without choosing presets: the melodic channels get program 0 with the load, the
// drum channel its kit on its first note; each sounds as with every preset chosen at once.
TEST_F(FSMidiOutDeviceRendering, ChannelsWithoutAProgramSoundTheirDefaults)
{
    device->open(0);
    ASSERT_TRUE(device->isOpen());
    for (int channel : {0, 5, 9}) {
        device->noteOn(channel, 69, 100);
        std::vector<float> samples(8192 * 2);
        ASSERT_TRUE(device->driver()->render(samples.data(), unsigned(samples.size()), 8192));
        device->allNotesOff(channel); // all sound off: nothing rings into the next channel
        double energy = 0.0;
        for (float v : samples)
            energy += double(v) * v;
        EXPECT_GT(energy, 1e-3) << "channel " << channel << " sounds";
    }
    device->noteOn(0, 69, 100);
    EXPECT_NEAR(renderedFrequency(1.0), 440.0, 2.0) << "channel 0 plays the piano at its pitch";
}

TEST(FSMidiOutDevice, MissingFontLeavesTheDeviceClosedAndSilent)
{
    LogCapture log;
    FSMidiOutDevice::verifySoundFont("/nonexistent/font.sf2"); // does not change the path
    DeviceOptionsManager options;
    FSMidiOutDevice device(&options);
    const QString previous = FSMidiOutDevice::soundFontPath();
    if (!previous.isEmpty())
        GTEST_SKIP() << "a font was located in this process";
    device.open(0);
    EXPECT_FALSE(device.isOpen());
    EXPECT_TRUE(log.text().contains("MIDI and piano playback unavailable."));
    device.noteOn(0, 60, 100);
    EXPECT_FALSE(device.hasActiveNotes());
}

} // namespace
