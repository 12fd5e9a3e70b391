#include "dialogs/AmbitusViewSchemaController.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "views/voicerange/AmbitusView.h"
#include "views/voicerange/AmbitusViewInput.h"
#include "widgets/ApplicationSignalRelay.h"
#include "widgets/HVSlider.h"
#include "widgets/ModelessDialog.h"
#include "widgets/TopLevelWidgetContainer.h"

#include <QCoreApplication>
#include <QCursor>

#include <algorithm>

namespace AmbitusViewSchemaControllerDetail {

AmbitusViewControls* makeControls(AmbitusViewInput* input, AmbitusView* view)
{
    return new AmbitusViewSchemaController(input, view);
}

} // namespace AmbitusViewSchemaControllerDetail

void AmbitusViewSchemaController::installFactory()
{
    AmbitusViewControls::setFactory(&AmbitusViewSchemaControllerDetail::makeControls);
}

AmbitusViewSchemaController::AmbitusViewSchemaController(AmbitusViewInput* in, AmbitusView* v)
    : SchemaEditorBase(ambitusDataSchemaTable), input(in), view(v)
{
    pollTimer.setInterval(pollIntervalMs);
    hideTimer.setInterval(hideDelayMs);
    hideTimer.setSingleShot(true);

    QWidget* mainWindow = getMainAppWindowWidget();
    comboContainer = new TopLevelWidgetContainer(mainWindow);
    comboContainer->setWidget(combo.data());
    QObject::connect(combo.data(), qOverload<int>(&QComboBox::currentIndexChanged), this,
                     [this](int) { onSchemaSelected(false); });
    comboContainer->hide();

    sliderContainer = new TopLevelWidgetContainer(mainWindow);
    transparencySlider = new HVSlider();
    transparencySlider->setOrientation(Qt::Horizontal);
    transparencySlider->setRange(0, 255);
    sliderContainer->setWidget(transparencySlider);
    QObject::connect(transparencySlider, &QSlider::valueChanged, this, &AmbitusViewSchemaController::onTransparencyChanged);
    QObject::connect(transparencySlider, &HVSlider::updateLabel, this,
                     [this] { transparencySlider->setToolTipText(transparencyText()); });
    sliderContainer->hide();

    QObject::connect(&pollTimer, &QTimer::timeout, this, &AmbitusViewSchemaController::onPollTimer);
    QObject::connect(&hideTimer, &QTimer::timeout, this, &AmbitusViewSchemaController::onHideTimer);
    ApplicationSignalRelay::connect("schemaListsRetranslated()", this, [this] { retranslateSchemaList(); });
}

AmbitusViewSchemaController::~AmbitusViewSchemaController()
{
    pollTimer.stop();
    hideTimer.stop();
    // The combo belongs to the mixin; take it out of its container before that goes.
    if (combo)
        combo->setParent(nullptr);
    delete comboContainer;
    delete sliderContainer;
}

bool AmbitusViewSchemaController::busy() const
{
    return input != nullptr && input->isBusy();
}

void AmbitusViewSchemaController::refresh()
{
    if (!combo)
        return;
    table = ambitusDataSchemaTable;
    fillSchemaCombo(false);
    if (currentAmbitusData.displayNoteLines) {
        if (combo->isVisible())
            sliderContainer->show();
    } else {
        sliderContainer->hide();
    }
    const QSignalBlocker block(transparencySlider);
    transparencySlider->setValue(Options::SkarnelOptions::getInstance().ambitusViewTransparency);
    transparencySlider->setToolTipText(transparencyText());
}

void AmbitusViewSchemaController::placeWidgets()
{
    if (!combo || comboContainer == nullptr || busy())
        return;
    const QPoint global = view->mapToGlobal(QPoint(0, 0), false);
    const int width = std::min(view->localRect().width(), 150);
    const int comboHeight = combo->sizeHint().height();
    comboContainer->setGeometry(global.x(), global.y(), width, comboHeight);
    sliderContainer->setGeometry(global.x(), global.y() + comboHeight, width, transparencySlider->sizeHint().height());
}

void AmbitusViewSchemaController::showWidgets()
{
    if (busy())
        return;
    placeWidgets();
    const bool comboWasVisible = comboContainer->isVisible();
    bool shown = false;
    if (!comboWasVisible) {
        comboContainer->show();
        comboContainer->raise();
        shown = true;
    }
    if (currentAmbitusData.displayNoteLines && !sliderContainer->isVisible()) {
        sliderContainer->show();
        sliderContainer->raise();
        shown = true;
    }
    if (!shown) {
        hideTimer.stop();
        return;
    }
    // Modeless tool windows stay above the floating controls.
    ModelessDialog::raiseAll();
    hideTimer.stop();
}

void AmbitusViewSchemaController::hideWidgets()
{
    comboContainer->hide();
    sliderContainer->hide();
}

void AmbitusViewSchemaController::hideAll()
{
    pollTimer.stop();
    hideTimer.stop();
    hideWidgets();
}

void AmbitusViewSchemaController::startPollTimer()
{
    pollTimer.start(pollIntervalMs);
}

void AmbitusViewSchemaController::stopHideTimer()
{
    hideTimer.stop();
}

bool AmbitusViewSchemaController::pointerInsidePane() const
{
    const QPoint local = view->mapFromGlobal(QCursor::pos());
    return view->localRect().contains(local);
}

void AmbitusViewSchemaController::onPollTimer()
{
    if (busy()) {
        hideAll();
        return;
    }
    if (pointerInsidePane())
        return;
    pollTimer.stop();
    hideTimer.start(hideDelayMs);
}

void AmbitusViewSchemaController::onHideTimer()
{
    if (busy()) {
        hideAll();
        return;
    }
    if (pointerInsidePane()) {
        hideTimer.start(hideDelayMs);
        return;
    }
    hideTimer.stop();
    hideWidgets();
}

QString AmbitusViewSchemaController::transparencyText(int value)
{
    return QCoreApplication::translate("AmbitusViewSchemaController", "Transparency: %1%")
        .arg(NoteMath::roundToInt(value * 100.0 / 255.0));
}

QString AmbitusViewSchemaController::transparencyText() const
{
    return transparencyText(transparencySlider->value());
}

void AmbitusViewSchemaController::onTransparencyChanged(int value)
{
    Options::SkarnelOptions::getInstance().ambitusViewTransparency = value;
    transparencySlider->setToolTip(transparencyText());
    transparencySlider->setToolTipText(transparencyText());
    if (!busy())
        view->requestUpdate();
}

void AmbitusViewSchemaController::applySchema(const Options::AmbitusData& record)
{
    (void)record;
    if (busy())
        return;
    view->requestUpdate();
    ambitusDataSchemaTable = table;
    const Options::AmbitusData* chosen = table.currentSchema;
    if (chosen != nullptr && chosen != &currentAmbitusData) {
        Options::AmbitusData& current = currentAmbitusData;
        current.ranges = chosen->ranges;
        current.category = chosen->category;
        current.description = chosen->description;
        current.categorySource = chosen->categorySource;
        current.descriptionSource = chosen->descriptionSource;
        current.rangeBorder = chosen->rangeBorder;
        current.readOnly = chosen->readOnly;
        current.isDefault = chosen->isDefault;
        current.isVisible = chosen->isVisible;
        current.displayVoiceRanges = chosen->displayVoiceRanges;
        current.displayNoteLines = chosen->displayNoteLines;
        current.showCentDistOnLabels = chosen->showCentDistOnLabels;
        current.repeatAllOctaves = chosen->repeatAllOctaves;
        current.displayMode = chosen->displayMode;
        current.centRadius = chosen->centRadius;
        current.numTracks = chosen->numTracks;
    }
    if (AppEngine* engine = AppEngine::getRegistered()) {
        CustomUIListener::notifyAll(engine->getCustomUIListeners());
        engine->requestUpdate(3, false);
    }
}

void AmbitusViewSchemaController::onSchemaItemAdded(int row, const std::string& name,
                                                    const Options::AmbitusData& record)
{
    (void)name;
    if (!record.description.empty() && combo)
        combo->setItemData(row, QString::fromStdString(record.description), descriptionRole);
}
