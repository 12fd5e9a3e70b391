#include "dialogs/tonegenerator/ToneGeneratorDialogBase.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "core/Logger.h"
#include "dialogs/options/OSXHelpButton.h"
#include "dialogs/tonegenerator/CustomButtonStyle.h"
#include "dialogs/tonegenerator/ToneGeneratorFormHelpers.h"
#include "dialogs/tonegenerator/ToneGeneratorProfiles.h"
#include "views/framework/CursorManager.h"
#include "widgets/ApplicationSignalRelay.h"
#include "widgets/CustomTabWidget.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/IconTile.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/WidgetHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

ToneGeneratorDialogBase* ToneGeneratorDialogBase::instance = nullptr;

namespace ToneGeneratorDialogBaseDetail {

// Icon strips: the window's own icon, and the icon of the settings tab.
constexpr int transportStrip = 13;
constexpr int windowIconEntry = 9;
constexpr int mainframeStrip = 4;
constexpr int settingsTabIconEntry = 2;

Options::ToneGeneratorOptions* engineRecord()
{
    static Options::ToneGeneratorOptions detached;
    AppEngine* engine = AppEngine::getRunning();
    return engine ? &engine->getToneGeneratorOptions() : &detached;
}

} // namespace ToneGeneratorDialogBaseDetail

ToneGeneratorDialogBase::ToneGeneratorDialogBase(QWidget* parent)
    : ModelessDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , SchemaEditorBase(toneGeneratorSchemaTable)
    , toneOptions(ToneGeneratorDialogBaseDetail::engineRecord())
    , fundamentalPage(this, toneOptions)
    , modulationPage(this, toneOptions)
    , resonancePage(this, toneOptions)
{
    using namespace ToneGeneratorDialogBaseDetail;
    instance = this;
    setWindowIcon(IconTile::getInstance(transportStrip).getIcon(windowIconEntry));
    buildForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    wrapToolTipsRecursively(this);

    m_helpButtonMac->setToolTip(m_helpButtonWin->toolTip());
    m_helpButtonWin->hide();
    m_generateButton->setStyle(new CustomButtonStyle());
    m_generateButton->style()->setParent(m_generateButton);
    connect(m_helpButtonMac, &QAbstractButton::clicked, this, [this] { openHelp(); });

    const QFontMetrics metrics(schemeListCombo->font());
    schemeListCombo->setMinimumWidth(metrics.boundingRect(tr("Saved Profiles") + QStringLiteral("WWWW")).width());
    m_horizontalLayout_manageProfile->setContentsMargins(6, 0, 6, 0);
    m_verticalLayout_transparency->setContentsMargins(0, 0, 4, 0);
    settingsPage.setVowelChartProfileMaximumWidth(static_cast<int>(1.5 * schemeListCombo->width()));

    combo = schemeListCombo;
    table = toneGeneratorSchemaTable;
    resetProfileCombo();
    ApplicationSignalRelay::connect("schemaListsRetranslated()", this, [this] { retranslateSchemaList(); });
    connect(schemeListCombo, &QComboBox::activated, this, [this] { onSchemaSelected(true); });

    buildProfileMenu();

    m_duration->setupInt(0, 60, static_cast<int>(toneOptions->duration), ToneGeneratorForm::unitSeconds);

    AppEngine* engine = AppEngine::getRunning();
    Options::SkarnelOptions* options = engine ? &engine->getOptions() : nullptr;
    if (options != nullptr) {
        // Shown but not applied: the window opens opaque until either control is changed.
        m_enableTransparency->setChecked(options->enableSoundGeneratorTransparency);
        m_transparencySlider->setValue(options->soundGeneratorTransparency);
    }
    m_enableTransparency->setAttribute(Qt::WA_MacSmallSize);
    m_transparencySlider->setAttribute(Qt::WA_MacMiniSize);

    m_tabWidget->addTab(&fundamentalPage, tr("Fundamental && Overtones"));
    m_tabWidget->addTab(&modulationPage, tr("Modulation"));
    m_tabWidget->addTab(&resonancePage, tr("Resonances"));
    m_tabWidget->addTab(&settingsPage, QString());
    m_tabWidget->setTabIcon(m_tabWidget->indexOf(&settingsPage),
                            IconTile::getInstance(mainframeStrip).getIcon(settingsTabIconEntry));

    loadPages();

    restoreWidgetGeometry(this);
    resize(minimumSize());
    show();

    if (options != nullptr) {
        m_enableLivePlayback->setChecked(options->startPlaybackOnGenerate);
        options->startPlaybackOnGenerate = m_enableLivePlayback->isChecked();
    }
    updateGenerateButton();

    connect(m_enableLivePlayback, &QAbstractButton::clicked, this, [this] { onLivePlaybackClicked(); });
    clickGuardTimer.setInterval(300);
    clickGuardTimer.setSingleShot(true);
    connect(m_generateButton, &QAbstractButton::clicked, this, [this] { onGenerateClicked(); });
    connect(m_enableTransparency, &QAbstractButton::toggled, this, [this](bool on) { onTransparencyToggled(on); });
    connect(m_transparencySlider, &QSlider::valueChanged, this, [this](int value) { onTransparencyChanged(value); });
    connect(m_duration, &NumericEditWidget::valueChanged, this, [this] { onDurationChanged(); });
    connect(&fundamentalPage, &ToneGeneratorFundamental::hasChangedLayout, this, [this] { scheduleFitToContents(); });
    connect(&fundamentalPage, &ToneGeneratorFundamental::hasChanged, this, [this] { onHasChanged(); });
    connect(&fundamentalPage, &ToneGeneratorFundamental::hasChangedFundamentalFrequency, this,
            [this] { onFundamentalFrequencyChanged(); });
    connect(&fundamentalPage, &ToneGeneratorFundamental::hasChangedHarmonics, this, [this] { onHarmonicsChanged(); });
    connect(&fundamentalPage, &ToneGeneratorFundamental::hasChangedFundamentalType, &modulationPage,
            &ToneGeneratorModulation::refreshCurrentGradient);
    connect(&modulationPage, &ToneGeneratorModulation::hasChanged, this, [this] { onHasChanged(); });
    connect(&resonancePage, &ToneGeneratorResonances::hasChangedLayout, this, [this] { scheduleFitToContents(); });
    connect(&resonancePage, &ToneGeneratorResonances::hasChanged, this, [this] { onHasChanged(); });
}

ToneGeneratorDialogBase::~ToneGeneratorDialogBase()
{
    if (AppEngine* engine = AppEngine::getRunning())
        engine->getOptions().activeToneGeneratorTab = m_tabWidget->currentIndex();
    instance = nullptr;
    if (QWidget* owner = parentWidget())
        owner->setFocus(Qt::OtherFocusReason);
}

void ToneGeneratorDialogBase::buildProfileMenu()
{
    profileMenu = new QMenu(this);
    reloadAction = profileMenu->addAction(tr("Reload"));
    saveAction = profileMenu->addAction(tr("Save"));
    renameCopyAction = profileMenu->addAction(tr("Rename / Copy"));
    deleteAction = profileMenu->addAction(tr("Delete"));
    readOnlyAction = profileMenu->addAction(tr("Is read-only"));
    readOnlyAction->setCheckable(true);
    importExportAction = profileMenu->addAction(tr("Import / Export..."));
    connect(reloadAction, &QAction::triggered, this, [this] {
        if (table.currentSchema != nullptr)
            applyProfile(*table.currentSchema);
    });
    connect(saveAction, &QAction::triggered, this, [this] { saveProfile(); });
    connect(renameCopyAction, &QAction::triggered, this, [this] { renameOrCopySchema(); });
    connect(deleteAction, &QAction::triggered, this, [this] { deleteSchemaWithConfirm(); });
    connect(readOnlyAction, &QAction::toggled, this, [this] { toggleReadOnly(); });
    connect(importExportAction, &QAction::triggered, this, [this] { openProfilesWindow(); });
    m_manageProfileButton->setMenu(profileMenu);
    for (QAction* action : {reloadAction, renameCopyAction, deleteAction, readOnlyAction})
        action->setEnabled(false);
}

void ToneGeneratorDialogBase::setTransportActions(const QList<QAction*>& actions, int iconSide)
{
    auto* host = new QMainWindow();
    host->setContextMenuPolicy(Qt::NoContextMenu);
    const int side = static_cast<int>(std::lround(iconSide * 1.2));
    host->setIconSize(QSize(side, side));
    auto* toolBar = new QToolBar(host);
    toolBar->setMovable(false);
    toolBar->addActions(actions);
    toolBar->setStyleSheet(QStringLiteral(
        "QToolBar { border: 0px solid black; margin: 0; padding: 0; }  QToolButton { margin: 0; padding: 0; }"));
    toolBar->setContentsMargins(0, 0, 0, 0);
    toolBar->layout()->setContentsMargins(0, 0, 0, 0);
    toolBar->layout()->setSpacing(0);
    host->addToolBar(toolBar);
    m_horizontalLayout_toolbar->setContentsMargins(0, 0, 10, 0);
    m_horizontalLayout_toolbar->setSpacing(0);
    m_horizontalLayout_toolbar->addStretch();
    m_horizontalLayout_toolbar->addWidget(host);
    host->setFixedSize(toolBar->sizeHint());
    host->setContentsMargins(0, 0, 0, 0);
    host->layout()->setContentsMargins(0, 0, 0, 0);
    host->layout()->setSpacing(0);
    scheduleFitToContents();
}

void ToneGeneratorDialogBase::openHelp()
{
    if (helpOpener)
        helpOpener("sound-generator");
}

// ---- events ----

void ToneGeneratorDialogBase::enterEvent(QEnterEvent*)
{
    CursorManager::setCursor(0);
}

void ToneGeneratorDialogBase::moveEvent(QMoveEvent*)
{
}

void ToneGeneratorDialogBase::closeEvent(QCloseEvent* event)
{
    if (!isUpdating)
        storePages();
    saveWidgetGeometry(this);
    QDialog::closeEvent(event);
}

void ToneGeneratorDialogBase::showEvent(QShowEvent*)
{
    disableWindowAnimation(this);
    scheduleFitToContents();
}

void ToneGeneratorDialogBase::onRecordingStatusChanged(bool recording)
{
    if (recording)
        return;
    isRunning = false;
    updateGenerateButton();
}

// ---- tabs ----

void ToneGeneratorDialogBase::loadPages()
{
    // Cleared again when loading ends, also by an exception.
    const QScopedValueRollback<bool> updating(isUpdating, true);
    fundamentalPage.loadData();
    modulationPage.loadData();
    resonancePage.loadData();
    settingsPage.updateFromOptions();
    const QSignalBlocker blocker(m_duration);
    m_duration->setValue(toneOptions->duration);
}

void ToneGeneratorDialogBase::storePages()
{
    fundamentalPage.storeData();
    modulationPage.saveNormalization();
    settingsPage.storeToOptions();
    toneOptions->duration = m_duration->value();
}

void ToneGeneratorDialogBase::onHasChanged()
{
    if (isUpdating)
        return;
    static int counter = 0;
    qDebug() << "onHasChanged" << ++counter;
    storePages();
    modulationPage.updateModifierTreeEnabled();
    if (AppEngine* engine = AppEngine::getRunning())
        engine->updateTonePlayer(false, false);
}

void ToneGeneratorDialogBase::onFundamentalFrequencyChanged()
{
    if (isUpdating)
        return;
    storePages();
    if (AppEngine* engine = AppEngine::getRunning())
        engine->updateTonePlayer(true, false);
}

void ToneGeneratorDialogBase::onHarmonicsChanged()
{
    if (isUpdating)
        return;
    if (AppEngine* engine = AppEngine::getRunning())
        engine->updateTonePlayer(false, false);
}

void ToneGeneratorDialogBase::onDurationChanged()
{
    toneOptions->duration = m_duration->value();
    onHasChanged();
}

void ToneGeneratorDialogBase::scheduleFitToContents()
{
    QTimer::singleShot(0, this, [this] { resize(minimumSizeHint()); });
}

// ---- transparency ----

void ToneGeneratorDialogBase::onTransparencyToggled(bool on)
{
    AppEngine* engine = AppEngine::getRunning();
    if (engine == nullptr)
        return;
    Options::SkarnelOptions& options = engine->getOptions();
    options.enableSoundGeneratorTransparency = on;
    setWindowOpacity(on ? (100 - options.soundGeneratorTransparency) / 100.0 : 1.0);
}

void ToneGeneratorDialogBase::onTransparencyChanged(int value)
{
    AppEngine* engine = AppEngine::getRunning();
    if (engine == nullptr)
        return;
    Options::SkarnelOptions& options = engine->getOptions();
    options.soundGeneratorTransparency = value;
    if (options.enableSoundGeneratorTransparency)
        setWindowOpacity((100 - value) / 100.0);
}

// ---- the Generate button ----

void ToneGeneratorDialogBase::onLivePlaybackClicked()
{
    if (AppEngine* engine = AppEngine::getRunning())
        engine->getOptions().startPlaybackOnGenerate = m_enableLivePlayback->isChecked();
    updateGenerateButton();
}

void ToneGeneratorDialogBase::updateGenerateButton()
{
    // A slider per generated note only makes sense for a sound that is inserted.
    fundamentalPage.m_addSliders->setEnabled(!m_enableLivePlayback->isChecked());
    if (m_enableLivePlayback->isChecked()) {
        m_generateButton->setAutoDefault(!isRunning);
        m_generateButton->setDefault(!isRunning);
        m_generateButton->setText(isRunning ? tr("Stop") : tr("Start"));
    } else {
        m_generateButton->setText(tr("Generate"));
        m_generateButton->setAutoDefault(true);
        m_generateButton->setDefault(true);
    }
}

void ToneGeneratorDialogBase::onGenerateClicked()
{
    // A click within 300 ms of the previous accepted one is a bounce, not a second command.
    if (clickGuardTimer.isActive())
        return;
    clickGuardTimer.start();
    m_generateButton->setFocus(Qt::OtherFocusReason);
    if (m_enableLivePlayback->isChecked()) {
        toggleLiveGeneration();
    } else {
        generateSound();
        m_generateButton->clearFocus();
        // The guard counts from the end of the work: a bounce queued while a long sound was
        // rendered arrives later than 300 ms after the first click.
        clickGuardTimer.start();
    }
}

void ToneGeneratorDialogBase::toggleLiveGeneration()
{
    AppEngine* engine = AppEngine::getRunning();
    if (engine == nullptr)
        return;
    if (isRunning) {
        engine->stopAll(1, true);
        isRunning = false;
        updateGenerateButton();
        return;
    }
    isRunning = true;
    if (!isUpdating)
        storePages();
    updateGenerateButton();
    engine->recordCommand(false);
    engine->setSoundGeneratorType(2);
}

void ToneGeneratorDialogBase::generateSound()
{
    AppEngine* engine = AppEngine::getRunning();
    if (engine == nullptr)
        return;
    if (!isUpdating)
        storePages();
    engine->stopAll(1, true);
    DeviceOptionsManager& devices = engine->getDeviceOptionsManager();
    const int channelFormat = devices.inputChannelFormat3;
    devices.inputChannelFormat3 = 0;
    devices.setInputSamplingRate(static_cast<int>(toneOptions->sampleRate));
    FileSession* session = engine->getRecordingFileSession();
    if (session != nullptr) {
        QCoreApplication::processEvents();
        if (!isUpdating)
            storePages();
        session->discardRedoCommands();
        if (FileManager* store = session->getFileManager())
            store->syncFiles(false, true);
        if (session->startRecordingFile()) {
            if (FileSession* current = engine->getCurrentFileSession()) {
                current->insertGeneratedSound();
                engine->startPlayback(false);
            }
        }
    }
    devices.inputChannelFormat3 = channelFormat;
}

// ---- profiles ----

void ToneGeneratorDialogBase::onSchemaChanged()
{
    qDebug() << "DoSetModified";
    toneGeneratorSchemaTable = table;
}

void ToneGeneratorDialogBase::applySchema(const Options::ToneGeneratorOptions& profile)
{
    applyProfile(profile);
}

void ToneGeneratorDialogBase::onSchemaItemAdded(int row, const std::string&, const Options::ToneGeneratorOptions& profile)
{
    if (!profile.description.empty() && combo)
        combo->setItemData(row, QString::fromStdString(profile.description), FontStyleComboBox::detailRole);
}

void ToneGeneratorDialogBase::resetProfileCombo()
{
    placeholderText = tr("Saved Profiles");
    fillSchemaCombo(false);
    const QSignalBlocker blocker(schemeListCombo);
    schemeListCombo->setCurrentIndex(0);
}


void ToneGeneratorDialogBase::applyProfile(const Options::ToneGeneratorOptions& profile)
{
    // Copied first: loading may refill the combo and so replace the table entry `profile` names.
    const Options::ToneGeneratorOptions chosen = profile;
    const std::string name = table.currentName;
    bool takeResonances = chosen.applyFormantFilter;
    if (chosen.applyFormantFilter && toneOptions->applyFormantFilter) {
        QMessageBox box(QMessageBox::Question, windowTitle(),
                        tr("The profile \"%1\" contains resonances that will overwrite your current ones.")
                            .arg(QString::fromStdString(name)),
                        QMessageBox::NoButton, this);
        box.setInformativeText(QStringLiteral("What do you want to do?"));
        QPushButton* keep = box.addButton(tr("Keep current"), QMessageBox::RejectRole);
        QPushButton* load = box.addButton(tr("Load from profile"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        const int code = box.exec();
        qDebug() << "msgBox returned" << code;
        if (box.clickedButton() != keep && box.clickedButton() != load) {
            qDebug() << "cancelled";
            table.currentName.clear();
            table.currentSchema = nullptr;
            const QSignalBlocker blocker(schemeListCombo);
            schemeListCombo->setCurrentIndex(0);
            return;
        }
        takeResonances = box.clickedButton() == load;
    }
    setReloadProfile(name);
    toneOptions->applyProfile(chosen, takeResonances, true);
    loadPages();
}

void ToneGeneratorDialogBase::setReloadProfile(const std::string& name)
{
    loadedProfile = true;
    reloadAction->setText(tr("Reload \"%1\"").arg(QString::fromStdString(name)));
    reloadAction->setEnabled(true);
    renameCopyAction->setEnabled(true);
}

void ToneGeneratorDialogBase::saveProfile()
{
    storePages();
    saveSchemaAs(*toneOptions, true, tr("Save current settings into a profile"));
    toneGeneratorSchemaTable = table;
}

void ToneGeneratorDialogBase::openProfilesWindow()
{
    const std::string previous = table.currentName;
    ToneGeneratorProfiles profiles(this, loadedProfile ? previous : std::string());
    profiles.exec();
    // The profiles window changed the process-wide table directly.
    table = toneGeneratorSchemaTable;
    const std::string chosen = profiles.lastSelectedSchemaName;
    if (!chosen.empty())
        setReloadProfile(chosen);
    if (loadedProfile) {
        loadedProfile = table.setCurrentSchema(chosen.empty() ? previous : chosen);
        if (loadedProfile) {
            fillSchemaCombo(false);
            return;
        }
    }
    resetProfileCombo();
}
