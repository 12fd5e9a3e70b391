// Reopening MIDI when the start-up check of the SoundFont has passed, as the program does then: the
// large General MIDI font (148 MB, one to several seconds to load) must not hold up the thread that
// runs the window. The longest pause of the event loop is measured from the moment the check hands
// over until the synthesizer is open; the window must keep answering within 100 ms, the delay at
// which a user starts to see a program as stuck. The hashing before is a worker's and is left out.
#include "AppEngineTestSupport.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/generator/FSMidiOutDevice.h"
#include "Engine/settings/FrequencyConverter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>
#include <QTimer>

namespace {

using FontLoadFixture = AppEngineTestSupport::EngineFixture;

const QString largeFont = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");

// The nanoseconds this thread has spent waiting for a CPU while it could run (Linux's scheduler
// statistics); 0 where they cannot be read.
qint64 cpuWaitNs()
{
    QFile file(QStringLiteral("/proc/thread-self/schedstat"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    return fields.size() >= 2 ? fields[1].toLongLong() : 0;
}

// The longest time between two turns of the event loop, counted from arm() on (the turn in which
// arm() is called counts from its start). The time the system kept the thread waiting for a CPU
// is taken out: on a loaded machine (the tests share theirs with several builds) that alone
// reaches a tenth of a second, and it is no work the program put on the thread. Time the thread
// spends working or blocked (on a lock, on the disk) counts.
class EventLoopStallMeter
{
public:
    EventLoopStallMeter()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 waited = cpuWaitNs();
            const qint64 gap = sinceLastTurn.nsecsElapsed() - (waited - lastWait);
            sinceLastTurn.restart();
            lastWait = waited;
            if (armed)
                longest = std::max(longest, gap / 1000000);
        });
        lastWait = cpuWaitNs();
        sinceLastTurn.start();
        timer.start();
    }
    void arm() { armed = true; }
    bool isArmed() const { return armed; }
    qint64 longestMs() const { return longest; }

private:
    QTimer timer;
    QElapsedTimer sinceLastTurn;
    qint64 lastWait = 0;
    bool armed = false;
    qint64 longest = 0;
};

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

TEST_F(FontLoadFixture, ReopenAfterTheFontCheckKeepsTheEventLoopTurning)
{
    if (!QFileInfo(largeFont).isFile())
        GTEST_SKIP() << "fluid-soundfont-gm is not installed";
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
