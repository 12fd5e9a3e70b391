// The main window's toolbars: built from the rows of the current toolbar layout (ToolbarTable),
// one QToolBar per row, with actions for ordinary commands and widgets for the special elements.
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDetail.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/CommandIds.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToolbarTable.h"
#include "core/Logger.h"
#include "widgets/ScaleWidgetController.h"
#include "mainwindow/ToolbarControls.h"
#include "mainwindow/ToolbuttonProxyStyle.h"
#include "dialogs/UndoRedoMenu.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/session/FileSession.h"
#include "views/document/TarveloView.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/HVSlider.h"
#include "widgets/IconTile.h"
#include "widgets/LevelMeterSlider.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/OutputVolumeSlider.h"
#include "widgets/ThemedIconWidget.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

namespace MainWindowToolbarsDetail {

// Icon strips (IconTile ids) of the toolbar controls.
constexpr int calibrationStrip = 1;
constexpr int exportStrip = 3;
constexpr int microphoneStrip = 8;
constexpr int slidersStrip = 10;

// Slider containers and the profile selector stay narrow enough for one row.
constexpr int maxControlWidth = 160;

// Commands that never go on a toolbar, even when a layout lists them.
bool isSkippedOnToolbar(int id)
{
    static constexpr int skipped[] = {11, 13, 84, 88, 91, 92, 127, 134, 135, 136, 138};
    return std::find(std::begin(skipped), std::end(skipped), id) != std::end(skipped);
}

using MainWindowDetail::options;

void giveProxyStyle(QToolBar* toolbar, QAction* action)
{
    if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action))) {
        auto* style = new ToolbuttonProxyStyle();
        style->setParent(button);
        button->setStyle(style);
    }
}

} // namespace MainWindowToolbarsDetail

void MainWindow::ToolbarControlsDeleter::operator()(ToolbarControls* controls) const
{
    delete controls;
}

ToolbarControls& MainWindow::toolbarControls() const
{
    if (!m_toolbarControls)
        m_toolbarControls.reset(new ToolbarControls);
    return *m_toolbarControls;
}

const QList<QToolBar*>& MainWindow::toolBarList() const
{
    return toolbarControls().toolBars;
}

int MainWindow::toolbarIconSize()
{
    const Options::SkarnelOptions* current = MainWindowToolbarsDetail::options();
    switch (current ? current->toolbarIconSize : 2) {
    case 0: return 9;
    case 1: return 13;
    case 2: return 17;
    case 3: return 26;
    case 4: return 34;
    default: return 17;
    }
}

void MainWindow::retireToolbarWidgets()
{
    ToolbarControls& c = toolbarControls();
    auto retire = [](auto& pointer) {
        if (pointer)
            pointer->deleteLater();
        pointer = nullptr;
    };
    retire(c.numSliders);
    for (QPointer<QWidget>& spacer : c.spacers)
        retire(spacer);
    c.spacers.clear();
    retire(c.profileSpacer);
    retire(c.profileSelector);
    retire(c.inputVolume);
    retire(c.brightness);
    retire(c.contrast);
    retire(c.noteMin);
    retire(c.noteMax);
    retire(c.scaleMin);
    retire(c.scaleMax);
    retire(c.masterVolume);
    retire(c.scaleController);
    retire(c.playbackSpeed);
    c.lastCustomSpeed = nullptr; // goes with its toolbar
}

void MainWindow::rebuildToolbars()
{
    ToolbarControls& c = toolbarControls();
    connect(this, &MainWindow::volumeHasChanged, this, &MainWindow::refreshVolumeSliders, Qt::UniqueConnection);
    watchDevices();
    retireToolbarWidgets();
    const int s = toolbarIconSize();
    setIconSize(QSize(s, s));
    for (QToolBar* toolbar : std::as_const(c.toolBars)) {
        removeToolBar(toolbar);
        toolbar->deleteLater();
    }
    c.toolBars.clear();

    const Options::SkarnelOptions* current = MainWindowToolbarsDetail::options();
    if (current && current->windowLayout.fullScreen)
        return; // full screen has no toolbars

    const bool floatable = current && current->toolbarsFloatable;
    const std::vector<ToolbarTable::Row>& rows = ToolbarTable::getInstance().rows;
    int k = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].empty())
            continue;
        if (r != 0)
            addToolBarBreak(Qt::TopToolBarArea);
        const QString name = QStringLiteral("ToolBar%1").arg(k);
        QToolBar* toolbar = addToolBar(name);
        toolbar->setObjectName(name);
        toolbar->setMovable(floatable);
        toolbar->setFloatable(floatable);
        toolbar->layout()->setSpacing(1);
        bool lastWasSeparator = false;
        for (const ToolbarElement& element : rows[r])
            buildToolbarElement(toolbar, element.commandId, lastWasSeparator);

        // The scale controls work only as a set of four; a partial set is shown disabled.
        QWidget* scale[] = {c.noteMin, c.noteMax, c.scaleMin, c.scaleMax};
        int inToolbar = 0;
        for (QWidget* control : scale)
            inToolbar += control && control->parent() == toolbar ? 1 : 0;
        for (QWidget* control : scale)
            if (control && control->parent() == toolbar)
                control->setEnabled(inToolbar == 4);
        if (inToolbar == 4)
            addScaleController(toolbar);
        c.toolBars.append(toolbar);
        ++k;
    }
    updateActionStates();
    QTimer::singleShot(0, this, &MainWindow::refreshVolumeSliders);
}

void MainWindow::buildToolbarElement(QToolBar* toolbar, int element, bool& lastWasSeparator)
{
    ToolbarControls& c = toolbarControls();
    const int s = toolbarIconSize();
    bool added = true;
    switch (element) {
    case CommandIds::separator:
        if (!lastWasSeparator)
            toolbar->addSeparator();
        lastWasSeparator = true;
        return;
    case CommandIds::spacer: {
        auto* spacer = new QWidget(toolbar);
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        spacer->setMaximumWidth(2 * s);
        c.spacers.emplace_back(spacer);
        toolbar->addWidget(spacer);
        break;
    }
    case IDC_NOTE_MIN:
    case IDC_NOTE_MAX: {
        auto* selector = new FontStyleComboBox(toolbar);
        (element == IDC_NOTE_MIN ? c.noteMin : c.noteMax) = selector;
        toolbar->addWidget(selector);
        break;
    }
    case IDC_SCALE_MIN:
    case IDC_SCALE_MAX: {
        auto* editor = new NumericEditWidget(toolbar);
        (element == IDC_SCALE_MIN ? c.scaleMin : c.scaleMax) = editor;
        toolbar->addWidget(editor);
        break;
    }
    case ID_TOOLS_SELECTPROFILE:
        addProfileSelector(toolbar);
        break;
    case IDC_NUMSLIDERS:
        addNumSlidersEditor(toolbar);
        break;
    case IDC_PLAYBACK_SPEED:
        addPlaybackSpeedControls(toolbar);
        break;
    case IDC_INPUTVOLUME: {
        auto* slider = new LevelMeterSlider(this);
        c.inputVolume = slider;
        connect(slider, &HVSlider::updateLabel, this, &MainWindow::updateSliderLabels);
        connect(slider, &QSlider::valueChanged, this, &MainWindow::onInputVolumeSlider);
        addSliderContainer(toolbar, slider, MainWindowToolbarsDetail::microphoneStrip, 0);
        break;
    }
    case IDC_DYNRANGETOP:
    case IDC_OUTPUTZOOM: {
        const bool top = element == IDC_DYNRANGETOP;
        auto* slider = new HVSlider(this);
        if (top)
            slider->setRange(0, 50);
        else
            slider->setRange(5, 200);
        (top ? c.brightness : c.contrast) = slider;
        connect(slider, &HVSlider::updateLabel, this, &MainWindow::updateSliderLabels);
        connect(slider, &QSlider::valueChanged, this, top ? &MainWindow::onBrightnessSlider : &MainWindow::onContrastSlider);
        addSliderContainer(toolbar, slider, MainWindowToolbarsDetail::calibrationStrip, top ? 1 : 2);
        break;
    }
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
        addUndoRedoButton(toolbar, element == ID_EDIT_REDO);
        break;
    case IDC_MASTERVOLUME: {
        auto* slider = new OutputVolumeSlider(this);
        c.masterVolume = slider;
        connect(slider, &HVSlider::updateLabel, this, &MainWindow::updateSliderLabels);
        connect(slider, &QSlider::valueChanged, this, &MainWindow::onMasterVolumeSlider);
        addSliderContainer(toolbar, slider, MainWindowToolbarsDetail::slidersStrip, 0);
        break;
    }
    default: {
        if (MainWindowToolbarsDetail::isSkippedOnToolbar(element)) {
            added = false;
            break;
        }
        QAction* action = actionForCommand(element);
        if (action == nullptr) {
            logDebug("no qaction for " + commandIdName(element));
            added = false;
            break;
        }
        toolbar->addAction(action);
        if (element == ID_TOOLBAR_ANALYZER_SPECTRUM || element == ID_TOOLBAR_SNAPTOTEMPERED
            || element == ID_TOOLBAR_ANALYZER_SPECTROGRAM)
            MainWindowToolbarsDetail::giveProxyStyle(toolbar, action);
        break;
    }
    }
    if (added)
        lastWasSeparator = false;
}

void MainWindow::addSliderContainer(QToolBar* toolbar, QWidget* slider, int strip, int tile)
{
    auto* container = new QWidget(toolbar);
    container->setMaximumWidth(MainWindowToolbarsDetail::maxControlWidth);
    auto* layout = new QHBoxLayout(container);
    layout->setSpacing(3);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(createThemedIconWidget(IconTile::getInstance(strip).getIcon(tile), iconSize(), container));
    static_cast<QSlider*>(slider)->setOrientation(Qt::Horizontal);
    slider->setParent(container);
    layout->addWidget(slider);
    toolbar->addWidget(container);
}

bool MainWindow::createToolbarItem(int type, QString& text, QIcon& icon)
{
    auto tileIcon = [](int strip, int tile) { return IconTile::getInstance(strip).getIcon(tile); };
    using namespace MainWindowToolbarsDetail;
    switch (type) {
    case IDC_NOTE_MIN: text = tr("Min Note"); return true;
    case IDC_NOTE_MAX: text = tr("Max Note"); return true;
    case ID_TOOLS_SELECTPROFILE: text = tr("Profile Selector"); return true;
    case IDC_NUMSLIDERS: text = tr("Number of note sliders"); return true;
    case IDC_INPUTVOLUME:
        text = tr("Input Volume");
        icon = tileIcon(microphoneStrip, 0);
        return true;
    case IDC_DYNRANGETOP:
        text = tr("Brightness");
        icon = tileIcon(calibrationStrip, 1);
        return true;
    case IDC_OUTPUTZOOM:
        text = tr("Contrast");
        icon = tileIcon(calibrationStrip, 2);
        return true;
    case IDC_SCALE_MIN: text = tr("Min Frequency"); return true;
    case IDC_SCALE_MAX: text = tr("Max Frequency"); return true;
    case IDC_MASTERVOLUME:
        text = tr("Output Volume");
        icon = tileIcon(slidersStrip, 0);
        return true;
    case IDC_PLAYBACK_SPEED: text = tr("Playback Speed"); return true;
    case CommandIds::separator:
        text = tr("Separator");
        icon = tileIcon(exportStrip, 2);
        return true;
    case CommandIds::spacer:
        text = tr("Spacer");
        icon = tileIcon(exportStrip, 3);
        return true;
    default: return false;
    }
}

QLabel* MainWindow::addContextMenuTitle(QMenu* menu)
{
    QPointer<QLabel> header;
    addMenuHeader(menu, header);
    return header.data();
}

// ---- the undo and redo buttons with their step menus ----

void MainWindow::addUndoRedoButton(QToolBar* toolbar, bool redo)
{
    constexpr int editStrip = 2;
    auto* action = new QAction(IconTile::getInstance(editStrip).getIcon(redo ? 8 : 7), QString(), toolbar);
    action->setToolTip(redo ? tr("Redo") : tr("Undo"));
    // A click on the button itself is one step, without stopping playback.
    connect(action, &QAction::triggered, this, [this, redo] {
        if (auto* view = dynamic_cast<TarveloView*>(activeView()))
            redo ? view->redoOneStep() : view->undoOneStep();
        updateActionStates();
    });
    // Parented to the toolbar, so a rebuild of the toolbars takes the old menu with it.
    auto* menu = new UndoRedoMenu(toolbar);
    menu->setMode(redo ? 1 : 0);
    connect(menu, &UndoRedoMenu::doUndoRedo, this, [this, redo](int count) {
        if (auto* view = dynamic_cast<TarveloView*>(activeView()))
            redo ? view->DoRedo(count) : view->DoUndo(count);
        updateActionStates();
    });
    action->setMenu(menu);
    (redo ? m_redoToolbarAction : m_undoToolbarAction) = action;
    toolbar->addAction(action);
    MainWindowToolbarsDetail::giveProxyStyle(toolbar, action);
    if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
}

void MainWindow::refreshUndoRedoMenus()
{
    auto* view = dynamic_cast<TarveloView*>(activeView());
    if (view == nullptr || !view->isDocumentOpen())
        return;
    const CommandHistory& history = view->session()->getCommandHistory();
    const auto fill = [](QAction* action, const std::vector<std::string>& texts) {
        auto* menu = qobject_cast<UndoRedoMenu*>(action->menu());
        if (menu == nullptr)
            return;
        QStringList items;
        for (const std::string& text : texts)
            items.append(QString::fromStdString(text));
        menu->setItems(items);
    };
    std::vector<std::string> texts;
    if (m_undoToolbarAction) {
        view->updateUndoList(m_undoToolbarAction);
        history.undoTexts(texts);
        fill(m_undoToolbarAction, texts);
    }
    if (m_redoToolbarAction) {
        texts.clear();
        view->updateRedoList(m_redoToolbarAction);
        history.redoTexts(texts);
        fill(m_redoToolbarAction, texts);
    }
}
