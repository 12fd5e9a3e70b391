// The Colormap Editor page of the settings sheet in the real program under real X input, with the
// shared sung vowel open: the displayed range's top ("Brightness", the page's first Tab stop)
// lowered by the keyboard recolours the spectrogram as soon as the sheet applies it, and put back
// it brings the picture back (the sheet has no Cancel). With the mouse on the page's gradient editor,
// a control point dragged down the built-in map (its first edit makes the numbered copy) widens the
// map's red band in the spectrogram; the built-in map chosen again from the page's list brings the
// picture before the edit back, and another map (Black and White) leaves the spectrogram grey,
// with the edited copy kept in the settings. Pictures (colormap-*.png) are kept in the run's
// folder and, with LUMAREL_SCREENSHOT_DIR set, there too.
#include "ProgramAnalysisSettingsWalk.h"
#include "ProgramProfilesWalk.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "ShownControls.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace ProgramColorMapSettingsTest_detail {

using namespace ProgramAnalysisSettingsWalk;
using namespace ProgramWalk;
using ProgramProfilesWalk::attribute;
using ProgramProfilesWalk::readFile;
using ProgramProfilesWalk::settingsPath;

constexpr int colorMapPageId = 5;

TEST(ProgramColorMapSettings, TheRangesTopRecoloursTheSpectrogramAndPutBackBringsItBack)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    ProgramRun run(QStringLiteral("colormap-walk"));
    const OpenedDocument opened =
        startOnDocument(x, run, signalFolder + QStringLiteral("/vibrato.wav"), QStringLiteral("colormap-before.png"));
    ASSERT_TRUE(opened.failure.empty()) << opened.failure;
    const xcb_window_t window = opened.window;
    const QImage& before = opened.before;
    X11Keys keys;

    auto change = [&](const QString& arrow, const QString& name) {
        // The frames presented before the change: the picture is taken once the change is drawn.
        const double frames = framesSoFar(run.state());
        const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, window);
        if (!sheet) {
            ADD_FAILURE() << "F10 opens the settings sheet\n" << run.diagnostics();
            return QImage();
        }
        QStringList strokes{QStringLiteral("Tab")};
        for (int i = 0; i < 10; ++i)
            strokes << arrow;
        EXPECT_TRUE(typeOnPage(x, run, keys, *sheet, colorMapPageId, strokes));
        // The page applies the range as it takes the keys (no edit delays); the close applies it too.
        keepShot(x, *sheet, run, QStringLiteral("colormap-sheet-%1.png").arg(name));
        EXPECT_TRUE(closeSheet(x, run, keys, *sheet));
        const QImage shot = shotWhenDrawn(x, run, window, {.framesAfter = frames});
        keep(run, shot, QStringLiteral("colormap-%1.png").arg(name));
        return shot;
    };
    const QRect pane = paneRect(x, run, window, QStringLiteral("Spectrogram"));
    ASSERT_FALSE(pane.isEmpty()) << run.state().report();
    const QImage brighter = change(QStringLiteral("Down"), QStringLiteral("brighter"));
    ASSERT_FALSE(brighter.isNull());
    EXPECT_GT(differingPixels(before, brighter, pane), pane.width() * pane.height() / 20)
        << "a lower top of the range recolours the spectrogram";
    const QImage back = change(QStringLiteral("Up"), QStringLiteral("back"));
    ASSERT_FALSE(back.isNull());
    EXPECT_LT(differingPixels(before, back, pane), pane.width() * pane.height() / 500)
        << "the range put back brings the picture back";
    x.requestClose(window);
    ASSERT_TRUE(opened.program->waitForFinished(60000)) << run.diagnostics();
}

/// The point of the page's gradient editor where its bar shows `db`, in the middle of the columns
/// where its markers take the pointer, from where the program's accessibility places the editor
/// and what it says of its scale ("scale: <dB> dB at row <r> to <dB> dB at row <r>; markers:
/// columns <a> to <b>"); nothing while the editor does not show.
std::optional<QPoint> onGradient(ProgramRun& run, double db)
{
    AccessibleTexts& bus = run.accessible();
    const QString title = QStringLiteral("Settings");
    const QString name = QStringLiteral("Colour map");
    const std::optional<QRect> editor = ShownControls::rectOf(bus, title, {}, name);
    const QStringList words =
        ShownControls::descriptionOf(bus, title, {}, name).value_or(QString()).split(QRegularExpression(QStringLiteral("[ ;]+")));
    // scale: <top> dB at row <r> to <bottom> dB at row <r> markers: columns <a> to <b>
    if (!editor || words.size() < 17 || words[0] != QStringLiteral("scale:"))
        return std::nullopt;
    const double top = words[1].toDouble();
    const double topRow = words[5].toDouble();
    const double bottom = words[7].toDouble();
    const double bottomRow = words[11].toDouble();
    const int column = (words[14].toInt() + words[16].toInt()) / 2;
    if (top == bottom)
        return std::nullopt;
    const double row = topRow + (top - db) / (top - bottom) * (bottomRow - topRow);
    return editor->topLeft() + QPoint(column, int(std::lround(row)));
}

/// A click on the page's list of maps (where the program's accessibility places it) opens it on
/// its current entry; once the list shows, `strokes` are typed there.
bool chooseFromMapList(X11Windows& x, ProgramRun& run, const QStringList& strokes)
{
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    const std::optional<QRect> list = ShownControls::rectDescribed(
        run.accessible(), QStringLiteral("Settings"), QStringLiteral("combo box"), QStringLiteral("Select the current colormap"));
    if (!list || !XdoTool::click(list->center()) ||
        !ProgramRun::waitUntil([&] { return x.findPopup(owns).has_value(); }, 10000))
        return false;
    return XdoTool::keys(strokes);
}

/// The share of `pane` drawn in the built-in map's red band (its loudest colours).
double redShare(const QImage& shot, const QRect& pane)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = pane.top(); y <= pane.bottom(); ++y)
        for (int x = pane.left(); x <= pane.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            count += qRed(c) > 150 && qRed(c) - qGreen(c) > 60 && qBlue(c) > 50 && qBlue(c) < 170 ? 1 : 0;
        }
    return double(count) / double(pane.width() * pane.height());
}

/// The share of `pane` in clear colour (not grey).
double colouredShare(const QImage& shot, const QRect& pane)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = pane.top(); y <= pane.bottom(); ++y)
        for (int x = pane.left(); x <= pane.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            count += std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 60 ? 1 : 0;
        }
    return double(count) / double(pane.width() * pane.height());
}

TEST(ProgramColorMapSettings, AStopDraggedRecoloursTheSpectrogramAndTheMapBeforeBringsItBack)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    ProgramRun run(QStringLiteral("colormap-mouse"));
    const OpenedDocument opened =
        startOnDocument(x, run, signalFolder + QStringLiteral("/vibrato.wav"), QStringLiteral("colormap-mouse-before.png"));
    ASSERT_TRUE(opened.failure.empty()) << opened.failure;
    const xcb_window_t window = opened.window;
    const QImage& before = opened.before;
    X11Keys keys;
    const QRect pane = paneRect(x, run, window, QStringLiteral("Spectrogram"));
    ASSERT_FALSE(pane.isEmpty()) << run.state().report();
    const QRect spectrum = paneRect(x, run, window, QStringLiteral("Spectrum"));
    ASSERT_FALSE(spectrum.isEmpty()) << run.state().report();
    const double redBefore = redShare(before, pane);
    ASSERT_GT(redBefore, 0.005) << "the built-in map draws the loudest harmonics red";
    ASSERT_GT(colouredShare(before, pane), 0.10);

    // The sheet on the colour map page, the pointer on it, `act` done, the sheet closed: the
    // main window then.
    auto onPage = [&](const QString& name, const std::function<bool(const QRect&)>& act) {
        // The frames presented before the change: the picture is taken once the change is drawn.
        const double frames = framesSoFar(run.state());
        const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, window);
        if (!sheet || !typeOnPage(x, run, keys, *sheet, colorMapPageId, {})) {
            ADD_FAILURE() << "the colour map page opens\n" << run.diagnostics();
            return QImage();
        }
        const std::optional<QRect> rect = x.rectOf(*sheet);
        EXPECT_TRUE(rect && act(*rect)) << name.toStdString();
        XdoTool::park({1, 1});
        // The page applies the map as it takes the input (no edit delays); the close applies it too.
        keepShot(x, *sheet, run, QStringLiteral("colormap-sheet-%1.png").arg(name));
        EXPECT_TRUE(closeSheet(x, run, keys, *sheet));
        const QImage shot = shotWhenDrawn(x, run, window, {.framesAfter = frames});
        keep(run, shot, QStringLiteral("colormap-%1.png").arg(name));
        return shot;
    };

    const QImage dragged = onPage(QStringLiteral("dragged"), [&](const QRect&) {
        // The built-in map's control point at -35 dB, dragged 8 dB down.
        const std::optional<QPoint> from = onGradient(run, -35.0);
        const std::optional<QPoint> to = onGradient(run, -43.0);
        return from && to && XdoTool::drag(*from, *to);
    });
    ASSERT_FALSE(dragged.isNull());
    const double redDragged = redShare(dragged, pane);
    // The red band reaches 8 dB further down the harmonics' slopes (measured: a tenth more red).
    EXPECT_GT(redDragged, redBefore * 1.05) << redBefore << " -> " << redDragged;
    EXPECT_GT(differingPixels(before, dragged, pane), pane.width() * pane.height() / 500);

    // The drag forked the built-in map into its numbered copy, now current; the built-in map stands
    // just above the copy in the list. Chosen again, it brings the picture before the edit back
    // (the sheet has no Cancel).
    const QImage chosenBefore = onPage(QStringLiteral("map-before"), [&](const QRect&) {
        return chooseFromMapList(x, run, {QStringLiteral("Up"), QStringLiteral("Return")});
    });
    ASSERT_FALSE(chosenBefore.isNull());
    for (const QRect& region : {pane, spectrum, before.rect()})
        EXPECT_LT(differingPixels(before, chosenBefore, region), region.width() * region.height() / 500)
            << "the map before the edit brings the picture back";
    EXPECT_NEAR(redShare(chosenBefore, pane), redBefore, redBefore * 0.02);

    const QImage chosen = onPage(QStringLiteral("black-and-white"), [&](const QRect&) {
        // Home reaches the list's first entry, Black and White.
        return chooseFromMapList(x, run, {QStringLiteral("Home"), QStringLiteral("Return")});
    });
    ASSERT_FALSE(chosen.isNull());
    EXPECT_LT(colouredShare(chosen, pane), 0.03) << "a grey map leaves only the pitch line in colour";
    EXPECT_LT(redShare(chosen, pane), 0.001);

    x.requestClose(window);
    ASSERT_TRUE(opened.program->waitForFinished(60000)) << run.diagnostics();
    // The edited copy is kept beside the map chosen last.
    const QString settings = QString::fromUtf8(readFile(settingsPath(run)));
    EXPECT_EQ(attribute(settings, QStringLiteral("ColorGradientTable"), QStringLiteral("current")),
              QStringLiteral("Black and White"));
    EXPECT_TRUE(settings.contains(QStringLiteral("name=\"Lumarel Video1\""))) << "the edited copy is kept";
}

} // namespace ProgramColorMapSettingsTest_detail
