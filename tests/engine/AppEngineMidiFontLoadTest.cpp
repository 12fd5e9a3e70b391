// Reopening MIDI when the start-up check of the SoundFont has passed, as the program does then: the
// large General MIDI font (148 MB, one to several seconds to load) must not hold up the thread that
// runs the window. The longest pause of the event loop is measured from the moment the check hands
// over until the synthesizer is open; the window must keep answering within 100 ms, the delay at
// which a user starts to see a program as stuck. The hashing before is a worker's and is left out.
// (The meter leaves out the time the machine held the thread: see EventLoopStallMeter.)
#include "AppEngineTestSupport.h"
#include "common/EventLoopStallMeter.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/generator/FSMidiOutDevice.h"
#include "Engine/settings/FrequencyConverter.h"
#include "common/MissingService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSettings>
#include <QThread>
#include <QTimer>

namespace {

using FontLoadFixture = AppEngineTestSupport::EngineFixture;

const QString largeFont = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");

AppEngine* verifiedFontEngine = nullptr;
EventLoopStallMeter* reopenMeter = nullptr;

// What the application does when the check in the background has passed.
void reopenMidiWithTheVerifiedFont()
{
    if (reopenMeter != nullptr)
        reopenMeter->arm();
    if (verifiedFontEngine != nullptr)
        verifiedFontEngine->openMidi(true, true);
}

// The meter takes out only what the machine did: a thread the program blocks is still seen. (A
// stop of the CPU that ends as the thread wakes is taken out whole, though part of it may have
// fallen into the block: at most the length of one stop, 100 ms, is lost.)
// A stop of the CPU that spans the whole block is taken out with it (the meter cannot tell the two
// apart): such a measurement is made again, up to five times; one the machine left alone must see
// the block.
TEST(EventLoopStallMeter, SeesAnEventLoopThatIsHeldUp)
{
    qint64 longest = 0;
    qint64 held = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        EventLoopStallMeter meter;
        meter.arm();
        QTimer::singleShot(20, [] { QThread::msleep(300); });
        const QDeadlineTimer deadline(600);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = meter.longestMs();
        held = meter.machineHeldMs();
        if (held == 0 || (longest >= 190 && longest < 600))
            break;
    }
    EXPECT_GE(longest, 190) << "the machine took out " << held << " ms";
    EXPECT_LT(longest, 600);
}

TEST_F(FontLoadFixture, ReopenAfterTheFontCheckKeepsTheEventLoopTurning)
{
    if (!QFileInfo(largeFont).isFile())
        SKIP_OR_FAIL_WITHOUT("fluid-soundfont-gm") << "fluid-soundfont-gm is not installed";
    // A first start: nothing remembered, so the check hashes in the background and the engine
    // opens MIDI meanwhile without a font.
    QSettings().remove(QStringLiteral("SoundFont"));
    FrequencyConverter& converter = FrequencyConverter::getInstance();
    const double concertPitch = converter.a1Freq;
    converter.a1Freq = 442.0;
    engine->deviceOptions->selectedMidiOut = 1;
    engine->deviceOptions->midiOutInstrument = 40;
    verifiedFontEngine = handle.get();
    EventLoopStallMeter meter;
    reopenMeter = &meter;

    FSMidiOutDevice::locateSoundFontInBackground(&reopenMidiWithTheVerifiedFont);
    ASSERT_TRUE(FSMidiOutDevice::isSoundFontCheckPending());
    engine->openMidi(false);
    const QDeadlineTimer deadline(180000);
    auto* synth = dynamic_cast<FSMidiOutDevice*>(handle->getMidiOutDevice());
    while (!(synth != nullptr && synth->isOpen()) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        synth = dynamic_cast<FSMidiOutDevice*>(handle->getMidiOutDevice());
    }
    // One more turn, so that a stall in the turn that opened the synthesizer is counted.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(5);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 stall = meter.longestMs();
    verifiedFontEngine = nullptr;
    reopenMeter = nullptr;
    converter.a1Freq = concertPitch;

    ASSERT_TRUE(meter.isArmed()) << "the check never handed over";
    ASSERT_TRUE(FSMidiOutDevice::isSoundFontVerified());
    EXPECT_EQ(FSMidiOutDevice::soundFontPath(), largeFont);
    ASSERT_NE(synth, nullptr);
    ASSERT_TRUE(synth->isOpen()) << "the font never loaded";
    EXPECT_TRUE(synth->isFontLoaded());
    EXPECT_LT(stall, 100) << "the event loop stood still for " << stall << " ms";
    // The tuning the engine sent while the font loaded reached the synthesizer.
    EXPECT_EQ(synth->pitchBends()[0], 322) << "7.85 cents of a 200-cent bend range";
}

} // namespace
