// Note-slider layout files in the real program, through the Notes menu and its file dialogs with
// the test display's keyboard: the sliders of an opened recording (four screen sliders) saved as
// a layout; another layout (the first slider at another frequency) loaded and saved again holds
// that slider; the first layout loaded again and saved gives the first file byte for byte. A
// settings file without sliders is refused with the warning "Unrecognized file type" (the box's
// text as the log repeats it) and leaves the sliders as they were.
#include "ProgramRun.h"
#include "ProgramSliderRecord.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

#include <xcb/xcb.h>

namespace ProgramSliderLayoutTest_detail {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

TEST(ProgramSliderLayout, ALayoutSavedAndLoadedAgainIsTheSameAndAFileWithoutSlidersIsRefused)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);

    ProgramRun run(QStringLiteral("slider-layout"));
    run.accessible(); // the file dialog is read through the program's accessibility
    const QString signal = run.root() + QStringLiteral("/tones.wav");
    ASSERT_TRUE(ProgramSliderRecord::writeTonesFile(
        signal, "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" numSliders=\"4\"><Sliders>"
                "<Note f=\"110.0\" o=\"3\" b=\"0.0\"/><Note f=\"165.0\" o=\"3\" b=\"1.0\"/>"
                "<Note f=\"220.0\" o=\"3\" b=\"2.0\"/><Note f=\"330.0\" o=\"3\" b=\"3.0\" e=\"4.0\"/>"
                "</Sliders></SliderData></Harvelin>"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    run.start({signal}, true);
    const std::optional<ProgramSliderRecord::TonesWindow> tones = ProgramSliderRecord::waitForTonesWindow(x, run);
    ASSERT_TRUE(tones.has_value()) << run.diagnostics();
    const xcb_window_t window = tones->id;
    X11Keys keys;
    // The menus are asked for once the document is shown and its analysis has ended.
    ASSERT_TRUE(state.settle()) << state.report();

    // Notes > Save Note Slider Layout ("a") and Load Note Slider Layout ("l") through their dialogs.
    // A save is done once the file holds the whole layout (its root element closed).
    const auto save = [&](const QString& path) {
        const std::optional<xcb_window_t> dialog =
            ProgramWalk::menuDialog(x, run, keys, window, "alt+n", {QStringLiteral("a")}, QStringLiteral("Save"));
        return dialog.has_value() && ProgramWalk::answerFileDialog(keys, run.accessible(), *dialog, path) &&
               ProgramRun::waitUntil([&] { return contents(path).trimmed().endsWith("</Harvelin>"); }, 15000);
    };
    const auto load = [&](const QString& path) {
        const std::optional<xcb_window_t> dialog =
            ProgramWalk::menuDialog(x, run, keys, window, "alt+n", {QStringLiteral("l")}, QStringLiteral("Open"));
        return dialog.has_value() && ProgramWalk::answerFileDialog(keys, run.accessible(), *dialog, path);
    };
    const auto loaded = [&](const QString& path) {
        const QString line = QStringLiteral("Loaded the layout file ") + path;
        const qsizetype seen = run.log().count(line);
        return load(path) && ProgramRun::waitUntil([&] { return run.log().count(line) > seen; }, 15000);
    };

    const QString first = run.root() + QStringLiteral("/first.hv");
    ASSERT_TRUE(save(first)) << run.diagnostics();
    const QByteArray saved = contents(first);
    ASSERT_TRUE(saved.contains("<SliderData")) << saved.constData();

    // Another layout: the first slider at 123.5 Hz.
    QByteArray other = saved;
    const qsizetype note = other.indexOf("<Note ");
    ASSERT_GE(note, 0) << saved.constData();
    const qsizetype f = other.indexOf(" f=\"", note) + 4;
    other.replace(f, other.indexOf('"', f) - f, "123.5");
    const QString otherPath = run.root() + QStringLiteral("/other.hv");
    ASSERT_TRUE(write(otherPath, other));
    ASSERT_TRUE(loaded(otherPath)) << run.diagnostics();
    const QString otherAgain = run.root() + QStringLiteral("/other-again.hv");
    ASSERT_TRUE(save(otherAgain)) << run.diagnostics();
    EXPECT_TRUE(contents(otherAgain).contains("f=\"123.5")) << contents(otherAgain).constData();
    ProgramWalk::keepShot(x, window, run, QStringLiteral("layout-other.png"));

    ASSERT_TRUE(loaded(first)) << run.diagnostics();
    const QString firstAgain = run.root() + QStringLiteral("/first-again.hv");
    ASSERT_TRUE(save(firstAgain)) << run.diagnostics();
    EXPECT_EQ(contents(firstAgain), saved) << "the first layout back, byte for byte";

    // A settings file without sliders: refused with a warning box whose text is the one the log
    // line repeats.
    const QString noSliders = run.root() + QStringLiteral("/no-sliders.hv");
    ASSERT_TRUE(write(noSliders, "<Harvelin releaseVersion=\"7\"><Options snapMode=\"0\"/></Harvelin>"));
    ASSERT_TRUE(load(noSliders));
    const std::optional<xcb_window_t> box = ProgramWalk::waitForDialog(x, run, QStringLiteral("Error"), 15000);
    ASSERT_TRUE(box.has_value()) << run.diagnostics();
    ProgramWalk::keepShot(x, *box, run, QStringLiteral("layout-refused.png"));
    EXPECT_TRUE(run.waitForLog(QStringLiteral("Error loading file: ") + noSliders + QStringLiteral(": Unrecognized file type"),
                               5000))
        << run.diagnostics();
    ASSERT_TRUE(ProgramWalk::pressDefaultButton(keys, *box));
    // The menus answer again once the box is gone; a popup still shown then would have taken the
    // key meant for the box.
    const auto owns = [&](long pid) { return run.ownsPid(pid); };
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.viewable(*box); }, 15000))
        << ProgramWalk::titles(x, run) << "; popups shown: " << x.popups(owns).size() << "\n" << run.diagnostics();
    // The sliders stay as they were.
    const QString afterRefusal = run.root() + QStringLiteral("/after-refusal.hv");
    ASSERT_TRUE(save(afterRefusal)) << run.diagnostics();
    EXPECT_EQ(contents(afterRefusal), saved);
}

} // namespace ProgramSliderLayoutTest_detail
