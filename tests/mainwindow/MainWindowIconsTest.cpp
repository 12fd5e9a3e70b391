// The pictures the main window's commands show: every command with a strip icon takes the tile it
// is meant to have, the tile is a full 256 x 256 picture in both variants, tiles of different
// commands in one strip differ, and the pictures fit their commands where that can be measured:
// the second of a mirrored pair (redo, forward to end, next marker) is the first one mirrored, the
// horizontal views are the vertical ones with the axes swapped, play points right, stop is a block
// and record is a red disc.
#include "Engine/settings/CommandIds.h"
#include "fakes/RegisteredEngine.h"
#include "mainwindow/MainWindow.h"
#include "widgets/IconTile.h"

#include <QAction>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace MainWindowIconsTest_detail {

using W = MainWindow;

// Strip ids of IconTile.
constexpr int calibration = 1, edit = 2, exportIcons = 3, mainframe = 4, markers = 5, markerTypes = 6, menu = 7,
              microphone = 8, scale = 9, sliders = 10, transportVideo = 12, vowelChart = 13;

struct Use
{
    int strip;
    int tile;
    int command; // -1: not a command's action (a toolbar element, a window, a view variant)
    const char* what;
};

// Every tile a caller takes, with the command or control it stands for.
const Use uses[] = {
    {mainframe, 0, W::ID_TOOLBAR_ANALYZER_SPECTROGRAM, "long-term view, frequency vertical"},
    {mainframe, 1, W::ID_TOOLBAR_ANALYZER_SPECTRUM, "short-term view, frequency vertical"},
    {mainframe, 2, W::ID_TOOLS_OPTIONS, "settings"},
    {mainframe, 3, W::ID_TOOLS_ZOOMIN, "zoom in"},
    {mainframe, 4, W::ID_TOOLS_ZOOMOUT, "zoom out"},
    {mainframe, 5, W::ID_TOOLS_ZOOMTOSELECTION, "zoom to selection"},
    {mainframe, 6, W::ID_VIEW_ZOOMOUTFULLY, "zoom out fully"},
    {mainframe, 7, W::ID_WINDOW_TILEHORIZONTALLY, "tile stacked"},
    {mainframe, 8, W::ID_WINDOW_TILEVERTICALLY, "tile side by side"},
    {mainframe, 9, W::ID_WINDOW_TILING_OFF, "maximize"},
    {mainframe, 10, W::ID_WINDOW_NEWWINDOWOFCURRENTFILE, "duplicate window"},
    {mainframe, 14, -1, "long-term view, frequency horizontal"},
    {mainframe, 15, -1, "short-term view, frequency horizontal"},
    {mainframe, 18, -1, "average spectrum, spectrum horizontal"},
    {mainframe, 19, W::ID_MARKER_SET_LTAS, "average spectrum, spectrum vertical"},
    {mainframe, 20, W::ID_FILE_OPEN_VIDEOLINK, "web link"},
    {edit, 0, W::ID_FILE_NEW, "new"},
    {edit, 1, W::ID_FILE_OPEN, "open"},
    {edit, 2, W::ID_FILE_SAVE, "save"},
    {edit, 3, W::ID_EDIT_CUT, "cut"},
    {edit, 4, W::ID_EDIT_COPY, "copy"},
    {edit, 5, W::ID_EDIT_PASTE, "paste"},
    {edit, 6, W::ID_EDIT_CLEAR, "delete selection"},
    {edit, 7, W::ID_EDIT_UNDO, "undo"},
    {edit, 8, W::ID_EDIT_REDO, "redo"},
    {edit, 9, W::ID_ALIGN_THIS_TRACK, "track offset"},
    {edit, 10, W::ID_HIDE_THIS_TRACK, "hide track"},
    {edit, 11, W::ID_SHOW_ALL_HIDDEN_TRACKS, "show hidden tracks"},
    {exportIcons, 0, W::ID_FILE_SAVESCREENSHOT, "export image"},
    {exportIcons, 1, W::ID_FILE_EXPORTDATA, "export data"},
    {exportIcons, 2, -1, "toolbar separator"},
    {exportIcons, 3, -1, "toolbar spacer"},
    {exportIcons, 5, W::ID_FILE_EXPORTANIMATION, "export video"},
    {markers, 0, W::ID_MARKER_ADD, "add marker"},
    {markers, 1, W::ID_MARKER_THUMB_UP, "thumbs up"},
    {markers, 2, W::ID_MARKER_THUMB_DOWN, "thumbs down"},
    {markers, 3, W::ID_MARKER_DELETE, "delete marker"},
    {markers, 4, W::ID_MARKER_PREVIOUS, "previous marker"},
    {markers, 5, W::ID_MARKER_NEXT, "next marker"},
    {markerTypes, 0, W::ID_MARKERTYPE_RANGE, "range markers"},
    {markerTypes, 1, W::ID_MARKERTYPE_POINT, "point markers"},
    {markerTypes, 2, W::ID_MARKERTYPE_AUTO, "auto markers"},
    {menu, 1, W::ID_HELP_FINDER, "help"},
    {menu, 6, W::ID_DISPLAYSTAFFLINESANDCLEF, "staff lines"},
    {menu, 8, W::ID_USE_TRANSCRIBE_TOOL, "transcription tool"},
    {menu, 9, W::ID_TOOLS_LOOPSELECTION, "loop playback"},
    {transportVideo, 0, W::ID_TOOLS_REWIND_TO_START, "rewind to start"},
    {transportVideo, 1, W::ID_TOOLS_PLAY, "play"},
    {transportVideo, 2, W::ID_TOOLS_STOPANALYZER, "stop"},
    {transportVideo, 3, W::ID_TOOLS_STARTANALYZER, "record"},
    {transportVideo, 4, W::ID_TOOLS_FORWARD_TO_END, "forward to end"},
    {transportVideo, 5, W::ID_TOOLS_USE_VIDEO, "record video"},
    {transportVideo, 7, W::ID_TOOLS_LIVE_PREVIEW, "live preview"},
    {sliders, 0, W::ID_TOOLS_STARTTONEGENERATOR, "play notes, output volume"},
    {sliders, 1, W::ID_TOOLS_STOPTONEGENERATOR, "stop notes"},
    {sliders, 2, W::ID_TOOLBAR_FIXSLIDERSONSCREEN, "pin sliders"},
    {sliders, 4, W::ID_TOOLBAR_SHOW_NOTENAME, "note name"},
    {sliders, 5, W::ID_TOOLBAR_SHOW_FREQUENCY, "frequency"},
    {sliders, 6, W::ID_USESHARPACCIDENTAL, "sharp"},
    {sliders, 7, W::ID_TOOLBAR_DRAW_TRANSPARENT, "transparent sliders"},
    {sliders, 8, W::ID_TOOLBAR_DRAWTEMPERED, "background lines"},
    {sliders, 9, W::ID_TOOLBAR_SNAPTOTEMPERED, "snapping"},
    {scale, 0, W::ID_TOOLBAR_SCALELINEAR, "linear scale"},
    {scale, 1, W::ID_TOOLBAR_SCALELOG, "log scale"},
    {scale, 2, W::ID_SCALEVERTICAL_SPECTRUM, "vertical"},
    {scale, 2, W::ID_SCALEVERTICAL_SPECTROGRAM, "vertical"},
    {scale, 3, W::ID_SCALEHORIZONTAL_SPECTRUM, "horizontal"},
    {scale, 3, W::ID_SCALEHORIZONTAL_SPECTROGRAM, "horizontal"},
    {vowelChart, 0, W::ID_SOUNDGENERATOR_STARTPLAYBACK, "sound generator play"},
    {vowelChart, 1, W::ID_SOUNDGENERATOR_STOP, "sound generator stop"},
    {vowelChart, 2, W::ID_SOUNDGENERATOR_RECORD, "sound generator record"},
    {vowelChart, 3, W::ID_VOWELCHART_ADDNODES, "add nodes"},
    {vowelChart, 4, W::ID_VOWELCHART_DELETENODE, "delete node"},
    {vowelChart, 7, W::ID_FREQSCALE_DELETEALLRULERS, "delete rulers"},
    {vowelChart, 8, W::ID_VOWELCHARTCONTEXT_SHOWRESONANCEMATRIX, "harmonic matrix"},
    {vowelChart, 9, W::ID_VIEW_SOUNDGENERATOR, "sound generator"},
    {vowelChart, 9, W::ID_EDIT_GENERATESOUND, "sound generator"},
    {calibration, 1, -1, "brightness"},
    {calibration, 2, -1, "contrast"},
    {microphone, 0, -1, "input volume"},
};

QImage tileImage(int strip, int tile, bool dark)
{
    const QPixmap& all = IconTile::getInstance(strip).getPixmap(dark);
    return all.copy(tile * all.height(), 0, all.height(), all.height())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Share of the pixels whose opacity differs by more than a rounding step between a and the image
// b maps to it (edges drawn under a transform are antialiased a little differently).
double mismatch(const QImage& a, const QImage& b, const std::function<QPoint(int, int)>& map)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(map(x, y)))) > 40)
                ++differing;
    return double(differing) / (a.width() * a.height());
}

TEST(MainWindowIcons, EveryCommandShowsTheTileOfItsStrip)
{
    RegisteredEngine engine;
    MainWindow window;
    window.initialize();
    window.updateActionStates();
    for (const Use& u : uses) {
        SCOPED_TRACE(testing::Message() << u.what << " (" << u.strip << "/" << u.tile << ")");
        const QIcon expected = IconTile::getInstance(u.strip).getIcon(u.tile);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(expected.actualSize(QSize(512, 512)), QSize(256, 256));
        for (bool dark : {false, true}) {
            const QImage image = tileImage(u.strip, u.tile, dark);
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    opaque += qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
            EXPECT_GT(opaque, 256 * 256 / 30) << (dark ? "dark" : "light") << ": a picture, not an empty tile";
        }
        if (u.command >= 0) {
            QAction* action = window.action(u.command);
            ASSERT_NE(action, nullptr) << commandIdName(u.command);
            EXPECT_EQ(action->icon().cacheKey(), expected.cacheKey()) << commandIdName(u.command);
        }
    }

    // The toolbar editor's entries for the controls and layout items.
    const std::pair<int, std::pair<int, int>> editorItems[] = {
        {W::IDC_INPUTVOLUME, {microphone, 0}},  {W::IDC_DYNRANGETOP, {calibration, 1}},
        {W::IDC_OUTPUTZOOM, {calibration, 2}},  {W::IDC_MASTERVOLUME, {sliders, 0}},
        {CommandIds::separator, {exportIcons, 2}}, {CommandIds::spacer, {exportIcons, 3}},
    };
    for (const auto& [id, tile] : editorItems) {
        QString name;
        QIcon icon;
        ASSERT_TRUE(window.createToolbarItem(id, name, icon)) << id;
        EXPECT_EQ(icon.cacheKey(), IconTile::getInstance(tile.first).getIcon(tile.second).cacheKey()) << id;
    }
}

TEST(MainWindowIcons, DifferentCommandsOfOneStripShowDifferentPictures)
{
    std::map<int, std::map<int, const char*>> tilesByStrip; // strip -> tile -> what
    for (const Use& u : uses)
        tilesByStrip[u.strip][u.tile] = u.what;
    for (const auto& [strip, tiles] : tilesByStrip)
        for (bool dark : {false, true}) {
            std::map<QByteArray, const char*> seen;
            for (const auto& [tile, what] : tiles) {
                const QImage image = tileImage(strip, tile, dark);
                const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
                const auto [it, fresh] = seen.emplace(pixels, what);
                EXPECT_TRUE(fresh) << "strip " << strip << (dark ? " dark" : " light") << ": \"" << what
                                   << "\" looks like \"" << it->second << "\"";
            }
        }
}

TEST(MainWindowIcons, PicturesFitTheirCommands)
{
    auto mirrored = [](int x, int y) { return QPoint(255 - x, y); };
    auto axesSwapped = [](int x, int y) { return QPoint(255 - y, 255 - x); };
    struct Pair
    {
        int strip;
        int first;
        int second;
        bool swapAxes; // else mirrored left to right
    };
    const Pair pairs[] = {
        {transportVideo, 0, 4, false}, // rewind to start, forward to end
        {edit, 7, 8, false},           // undo, redo
        {markers, 4, 5, false},        // previous and next marker
        {mainframe, 0, 14, true},      // the long-term view's two orientations
        {mainframe, 1, 15, true},      // the short-term view's
        {mainframe, 19, 18, true},     // the average spectrum's
        {scale, 2, 3, true},           // vertical and horizontal frequency axis
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.strip << ": " << p.first << "/" << p.second);
        const QImage a = tileImage(p.strip, p.first, false);
        const QImage b = tileImage(p.strip, p.second, false);
        EXPECT_LT(mismatch(a, b, p.swapAxes ? std::function<QPoint(int, int)>(axesSwapped) : mirrored), 0.01);
        EXPECT_GT(mismatch(a, b, [](int x, int y) { return QPoint(x, y); }), 0.02) << "not the same picture";
    }

    auto flippedUpDown = [](int x, int y) { return QPoint(x, 255 - y); };
    for (const auto& [strip, tile] : {std::pair{transportVideo, 1}, std::pair{vowelChart, 0}}) {
        SCOPED_TRACE(testing::Message() << "play " << strip);
        const QImage play = tileImage(strip, tile, false);
        EXPECT_LT(mismatch(play, play, flippedUpDown), 0.01);
        EXPECT_GT(mismatch(play, play, mirrored), 0.1) << "points one way";
        EXPECT_GT(qAlpha(play.pixel(100, 128)), 200);
        EXPECT_EQ(qAlpha(play.pixel(210, 60)), 0) << "narrows to the right";
    }
    for (const auto& [strip, tile] : {std::pair{transportVideo, 2}, std::pair{vowelChart, 1}}) {
        SCOPED_TRACE(testing::Message() << "stop " << strip);
        const QImage stop = tileImage(strip, tile, false);
        EXPECT_LT(mismatch(stop, stop, mirrored), 0.01);
        EXPECT_LT(mismatch(stop, stop, flippedUpDown), 0.01);
        for (const QPoint inside : {QPoint(128, 128), QPoint(80, 80), QPoint(176, 176)})
            EXPECT_GT(qAlpha(stop.pixel(inside)), 200) << "a solid block, no pause gap";
    }
    for (bool dark : {false, true}) {
        const QColor record = tileImage(transportVideo, 3, dark).pixelColor(128, 128);
        EXPECT_GT(record.red(), 150);
        EXPECT_LT(record.green(), 110);
        EXPECT_EQ(record.alpha(), 255);
    }
}

} // namespace MainWindowIconsTest_detail
