// The main window's actions and menus: what it adds to the framework's actions (icons, tooltips,
// drop-down menus, window-level shortcuts, menu roles, hidden entries), the entries and menus this
// edition leaves out, the spectrogram-orientation entries, and which menu is open.
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDetail.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/HotkeyTable.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/Logger.h"
#include "core/StartupOptions.h"
#include "mainwindow/ZoomActionProxy.h"
#include "views/framework/CursorManager.h"
#include "widgets/IconTile.h"
#include "widgets/WidgetHelpers.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <initializer_list>
#include <utility>
#include <vector>

namespace MainWindowMenusDetail {

using MainWindowDetail::options;

bool showSpectrogramOrientation()
{
    const Options::SkarnelOptions* current = options();
    return current && current->showSpectrogramOrientation;
}

struct StripIcons
{
    int strip;
    std::vector<std::pair<int, int>> tiles; // tile, command id
};

// Strip ids of IconTile; each pair is (tile, command).
const StripIcons actionIcons[] = {
    {4,
     {{0, MainWindow::ID_TOOLBAR_ANALYZER_SPECTROGRAM}, {1, MainWindow::ID_TOOLBAR_ANALYZER_SPECTRUM},
      {2, MainWindow::ID_TOOLS_OPTIONS}, {3, MainWindow::ID_TOOLS_ZOOMIN}, {4, MainWindow::ID_TOOLS_ZOOMOUT},
      {5, MainWindow::ID_TOOLS_ZOOMTOSELECTION}, {6, MainWindow::ID_VIEW_ZOOMOUTFULLY},
      {7, MainWindow::ID_WINDOW_TILEHORIZONTALLY}, {8, MainWindow::ID_WINDOW_TILEVERTICALLY},
      {9, MainWindow::ID_WINDOW_TILING_OFF}, {10, MainWindow::ID_WINDOW_NEWWINDOWOFCURRENTFILE},
      {19, MainWindow::ID_MARKER_SET_LTAS}, {20, MainWindow::ID_FILE_OPEN_VIDEOLINK}}},
    {2,
     {{0, MainWindow::ID_FILE_NEW}, {1, MainWindow::ID_FILE_OPEN}, {2, MainWindow::ID_FILE_SAVE},
      {3, MainWindow::ID_EDIT_CUT}, {4, MainWindow::ID_EDIT_COPY}, {5, MainWindow::ID_EDIT_PASTE},
      {6, MainWindow::ID_EDIT_CLEAR}, {7, MainWindow::ID_EDIT_UNDO}, {8, MainWindow::ID_EDIT_REDO},
      {9, MainWindow::ID_ALIGN_THIS_TRACK}, {10, MainWindow::ID_HIDE_THIS_TRACK},
      {11, MainWindow::ID_SHOW_ALL_HIDDEN_TRACKS}}},
    {3,
     {{0, MainWindow::ID_FILE_SAVESCREENSHOT}, {1, MainWindow::ID_FILE_EXPORTDATA},
      {5, MainWindow::ID_FILE_EXPORTANIMATION}}},
    {5,
     {{0, MainWindow::ID_MARKER_ADD}, {1, MainWindow::ID_MARKER_THUMB_UP}, {2, MainWindow::ID_MARKER_THUMB_DOWN},
      {3, MainWindow::ID_MARKER_DELETE}, {4, MainWindow::ID_MARKER_PREVIOUS}, {5, MainWindow::ID_MARKER_NEXT}}},
    {6, {{0, MainWindow::ID_MARKERTYPE_RANGE}, {1, MainWindow::ID_MARKERTYPE_POINT}, {2, MainWindow::ID_MARKERTYPE_AUTO}}},
    {7,
     {{1, MainWindow::ID_HELP_FINDER}, {6, MainWindow::ID_DISPLAYSTAFFLINESANDCLEF},
      {8, MainWindow::ID_USE_TRANSCRIBE_TOOL}, {9, MainWindow::ID_TOOLS_LOOPSELECTION}}},
    {12,
     {{0, MainWindow::ID_TOOLS_REWIND_TO_START}, {1, MainWindow::ID_TOOLS_PLAY}, {2, MainWindow::ID_TOOLS_STOPANALYZER},
      {3, MainWindow::ID_TOOLS_STARTANALYZER}, {4, MainWindow::ID_TOOLS_FORWARD_TO_END},
      {5, MainWindow::ID_TOOLS_USE_VIDEO}, {7, MainWindow::ID_TOOLS_LIVE_PREVIEW}}},
    {10,
     {{0, MainWindow::ID_TOOLS_STARTTONEGENERATOR}, {1, MainWindow::ID_TOOLS_STOPTONEGENERATOR},
      {2, MainWindow::ID_TOOLBAR_FIXSLIDERSONSCREEN}, {4, MainWindow::ID_TOOLBAR_SHOW_NOTENAME},
      {5, MainWindow::ID_TOOLBAR_SHOW_FREQUENCY}, {6, MainWindow::ID_USESHARPACCIDENTAL},
      {7, MainWindow::ID_TOOLBAR_DRAW_TRANSPARENT}, {8, MainWindow::ID_TOOLBAR_DRAWTEMPERED},
      {9, MainWindow::ID_TOOLBAR_SNAPTOTEMPERED}}},
    {9,
     {{0, MainWindow::ID_TOOLBAR_SCALELINEAR}, {1, MainWindow::ID_TOOLBAR_SCALELOG},
      {2, MainWindow::ID_SCALEVERTICAL_SPECTRUM}, {2, MainWindow::ID_SCALEVERTICAL_SPECTROGRAM},
      {3, MainWindow::ID_SCALEHORIZONTAL_SPECTRUM}, {3, MainWindow::ID_SCALEHORIZONTAL_SPECTROGRAM}}},
    {13,
     {{0, MainWindow::ID_SOUNDGENERATOR_STARTPLAYBACK}, {1, MainWindow::ID_SOUNDGENERATOR_STOP},
      {2, MainWindow::ID_SOUNDGENERATOR_RECORD}, {3, MainWindow::ID_VOWELCHART_ADDNODES},
      {4, MainWindow::ID_VOWELCHART_DELETENODE}, {7, MainWindow::ID_FREQSCALE_DELETEALLRULERS},
      {8, MainWindow::ID_VOWELCHARTCONTEXT_SHOWRESONANCEMATRIX}, {9, MainWindow::ID_VIEW_SOUNDGENERATOR},
      {9, MainWindow::ID_EDIT_GENERATESOUND}}},
};

constexpr int separator = -1;

// Added to the window itself after the profile commands, so their shortcuts work with no menu
// entry in sight.
const int windowLevelCommands[] = {
    MainWindow::ID_ZOOMOUT_CURRENT, MainWindow::ID_ZOOMIN_CURRENT, MainWindow::ID_OPTIONS_ANALYZER,
    MainWindow::ID_OPTIONS_ANALYZERVIEW, MainWindow::ID_OPTIONS_AUDIO, MainWindow::ID_OPTIONS_COLORMAP,
    MainWindow::ID_OPTIONS_DEVICE, MainWindow::ID_OPTIONS_SCALE, MainWindow::ID_OPTIONS_SLIDERS,
    MainWindow::ID_EDIT_REINSERTSILENCE, MainWindow::ID_TOOLS_CENTER_ON_RETICULE, MainWindow::ID_TOGGLE_LANGUAGE,
    MainWindow::ID_FILE_SAVEDATAPOINT, MainWindow::ID_MARKER_ADDANDEDIT, MainWindow::ID_MARKER_INSERTRANGEMARKER,
    MainWindow::ID_MARKERS_ZOOMTOPREVIOUSMARKER, MainWindow::ID_MARKERS_ZOOMTONEXTMARKER, MainWindow::ID_MARKER_SEARCH,
    MainWindow::ID_MARKER_EDITCURRENT, MainWindow::ID_MARKER_EDITFILEDESCRIPTION, MainWindow::ID_TOOLS_REWIND_PAGE,
    MainWindow::ID_TOOLS_REWIND, MainWindow::ID_TOOLS_FORWARD, MainWindow::ID_TOOLS_FORWARD_PAGE,
    MainWindow::ID_TOOLS_REWIND_START_OF_FILE, MainWindow::ID_TOOLS_FORWARD_END_OF_FILE,
    MainWindow::ID_VOLUME_INCREASEINPUT, MainWindow::ID_VOLUME_DECREASEINPUT, MainWindow::ID_VOLUME_INCREASEOUTPUT,
    MainWindow::ID_VOLUME_DECREASEOUTPUT, MainWindow::ID_NORMALIZESPECTRUM, MainWindow::ID_DISPLAY_ANALYZER_OFF,
    MainWindow::ID_DISPLAY_SHOWONLYSPECTROGRAM, MainWindow::ID_DISPLAY_SHOWONLYSPECTRUM,
    MainWindow::ID_DISPLAY_SHOW_SPECTROGRAM_SPECTRUM, MainWindow::ID_VIEW_FULLSCREEN,
    MainWindow::ID_TOOLBAR_SCALELINEAR, MainWindow::ID_TOOLBAR_SCALELOG, MainWindow::ID_WINDOW_NEXT,
    MainWindow::ID_WINDOW_PREVIOUS, MainWindow::ID_SHOW_CURRENT_NOTE, MainWindow::ID_FREQSCALE_NEWRULER,
    MainWindow::ID_VIEW_RESET_AMPLITUDE_ZOOM, MainWindow::ID_EGG_SHOW_SECONDARY_SHORTTERM_EGG,
    MainWindow::ID_RESTART_MINI_SHORTTERM_EGG_MORPH,
};

const int hiddenCommands[] = {
    MainWindow::ID_FILE_SAVEALL, MainWindow::ID_WINDOW_TILEHORIZONTALLY, MainWindow::ID_WINDOW_TILEVERTICALLY,
    MainWindow::ID_WINDOW_TILING_OFF, MainWindow::ID_WINDOW_NEWWINDOWOFCURRENTFILE, MainWindow::ID_MARKER_NEXT,
    MainWindow::ID_MARKER_PREVIOUS, MainWindow::ID_VIEW_MARKERLIST, MainWindow::ID_MARKER_ADD,
    MainWindow::ID_VIEW_FILTERLIST, MainWindow::ID_VIEW_SHOW_FILTERLIST,
};

bool holds(const QMenu* menu, const QAction* entry)
{
    return menu && entry && menu->actions().contains(const_cast<QAction*>(entry));
}

} // namespace MainWindowMenusDetail

// ---- actions ----

void MainWindow::createActions()
{
    using namespace MainWindowMenusDetail;
    MainWindowBase::createActions();
    // Qt would otherwise move entries into the application menu by their texts alone.
    for (QAction* created : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (created->menuRole() == QAction::TextHeuristicRole)
            created->setMenuRole(QAction::NoRole);

    for (const StripIcons& strip : actionIcons)
        for (const auto& [tile, id] : strip.tiles)
            if (QAction* target = action(id))
                target->setIcon(IconTile::getInstance(strip.strip).getIcon(tile));

    action(ID_TOOLBAR_DRAW_TRANSPARENT)->setToolTip(tr("Transparent sliders"));
    action(ID_TOOLBAR_DRAWTEMPERED)->setToolTip(tr("Draw background lines"));

    const std::pair<int, std::vector<int>> dropDowns[] = {
        {ID_TOOLBAR_SNAPTOTEMPERED,
         {ID_SNAPOPTIONS_SNAPTOMUSICNOTES, ID_SNAPOPTIONS_SNAPTOSPECTRALPEAKS, separator, ID_SLIDERS_PIANO_SETS_SLIDER}},
        {ID_TOOLBAR_ANALYZER_SPECTROGRAM,
         {ID_DISPLAY_SPECTROGRAM, ID_DISPLAY_PITCH_ON_SPECTROGRAM, separator, separator, ID_VIEW_PIANO,
          ID_VIEW_AMBITUSVIEW}},
        {ID_TOOLBAR_ANALYZER_SPECTRUM,
         {ID_DISPLAY_SPECTRUM, ID_DISPLAY_PITCH_ON_SPECTRUM, separator, ID_SPECTRUMCONTEXT_NORMALIZESPECTRUM, separator,
          ID_SPECTRUMCONTEXT_LABELHARMONICS, ID_SPECTRUMCONTEXT_WRITECURSORINFO, separator, ID_VIEW_SPECTRUM_PIANO,
          ID_VIEW_SPECTRUM_AMBITUSVIEW, separator, ID_SCALEVERTICAL_SPECTRUM, ID_SCALEHORIZONTAL_SPECTRUM,
          ID_SPECTRUMCONTEXT_HORZ_STACKED}},
    };
    for (const auto& [owner, entries] : dropDowns) {
        auto* menu = new QMenu(this);
        for (int entry : entries) {
            if (entry == separator)
                menu->addSeparator();
            else
                menu->addAction(action(entry));
        }
        // Hidden as well as shown: the open-menu state must not outlive the drop-down.
        watchMenu(menu);
        action(owner)->setMenu(menu);
    }
    refreshSpectrogramDropDown(showSpectrogramOrientation());

    const HotkeyTable::HotkeyTableInstance& hotkeys = HotkeyTable::getInstance();
    for (int slot = HotkeyTable::firstProfileSlot; slot <= HotkeyTable::lastProfileSlot; ++slot)
        if (QAction* profile = action(hotkeys.commandId(slot)))
            addAction(profile);
    for (int id : windowLevelCommands)
        if (QAction* windowLevel = action(id))
            addAction(windowLevel);

    action(ID_APP_EXIT)->setMenuRole(QAction::QuitRole);
    action(ID_APP_ABOUT)->setMenuRole(QAction::AboutRole);
    action(ID_TOOLS_OPTIONS)->setMenuRole(QAction::PreferencesRole);

    for (int id : hiddenCommands)
        action(id)->setVisible(false);

    if (m_zoomProxy == nullptr)
        m_zoomProxy = new ZoomActionProxy(this);
    action(ID_TOOLS_ZOOMIN)->installEventFilter(m_zoomProxy);
    action(ID_TOOLS_ZOOMOUT)->installEventFilter(m_zoomProxy);
}

// ---- menus ----

void MainWindow::fillMenus()
{
    MainWindowBase::fillMenus();
    // The transport commands work by shortcut with no menu open.
    for (int id : {ID_TOOLS_REWIND_TO_START, ID_TOOLS_PLAY, ID_TOOLS_STOPANALYZER, ID_TOOLS_STARTANALYZER,
                   ID_TOOLS_FORWARD_TO_END})
        addAction(actionForCommand(id));
    insertCopySpecialMenu();
    actionForCommand(ID_HELP_CHECKFORNEWVERSION)->setMenuRole(QAction::ApplicationSpecificRole);

    // Menus and entries whose subsystems this edition does not offer. The menus stay alive, so
    // their actions' shortcuts and toolbar buttons keep working.
    for (QMenu* menu : {windowMenu, tracesMenu, filtersMenu, markersMenu}) {
        menuBar()->removeAction(menu->menuAction());
        // Qt honours the shortcut of an action only in a menu that the window can reach; these
        // menus no longer are, so their actions join the window's own.
        for (QAction* entry : menu->actions())
            if (!entry->isSeparator() && entry->menu() == nullptr)
                addAction(entry);
    }
    const std::pair<QMenu*, std::vector<int>> removed[] = {
        {editMenu, {ID_EDIT_SPLIT_STEREO, ID_EDIT_COMBINE_STEREO}},
        {viewMenu,
         {ID_VIEW_ANALYSIS, ID_VIEW_VOWELCHART, ID_VIEW_PRACTICE, ID_VIEW_FREQUENCY_DECAY_GRAPH,
          ID_VIEW_SHORTTERMAUDIO, ID_VIEW_EGG_HISTORY, ID_VIEW_VIBRATO, ID_VIEW_COLORLEGEND, ID_VIEW_VIDEO}},
        {fileMenu,
         {ID_FILE_OPEN_VIDEOLINK, ID_FILE_SAVESCREENSHOT, ID_FILE_EXPORTDATA, ID_FILE_EXPORTVIDEO,
          ID_FILE_EXPORTANIMATION, ID_FILE_ADD_AUDIO_TRACK}},
        {toolsMenu, {ID_TOOLS_USE_VIDEO, ID_TOOLS_MANAGEPROFILES, ID_TOOLS_SAVEPROFILES}},
        {helpMenu, {ID_HELP_EDIT_TRANSLATION, ID_HELP_RELOAD_TRANSLATION}},
        {filtersMenu,
         {ID_FILTER_CREATE_LTAS_FILTERS, ID_FILTER_SHAPE_RECTANGLES, ID_FILTER_SHAPE_FORMANTS,
          ID_FILTER_SHOWRESPONSECURVE}},
    };
    for (const auto& [menu, ids] : removed)
        for (int id : ids)
            menu->removeAction(actionForCommand(id));

    if (startupOptions().debugMode) {
        helpMenu->addSeparator();
        QAction* screenshots = helpMenu->addAction(tr("Export OptionsSheet Screenshots"));
        connect(screenshots, &QAction::triggered, this, &MainWindow::exportOptionsSheetScreenshots);
    }
}

void MainWindow::buildContextMenus()
{
    MainWindowBase::buildContextMenus();
    // The entries this edition leaves out of the context menus. Done here rather than once after
    // the menus are filled, so that a rebuild (context-menu titles switched) leaves them out too.
    const std::pair<int, std::vector<int>> removed[] = {
        {CONTEXT_SHORTTERM_VIEW,
         {ID_DISPLAY_UNFILTERED_SPECTRUM, ID_DISPLAY_RESONANCE_CURVE, ID_DISPLAY_SMOOTHED_SPECTRUM,
          ID_DISPLAY_SMOOTHED_AVERAGE_SPECTRA, ID_DISPLAY_AVERAGESPECTRUM}},
        {CONTEXT_LONGTERM_VIEW,
         {ID_DISPLAY_SPECTROGRAM_GENERATOR_RESONANCES, ID_DISPLAY_MEAN_PITCH, ID_DISPLAY_SPECTROGRAM_PEAKS}},
        {CONTEXT_FREQUENCY_SCALE, {ID_RULERS_SYNC_ALL_WINDOWS}},
        {CONTEXT_AMPLITUDE_SCALE, {ID_AMPLITUDESCALE_NEWRULER, ID_AMPLITUDESCALE_DELETERULER}},
    };
    for (const auto& [kind, ids] : removed)
        for (int id : ids)
            contextMenu(kind)->removeAction(actionForCommand(id));
    if (!MainWindowMenusDetail::showSpectrogramOrientation()) {
        QMenu* longTerm = contextMenu(CONTEXT_LONGTERM_VIEW);
        longTerm->removeAction(actionForCommand(ID_SCALEVERTICAL_SPECTROGRAM));
        longTerm->removeAction(actionForCommand(ID_SCALEHORIZONTAL_SPECTROGRAM));
    }
    // A rebuild replaces the "Copy Special..." menu; deleting the old one took its entry out of the
    // Edit menu, so the new one goes back in, exactly once.
    insertCopySpecialMenu();
}

void MainWindow::insertCopySpecialMenu()
{
    QMenu* copySpecial = contextMenu(CONTEXT_COPY_SPECIAL);
    if (editMenu == nullptr || copySpecial == nullptr || editMenu->actions().contains(copySpecial->menuAction()))
        return;
    editMenu->insertMenu(actionForCommand(ID_EDIT_PASTE), copySpecial);
}

void MainWindow::refreshSpectrogramOrientation()
{
    using MainWindowMenusDetail::holds;
    const bool show = MainWindowMenusDetail::showSpectrogramOrientation();
    QAction* vertical = action(ID_SCALEVERTICAL_SPECTROGRAM);
    QAction* horizontal = action(ID_SCALEHORIZONTAL_SPECTROGRAM);
    if (QMenu* longTerm = contextMenu(CONTEXT_LONGTERM_VIEW); longTerm && !longTerm->actions().isEmpty()) {
        if (holds(longTerm, vertical) && !show) {
            longTerm->removeAction(vertical);
            longTerm->removeAction(horizontal);
            removeRedundantSeparators(longTerm);
        } else if (!holds(longTerm, vertical) && show) {
            const QList<QAction*> entries = longTerm->actions();
            QAction* hideLongTerm = action(ID_VIEW_HIDE_LONGTERM_VIEW);
            for (qsizetype i = 0; i + 1 < entries.size(); ++i) {
                if (entries[i]->isSeparator() && entries[i + 1] == hideLongTerm) {
                    longTerm->insertSeparator(entries[i]);
                    longTerm->insertAction(entries[i], vertical);
                    longTerm->insertAction(entries[i], horizontal);
                    break;
                }
            }
        }
    }
    refreshSpectrogramDropDown(show);
}

void MainWindow::refreshSpectrogramDropDown(bool show)
{
    QMenu* dropDown = action(ID_TOOLBAR_ANALYZER_SPECTROGRAM)->menu();
    if (dropDown == nullptr)
        return;
    QAction* vertical = action(ID_SCALEVERTICAL_SPECTROGRAM);
    QAction* horizontal = action(ID_SCALEHORIZONTAL_SPECTROGRAM);
    const bool present = MainWindowMenusDetail::holds(dropDown, vertical);
    if (!present && show) {
        dropDown->addSeparator();
        dropDown->addAction(vertical);
        dropDown->addAction(horizontal);
    } else if (present && !show) {
        dropDown->removeAction(vertical);
        dropDown->removeAction(horizontal);
        removeRedundantSeparators(dropDown);
    }
}

void MainWindow::createMenuBar()
{
    if (m_undoToolbarAction)
        m_undoToolbarAction->setToolTip(tr("Undo"));
    if (m_redoToolbarAction)
        m_redoToolbarAction->setToolTip(tr("Redo"));
    MainWindowBase::createMenuBar();
    actionForCommand(ID_APP_ABOUT)->setText(tr("&About %1").arg(QStringLiteral("Lumarel")));
    onUpdateMarkersShowallmarkers(actionForCommand(ID_MARKERS_SHOWALLMARKERS));
}

// ---- which menu is open ----

void MainWindow::watchMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, &MainWindow::menuAboutToShow, Qt::UniqueConnection);
    connect(menu, &QMenu::aboutToHide, this, &MainWindow::menuAboutToHide, Qt::UniqueConnection);
}

void MainWindow::menuAboutToShow()
{
    auto* menu = qobject_cast<QMenu*>(sender());
    if (m_openMenu && m_openMenu != menu)
        m_openMenu->hide();
    m_openMenu = menu;
    m_menuOpen = true;
    CursorManager::setCursor(0);
    notifyMenuShown();
    updateActionStates();
}

void MainWindow::menuAboutToHide()
{
    m_openMenu = nullptr;
    m_menuOpen = false;
    // Later, so that no pane keeps the readout of a position that was under the menu.
    QTimer::singleShot(0, this, [] {
        AppEngine* engine = AppEngine::getRegistered();
        if (engine && engine->hasImplementation())
            engine->setCursorFrequency(0.0f);
    });
}

QMenu* MainWindow::openMenu() const
{
    return m_openMenu.data();
}
