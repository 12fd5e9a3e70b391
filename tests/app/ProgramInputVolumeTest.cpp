// The input-volume slider on the real program's toolbar and the sound server's microphone volume
// go together: a volume set with pactl moves the slider's handle on the screen, a muted
// microphone shows as no volume, and a drag with the test display's pointer sets the volume pactl
// reads, in the drag's direction and by its length (a drag to the left end mutes). The slider and
// its handle are read as the program holds them, through its accessible node (InputLevelFacts).
// The program records from the default source of a private sound server (PrivateSoundDevices),
// so the volumes set here reach no other test. Screenshots (input-volume-*.png) are kept in the
// run's folder and, with LUMAREL_SCREENSHOT_DIR set, there.
#include "InputLevelFacts.h"
#include "PrivateSoundDevices.h"
#include "ProgramRun.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/MissingService.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace ProgramInputVolumeTest_detail {

using Handle = InputLevelFacts::Meter;

QString pactlOutput(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

/// The first channel's percentage pactl prints for `source`, -1 when it prints none.
int sourcePercent(const QString& source)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(\\d+)%")).match(pactlOutput({QStringLiteral("get-source-volume"), source}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

bool sourceMuted(const QString& source)
{
    return pactlOutput({QStringLiteral("get-source-mute"), source}).contains(QStringLiteral("yes"));
}

class ProgramInputVolume : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!X11Windows().available() || !XdoTool::available())
            SKIP_OR_FAIL_WITHOUT(XdoTool::available() ? MissingService::display : MissingService::xdotool)
                << "no test display or no xdotool";
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer)
                << "no sound server (scripts/test-services.sh starts one)";
        devices = std::make_unique<PrivateSoundDevices>();
        ASSERT_TRUE(devices->ok()) << "a sound server of the test's own";
        source = pactlOutput({QStringLiteral("get-default-source")});
        ASSERT_FALSE(source.isEmpty());
        run = std::make_unique<ProgramRun>(QStringLiteral("input-volume"));
        meter = std::make_unique<InputLevelFacts>(run->accessible());
        ASSERT_TRUE(run->stateBusStarted());
        program = std::make_unique<ProgramTake>(*run);
        ASSERT_NE(program->start(), nullptr) << run->diagnostics();
        const std::optional<Handle> shown = meter->waitFor([](const Handle& h) { return h.volumeControl(); }, 30000);
        ASSERT_TRUE(shown && shown->volumeControl())
            << "the program opens the microphone's volume control: " << InputLevelFacts::describe(shown) << "\n"
            << run->diagnostics();
    }
    void TearDown() override
    {
        program.reset();
        meter.reset();
        run.reset(); // the program ends before its sound server
        devices.reset();
    }

    /// The slider once `holds` accepts it (read again every 50 ms for at most `ms`); the last
    /// one read otherwise, nothing when the slider was never found.
    template <typename Holds>
    std::optional<Handle> handleWhen(Holds holds, int ms = 10000)
    {
        return meter->waitFor(holds, ms);
    }
    std::optional<Handle> handleAt(int percent)
    {
        return handleWhen([&](const Handle& h) { return std::abs(h.handleFraction() * 100.0 - percent) <= 5.0; });
    }

    /// pactl's reading once the drag has ended in the program (the handle let go, at another
    /// volume than `before`) and the server holds the volume the slider was left at: the
    /// slider's last moves may still be on their way to the server. A slider at 0 mutes.
    int settledPercent(int before)
    {
        ProgramRun::waitUntil([&] {
            const std::optional<Handle> h = meter->read();
            if (!h || h->handleDown() || int(h->volume()) == before)
                return false;
            if (h->volume() == 0.0)
                return sourceMuted(source);
            return !sourceMuted(source) && std::abs(sourcePercent(source) - h->volume()) <= 2.0;
        }, 10000);
        return sourcePercent(source);
    }

    /// Drags the handle `dx` pixels with the test display's pointer, then parks the pointer
    /// away from the toolbar.
    bool dragHandle(const Handle& handle, int dx)
    {
        const std::optional<QRect> window = program->display().rectOf(program->window());
        if (!window)
            return false;
        program->display().grab(program->window()); // raised above other tests' windows
        const QPoint from = handle.handleCentre();
        const bool dragged = XdoTool::drag(from, from + QPoint(dx, 0), 20);
        XdoTool::park(window->topLeft() + QPoint(window->width() / 2, window->height() - 10));
        return dragged;
    }

    void keepShot(const QString& name)
    {
        ProgramWalk::keepShot(program->display(), program->window(), *run, name);
    }

    std::unique_ptr<PrivateSoundDevices> devices;
    std::unique_ptr<ProgramRun> run;
    std::unique_ptr<InputLevelFacts> meter;
    std::unique_ptr<ProgramTake> program;
    QString source;
};

TEST_F(ProgramInputVolume, TheSliderFollowsTheMicrophoneVolumeSetElsewhere)
{
    ASSERT_EQ(sourcePercent(source), 100);
    std::optional<Handle> handle = handleAt(100);
    keepShot(QStringLiteral("input-volume-100.png"));
    ASSERT_TRUE(handle) << "the input slider on the toolbar, screenshots in " << run->root().toStdString();
    EXPECT_NEAR(handle->handleFraction(), 1.0, 0.05);

    for (const int percent : {30, 80}) {
        SCOPED_TRACE(testing::Message() << percent << " %");
        ASSERT_TRUE(ProgramTake::pactl({QStringLiteral("set-source-volume"), source, QString::number(percent) + '%'}));
        handle = handleAt(percent);
        keepShot(QStringLiteral("input-volume-%1.png").arg(percent));
        ASSERT_TRUE(handle);
        EXPECT_NEAR(handle->handleFraction(), percent / 100.0, 0.05) << run->diagnostics();
    }

    // A muted microphone records nothing: the slider shows no volume, and its volume again when
    // the mute is lifted.
    ASSERT_TRUE(ProgramTake::pactl({QStringLiteral("set-source-mute"), source, QStringLiteral("1")}));
    handle = handleAt(0);
    keepShot(QStringLiteral("input-volume-muted.png"));
    ASSERT_TRUE(handle);
    EXPECT_NEAR(handle->handleFraction(), 0.0, 0.05);
    ASSERT_TRUE(ProgramTake::pactl({QStringLiteral("set-source-mute"), source, QStringLiteral("0")}));
    handle = handleAt(80);
    ASSERT_TRUE(handle);
    EXPECT_NEAR(handle->handleFraction(), 0.8, 0.05);
}

TEST_F(ProgramInputVolume, DraggingTheSliderSetsTheMicrophoneVolume)
{
    ASSERT_TRUE(ProgramTake::pactl({QStringLiteral("set-source-volume"), source, QStringLiteral("50%")}));
    std::optional<Handle> handle = handleAt(50);
    keepShot(QStringLiteral("input-volume-drag-before.png"));
    ASSERT_TRUE(handle) << "screenshots in " << run->root().toStdString();
    const double travel = handle->travel();
    ASSERT_GT(travel, 30.0) << "the handle's travel in pixels";

    // Each drag from where the handle stands; the volume moves by the dragged share of the travel.
    const struct
    {
        double share; // of the travel, negative to the left
        int expected; // percent
    } drags[] = {{-0.25, 25}, {+0.40, 65}};
    int before = 50;
    for (const auto& d : drags) {
        SCOPED_TRACE(testing::Message() << "drag by " << d.share << " of the travel");
        ASSERT_TRUE(dragHandle(*handle, int(std::lround(d.share * travel))));
        const int now = settledPercent(before);
        EXPECT_EQ(now < before, d.share < 0) << "the volume moves with the drag: " << before << " -> " << now;
        EXPECT_NEAR(now, d.expected, 5);
        EXPECT_FALSE(sourceMuted(source));
        handle = handleWhen([&](const Handle& h) { return std::abs(h.handleFraction() * 100.0 - now) <= 5.0; });
        ASSERT_TRUE(handle);
        EXPECT_NEAR(handle->handleFraction() * 100.0, now, 5.0) << "the handle stays where the drag left it";
        before = now;
    }
    keepShot(QStringLiteral("input-volume-drag-after.png"));

    // Past the left end the slider reaches 0: the microphone is muted (4 percent and less mute;
    // a drag that passes through them leaves that volume, muted, which already reads as the 0 the
    // slider shows). Dragged up again it records again.
    ASSERT_TRUE(dragHandle(*handle, -int(travel)));
    EXPECT_LE(settledPercent(before), 4);
    EXPECT_TRUE(sourceMuted(source));
    handle = handleAt(0);
    ASSERT_TRUE(handle);
    ASSERT_TRUE(dragHandle(*handle, int(std::lround(0.5 * travel))));
    EXPECT_NEAR(settledPercent(0), 50, 5);
    EXPECT_FALSE(sourceMuted(source));
}

} // namespace ProgramInputVolumeTest_detail
