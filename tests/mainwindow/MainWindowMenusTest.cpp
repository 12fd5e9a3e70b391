// The main window's menus as the user sees them: the six menus of the menu bar and their entries,
// the entries left out of the context menus (also after a rebuild), the toolbar drop-downs, the
// spectrogram-orientation entries switched on and off, the actions that work only by shortcut,
// and which menu is open.
#include "Engine/settings/CommandIds.h"
#include "fakes/RegisteredEngine.h"
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace MainWindowMenusTest_detail {

using W = MainWindow;
constexpr int sep = -1;

// The entries a menu shows, by command name; one "-" for each run of separators (Qt collapses
// them), none at the ends; submenus by their title. Hidden actions are left out, and so are
// `ignored` (entries whose visibility follows the open documents).
QStringList shownEntries(MainWindow& window, const QMenu* menu, std::initializer_list<int> ignored = {})
{
    QStringList shown;
    for (QAction* entry : menu->actions()) {
        if (!entry->isVisible())
            continue;
        if (entry->isSeparator()) {
            if (!shown.isEmpty() && shown.last() != QLatin1String("-"))
                shown.append(QStringLiteral("-"));
            continue;
        }
        if (entry->menu()) {
            shown.append(entry->menu()->title());
            continue;
        }
        int id = -1;
        for (int candidate = 0; candidate < CommandIds::count && id < 0; ++candidate)
            if (window.action(candidate) == entry)
                id = candidate;
        if (std::find(ignored.begin(), ignored.end(), id) != ignored.end())
            continue;
        shown.append(id >= 0 ? QString::fromStdString(commandIdName(id)) : entry->text());
    }
    if (!shown.isEmpty() && shown.last() == QLatin1String("-"))
        shown.removeLast();
    return shown;
}

QStringList names(std::initializer_list<int> ids)
{
    QStringList list;
    for (int id : ids)
        list.append(id == sep ? QStringLiteral("-") : QString::fromStdString(commandIdName(id)));
    return list;
}

TEST(MainWindowMenus, TheMenuBarShowsSixMenusWithTheirEntries)
{
    MainWindow window;
    window.initialize();
    QStringList titles;
    for (QAction* entry : window.menuBar()->actions())
        titles.append(entry->menu() ? entry->menu()->title() : entry->text());
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Notes", "&Tools", "&Help"}));

    struct Case
    {
        int menuIndex;
        QStringList expected;
    };
    QStringList edit = names({W::ID_EDIT_UNDO, W::ID_EDIT_REDO, sep, W::ID_EDIT_CUT, W::ID_EDIT_COPY});
    edit += QStringLiteral("Copy Special...");
    edit += names({W::ID_EDIT_PASTE, W::ID_EDIT_CLEAR, W::ID_EDIT_CLEAR_ALL, W::ID_EDIT_CROPTOSELECTION, sep,
                   W::ID_EDIT_SELECT_ALL, W::ID_SELECTVISIBLERANGE, W::ID_EDIT_SETSELECTION, W::ID_TOOLS_CLEARSELECTION,
                   W::ID_EDIT_DRAGSELECTS, sep, W::ID_EDIT_NORMALIZEVOLUME, W::ID_EDIT_REPLACEWITHSILENCE,
                   W::ID_EDIT_INSERTSILENCE, W::ID_EDIT_FADEIN, W::ID_EDIT_FADEOUT, W::ID_EDIT_REVERSE, sep,
                   W::ID_EDIT_CONVERT_FORMAT, sep, W::ID_EDIT_GENERATESOUND});
    const Case cases[] = {
        // Save, Save As and Close show only with a document; checked below that they are there.
        {0, names({W::ID_FILE_NEW, W::ID_FILE_OPEN, W::ID_FILE_OPEN_PROJECT, sep, W::ID_FILE_EXPORTAUDIO, sep,
                   W::ID_FILE_PROJECT_MEDIA, sep, W::ID_APP_EXIT})},
        {1, edit},
        {2, names({W::ID_TOOLS_ZOOMIN, W::ID_TOOLS_ZOOMOUT, W::ID_TOOLS_ZOOMTOSELECTION, W::ID_VIEW_ZOOMOUTFULLY, sep,
                   W::ID_VIEW_TIMERULER, W::ID_VIEW_WAVEVIEW, W::ID_VIEW_PIANO, W::ID_VIEW_AMBITUSVIEW,
                   W::ID_VIEW_STATUSBAR, sep, W::ID_VIEW_SOUNDGENERATOR, sep, W::ID_VIEW_FREQUENCYSCALE,
                   W::ID_VIEW_INTENSITYSCALE, W::ID_VIEW_FREQVIEWSCALE, W::ID_VIEW_TIMELINETIMESCALE,
                   W::ID_VIEW_SECONDARYTIMESCALES, sep, W::ID_VIEW_FULLSCREEN})},
        {3, names({W::ID_TOOLS_STARTTONEGENERATOR, W::ID_TOOLS_STOPTONEGENERATOR, W::ID_TOOLS_DESELECTALLTONES, sep,
                   W::ID_SLIDERS_SHOWSLIDERS, W::ID_SLIDERS_SELECTALL, W::ID_TOOLBAR_FIXSLIDERSONSCREEN, sep,
                   W::ID_USE_TRANSCRIBE_TOOL, W::ID_INSERTNOTESLIDER, W::ID_TOOLS_DELETENOTESLIDER,
                   W::ID_TOOLS_SPACESLIDERSEVENLYACROSSSELECTION, W::ID_SLIDERS_SORTASCENDING,
                   W::ID_SLIDERS_USELOWESTUNDERTONEASFUNDAMENTAL, sep, W::ID_FILE_LOADSLIDERLAYOUT,
                   W::ID_FILE_SAVESLIDERLAYOUT, W::ID_FILE_IMPORT_SLIDERS_FROM_MIDIFILE,
                   W::ID_FILE_EXPORTNOTESLIDERSASMIDI})},
        {4, names({W::ID_TOOLS_REWIND_TO_START, W::ID_TOOLS_PLAY, W::ID_TOOLS_STOPANALYZER, W::ID_TOOLS_STARTANALYZER,
                   W::ID_TOOLS_FORWARD_TO_END, sep, W::ID_TOOLS_LOOPSELECTION, W::ID_REPLAYLASTTAKE, sep,
                   W::ID_TOOLS_CUSTOMIZE_TOOLBARS, sep, W::ID_TOOLS_OPTIONS})},
        {5, names({W::ID_HELP_FINDER, W::ID_HELP_SHOW_QUICKSTART, W::ID_HELP_SHOW_WELCOME_DIALOG,
                   W::ID_HELP_SHOW_GESTURE_OVERLAY, sep, W::ID_HELP_OPENSAMPLEFILES, sep,
                   W::ID_HELP_SENDSUPPORTREQUEST, W::ID_HELP_SUPPORT_WEBSITE, W::ID_HELP_CHECKFORNEWVERSION,
                   W::ID_APP_ABOUT})},
    };
    for (const Case& c : cases) {
        const QMenu* menu = window.menuBar()->actions().at(c.menuIndex)->menu();
        SCOPED_TRACE(menu->title().toStdString());
        EXPECT_EQ(shownEntries(window, menu, {W::ID_FILE_SAVE, W::ID_FILE_SAVE_AS, W::ID_FILE_CLOSE}), c.expected);
    }
    const QList<QAction*> file = window.menuBar()->actions().at(0)->menu()->actions();
    const int open = file.indexOf(window.action(W::ID_FILE_OPEN_PROJECT));
    for (int id : {W::ID_FILE_SAVE, W::ID_FILE_SAVE_AS, W::ID_FILE_CLOSE})
        EXPECT_EQ(file.indexOf(window.action(id)), open + 1 + (id == W::ID_FILE_SAVE ? 0 : id == W::ID_FILE_SAVE_AS ? 1 : 3))
            << commandIdName(id) << " (Save All, hidden, stands between Save As and Close)";

    // What leaves the menu bar stays reachable by shortcut: on the window, or alive in its menu.
    for (int id : {W::ID_TOOLS_PLAY, W::ID_TOOLS_STARTANALYZER, W::ID_ZOOMIN_CURRENT, W::ID_MARKERS_ZOOMTONEXTMARKER,
                   W::ID_WINDOW_NEXT, W::ID_VIEW_FULLSCREEN, W::ID_OPTIONS_AUDIO, W::ID_PROFILES_PROFILE00,
                   W::ID_PROFILES_PROFILE12})
        EXPECT_TRUE(window.actions().contains(window.action(id))) << commandIdName(id);
    EXPECT_FALSE(window.action(W::ID_MARKER_THUMB_UP)->associatedObjects().isEmpty()) << "the Markers menu lives on";

    struct Role
    {
        int id;
        QAction::MenuRole role;
    };
    for (const Role& r : {Role{W::ID_APP_EXIT, QAction::QuitRole}, Role{W::ID_APP_ABOUT, QAction::AboutRole},
                          Role{W::ID_TOOLS_OPTIONS, QAction::PreferencesRole},
                          Role{W::ID_HELP_CHECKFORNEWVERSION, QAction::ApplicationSpecificRole},
                          Role{W::ID_FILE_NEW, QAction::NoRole}, Role{W::ID_EDIT_COPY, QAction::NoRole}})
        EXPECT_EQ(window.action(r.id)->menuRole(), r.role) << commandIdName(r.id);
    for (int id : {W::ID_FILE_NEW, W::ID_EDIT_UNDO, W::ID_TOOLS_PLAY, W::ID_MARKERTYPE_AUTO, W::ID_EDIT_GENERATESOUND,
                   W::ID_SCALEHORIZONTAL_SPECTROGRAM})
        EXPECT_FALSE(window.action(id)->icon().isNull()) << commandIdName(id);
}

// Context menus leave out what this edition does not offer, also when they are built again (the
// context-menu titles were switched), and the spectrogram orientation follows its option without
// ever doubling its entries.
TEST(MainWindowMenus, ContextMenusAndDropDownsFollowTheOrientationOptionWithoutDuplicates)
{
    RegisteredEngine engine;
    engine.options().showSpectrogramOrientation = false;
    MainWindow window;
    window.initialize();

    auto holds = [&](const QMenu* menu, int id) { return menu->actions().contains(window.action(id)); };
    struct Removed
    {
        int kind;
        int id;
    };
    const Removed removed[] = {
        {CONTEXT_SHORTTERM_VIEW, W::ID_DISPLAY_AVERAGESPECTRUM},
        {CONTEXT_SHORTTERM_VIEW, W::ID_DISPLAY_SMOOTHED_SPECTRUM},
        {CONTEXT_LONGTERM_VIEW, W::ID_DISPLAY_MEAN_PITCH},
        {CONTEXT_LONGTERM_VIEW, W::ID_DISPLAY_SPECTROGRAM_PEAKS},
        {CONTEXT_FREQUENCY_SCALE, W::ID_RULERS_SYNC_ALL_WINDOWS},
        {CONTEXT_AMPLITUDE_SCALE, W::ID_AMPLITUDESCALE_NEWRULER},
        {CONTEXT_AMPLITUDE_SCALE, W::ID_AMPLITUDESCALE_DELETERULER},
    };
    for (int build = 0; build < 2; ++build) {
        if (build == 1)
            window.buildContextMenus();
        for (const Removed& r : removed)
            EXPECT_FALSE(holds(window.contextMenu(r.kind), r.id)) << build << " " << commandIdName(r.id);
        EXPECT_TRUE(holds(window.contextMenu(CONTEXT_SHORTTERM_VIEW), W::ID_SPECTRUMCONTEXT_LABELHARMONICS));
        EXPECT_FALSE(holds(window.contextMenu(CONTEXT_LONGTERM_VIEW), W::ID_SCALEVERTICAL_SPECTROGRAM));
    }

    QMenu* longTerm = window.contextMenu(CONTEXT_LONGTERM_VIEW);
    QMenu* dropDown = window.action(W::ID_TOOLBAR_ANALYZER_SPECTROGRAM)->menu();
    ASSERT_NE(dropDown, nullptr);
    const QStringList dropDownOff =
        names({W::ID_DISPLAY_SPECTROGRAM, W::ID_DISPLAY_PITCH_ON_SPECTROGRAM, sep, W::ID_VIEW_PIANO, W::ID_VIEW_AMBITUSVIEW});
    EXPECT_EQ(shownEntries(window, dropDown), dropDownOff);
    const QStringList longTermOff = shownEntries(window, longTerm);
    ASSERT_TRUE(longTermOff.endsWith(QString::fromStdString(commandIdName(W::ID_VIEW_HIDE_LONGTERM_VIEW))));
    // Just above the separator before the hide entry, in a group of their own.
    ASSERT_EQ(longTermOff.at(longTermOff.size() - 2), QStringLiteral("-"));
    QStringList longTermOn = longTermOff;
    longTermOn.insert(longTermOn.size() - 1, QString::fromStdString(commandIdName(W::ID_SCALEVERTICAL_SPECTROGRAM)));
    longTermOn.insert(longTermOn.size() - 1, QString::fromStdString(commandIdName(W::ID_SCALEHORIZONTAL_SPECTROGRAM)));
    longTermOn.insert(longTermOn.size() - 1, QStringLiteral("-"));
    QStringList dropDownOn = dropDownOff;
    dropDownOn += names({sep, W::ID_SCALEVERTICAL_SPECTROGRAM, W::ID_SCALEHORIZONTAL_SPECTROGRAM});

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine.options().showSpectrogramOrientation = true;
        window.refreshSpectrogramOrientation();
        window.refreshSpectrogramOrientation(); // a second refresh changes nothing
        EXPECT_EQ(shownEntries(window, longTerm), longTermOn);
        EXPECT_EQ(shownEntries(window, dropDown), dropDownOn);
        engine.options().showSpectrogramOrientation = false;
        window.refreshSpectrogramOrientation();
        EXPECT_EQ(shownEntries(window, longTerm), longTermOff);
        EXPECT_EQ(shownEntries(window, dropDown), dropDownOff);
        EXPECT_FALSE(longTerm->actions().last()->isSeparator());
    }

    // The other two drop-downs.
    EXPECT_EQ(shownEntries(window, window.action(W::ID_TOOLBAR_SNAPTOTEMPERED)->menu()),
              names({W::ID_SNAPOPTIONS_SNAPTOMUSICNOTES, W::ID_SNAPOPTIONS_SNAPTOSPECTRALPEAKS, sep,
                     W::ID_SLIDERS_PIANO_SETS_SLIDER}));
    EXPECT_EQ(shownEntries(window, window.action(W::ID_TOOLBAR_ANALYZER_SPECTRUM)->menu()),
              names({W::ID_DISPLAY_SPECTRUM, W::ID_DISPLAY_PITCH_ON_SPECTRUM, sep, W::ID_SPECTRUMCONTEXT_NORMALIZESPECTRUM,
                     sep, W::ID_SPECTRUMCONTEXT_LABELHARMONICS, W::ID_SPECTRUMCONTEXT_WRITECURSORINFO, sep,
                     W::ID_VIEW_SPECTRUM_PIANO, W::ID_VIEW_SPECTRUM_AMBITUSVIEW, sep, W::ID_SCALEVERTICAL_SPECTRUM,
                     W::ID_SCALEHORIZONTAL_SPECTRUM, W::ID_SPECTRUMCONTEXT_HORZ_STACKED}));
}

// One menu at a time: a drop-down opened while a context menu is open closes the context menu; a
// closed menu leaves no open-menu state behind.
TEST(MainWindowMenus, OpeningOneMenuClosesTheOther)
{
    MainWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu* context = window.contextMenu(CONTEXT_WAVEFORM);
    QMenu* dropDown = window.action(W::ID_TOOLBAR_ANALYZER_SPECTRUM)->menu();
    context->popup(window.mapToGlobal(QPoint(30, 30)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->isVisible(); }, 3000));
    EXPECT_EQ(window.openMenu(), context);
    dropDown->popup(window.mapToGlobal(QPoint(60, 60)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropDown->isVisible(); }, 3000));
    EXPECT_FALSE(context->isVisible());
    EXPECT_EQ(window.openMenu(), dropDown);
    dropDown->hide();
    EXPECT_EQ(window.openMenu(), nullptr);
}

} // namespace MainWindowMenusTest_detail
