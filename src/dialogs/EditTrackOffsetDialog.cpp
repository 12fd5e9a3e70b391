#include "dialogs/EditTrackOffsetDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "core/LocaleNumbers.h"
#include "views/framework/CursorManager.h"
#include "widgets/IconTile.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/NumericItemDelegate.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>
#include <map>

namespace EditTrackOffsetDialogDetail {
QString tr(const char* text)
{
    return QCoreApplication::translate("EditTrackOffsetDialog", text);
}

EditTrackOffsetDialog* openDialog = nullptr;

constexpr double offsetLimit = 1e9;
} // namespace EditTrackOffsetDialogDetail

void EditTrackOffsetDialog::showInstance(int mask)
{
    using EditTrackOffsetDialogDetail::openDialog;
    if (openDialog != nullptr) {
        openDialog->show();
        if (openDialog->isMinimized())
            openDialog->showNormal();
        openDialog->activateWindow();
        openDialog->raise();
        return;
    }
    QWidget* mainWindow = nullptr;
    if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow())
        mainWindow = window->asWidget();
    auto* dialog = new EditTrackOffsetDialog(mainWindow, mask);
    dialog->show();
}

EditTrackOffsetDialog* EditTrackOffsetDialog::instance()
{
    return EditTrackOffsetDialogDetail::openDialog;
}

EditTrackOffsetDialog::EditTrackOffsetDialog(QWidget* parent, int mask)
    : ModelessDialog(parent)
{
    EditTrackOffsetDialogDetail::openDialog = this;
    if (AppEngine* engine = AppEngine::getRegistered())
        session = engine->getActiveFileSession();
    buildForm();
    wrapToolTipsRecursively(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags((windowFlags() | Qt::Tool) & ~Qt::WindowContextHelpButtonHint);
    setWindowIcon(IconTile::getInstance(2).getIcon(9));

    connect(model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) { itemChanged(item); });
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] { unitChanged(); });
    connect(m_amount, &NumericEditWidget::valueChanged, this, [this] { updateButtons(); });
    connect(m_distance, &NumericEditWidget::valueChanged, this, [this] { updateDistanceLabel(); });
    connect(m_earlierButton, &QPushButton::clicked, this,
            [this] { moveBy(-unitToFrames(m_amount->value(), currentUnit)); });
    connect(m_laterButton, &QPushButton::clicked, this, [this] { moveBy(unitToFrames(m_amount->value(), currentUnit)); });
    connect(m_distanceButton, &QPushButton::clicked, this, [this] { moveBy(-distanceToFrames(m_distance->value())); });
    connect(m_zeroButton, &QPushButton::clicked, this, [this] { startAtZero(); });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    updateDistanceLabel();
    rebuildStreamList();
    fillModel(mask & streamMask);
    updateVideoUnit();
    refresh();

    const bool restored = restoreWidgetGeometry(this);
    adjustSize();
    // Placed before it is shown: a window that moved after showing would take a click meant for
    // one of its buttons somewhere else.
    if (!restored)
        centerOnScreen(this);
}

EditTrackOffsetDialog::~EditTrackOffsetDialog()
{
    if (EditTrackOffsetDialogDetail::openDialog == this)
        EditTrackOffsetDialogDetail::openDialog = nullptr;
}

void EditTrackOffsetDialog::buildForm()
{
    using EditTrackOffsetDialogDetail::tr;
    setObjectName(QStringLiteral("EditTrackOffsetDialog"));
    setWindowTitle(tr("Adjust Track Offset"));
    resize(620, 460);
    setSizeGripEnabled(true);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };

    m_streamsCaption = named(new QLabel(tr("Check the streams to move. Everything else stays where it is. Click a "
                                           "Starts at value to type it."),
                                        this),
                             "m_streamsCaption");
    verticalLayout->addWidget(m_streamsCaption);

    m_streamList = named(new QTreeView(this), "m_streamList");
    m_streamList->setIndentation(14);
    m_streamList->setRootIsDecorated(false);
    m_streamList->setItemsExpandable(false);
    m_streamList->setExpandsOnDoubleClick(false);
    m_streamList->setUniformRowHeights(true);
    m_streamList->setAlternatingRowColors(true);
    m_streamList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_streamList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_streamList->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    model = new QStandardItemModel(this);
    m_streamList->setModel(model);
    delegate = new NumericItemDelegate(m_streamList);
    m_streamList->setItemDelegateForColumn(1, delegate);
    verticalLayout->addWidget(m_streamList);

    auto* placementButtonLayout = new QHBoxLayout();
    placementButtonLayout->setObjectName(QStringLiteral("placementButtonLayout"));
    m_zeroButton = named(new QPushButton(tr("Start Every Stream at Zero"), this), "m_zeroButton");
    m_zeroButton->setToolTip(tr("Put every stream's content at the start of the timeline, whatever the check boxes "
                                "say. Undoes all alignment, including the import's."));
    placementButtonLayout->addWidget(m_zeroButton);
    placementButtonLayout->addStretch();
    verticalLayout->addLayout(placementButtonLayout);

    m_byAmountBox = named(new QGroupBox(tr("Move By"), this), "m_byAmountBox");
    auto* amountLayout = new QHBoxLayout(m_byAmountBox);
    amountLayout->setObjectName(QStringLiteral("amountLayout"));
    m_amount = named(new NumericEditWidget(m_byAmountBox), "m_amount");
    m_amount->setToolTip(tr("How far to move the checked streams."));
    m_amount->setup(0, 3, false, 0.0, 10000000.0, 10.0, 1.0);
    m_unit = named(new QComboBox(m_byAmountBox), "m_unit");
    m_unit->setToolTip(tr("The unit the amount is given in. Changing it converts the amount rather than "
                          "reinterpreting it."));
    m_unit->addItem(tr("ms"), int(TrackOffsetMilliseconds));
    m_unit->addItem(tr("samples"), int(TrackOffsetSamples));
    m_earlierButton = named(new QPushButton(tr("Earlier"), m_byAmountBox), "m_earlierButton");
    m_earlierButton->setToolTip(tr("Move the checked streams earlier on the timeline."));
    m_laterButton = named(new QPushButton(tr("Later"), m_byAmountBox), "m_laterButton");
    m_laterButton->setToolTip(tr("Move the checked streams later on the timeline."));
    amountLayout->addWidget(m_amount);
    amountLayout->addWidget(m_unit);
    amountLayout->addStretch();
    amountLayout->addWidget(m_earlierButton);
    amountLayout->addWidget(m_laterButton);
    verticalLayout->addWidget(m_byAmountBox);

    m_byDistanceBox = named(new QGroupBox(tr("Microphone Distance"), this), "m_byDistanceBox");
    auto* distanceLayout = new QHBoxLayout(m_byDistanceBox);
    distanceLayout->setObjectName(QStringLiteral("distanceLayout"));
    m_distanceCaption = named(new QLabel(tr("Distance from the sound source:"), m_byDistanceBox), "m_distanceCaption");
    m_distance = named(new NumericEditWidget(m_byDistanceBox), "m_distance");
    m_distance->setToolTip(tr("How far the microphone stood from what it recorded."));
    m_distance->setup(13, 2, false, 0.0, 1000.0, 2.0, 0.1);
    m_distanceHint = named(new QLabel(m_byDistanceBox), "m_distanceHint");
    m_distanceButton = named(new QPushButton(tr("Move Earlier by This Delay"), m_byDistanceBox), "m_distanceButton");
    m_distanceButton->setToolTip(tr("Sound takes this long to travel that distance, so everything the microphone "
                                    "recorded is heard that much late. Moves the checked streams earlier by it."));
    distanceLayout->addWidget(m_distanceCaption);
    distanceLayout->addWidget(m_distance);
    distanceLayout->addWidget(m_distanceHint);
    distanceLayout->addStretch();
    distanceLayout->addWidget(m_distanceButton);
    verticalLayout->addWidget(m_byDistanceBox);

    m_hint = named(new QLabel(this), "m_hint");
    m_hint->setWordWrap(false);
    verticalLayout->addWidget(m_hint);

    auto* buttonLayout = new QHBoxLayout();
    buttonLayout->setObjectName(QStringLiteral("buttonLayout"));
    buttonLayout->addStretch();
    m_closeButton = named(new QPushButton(tr("Close"), this), "m_closeButton");
    m_closeButton->setDefault(true);
    buttonLayout->addWidget(m_closeButton);
    verticalLayout->addLayout(buttonLayout);
}

// ---------------------------------------------------------------- conversions

double EditTrackOffsetDialog::framesToUnit(int frames, int unit) const
{
    const int sr = session != nullptr && session->getFileManager() != nullptr ? session->getFileManager()->getSampleRate() : 0;
    if (sr <= 0)
        return 0.0;
    switch (unit) {
    case TrackOffsetMilliseconds:
        return frames * 1000.0 / sr;
    case TrackOffsetSamples:
        return frames;
    default: {
        const double fps = session->getImplementation()->getVideoFrameRate();
        return fps > 0.0 ? fps * frames / sr : 0.0;
    }
    }
}

int EditTrackOffsetDialog::unitToFrames(double value, int unit) const
{
    const int sr = session != nullptr && session->getFileManager() != nullptr ? session->getFileManager()->getSampleRate() : 0;
    if (sr <= 0)
        return 0;
    switch (unit) {
    case TrackOffsetMilliseconds:
        return static_cast<int>(std::lround(sr * (value / 1000.0)));
    case TrackOffsetSamples:
        return static_cast<int>(std::lround(value));
    default: {
        const double fps = session->getImplementation()->getVideoFrameRate();
        return fps > 0.0 ? static_cast<int>(std::lround(sr * (value / fps))) : 0;
    }
    }
}

int EditTrackOffsetDialog::distanceToFrames(double metres) const
{
    return unitToFrames(distanceDelayMs(metres), TrackOffsetMilliseconds);
}

// ---------------------------------------------------------------- list and table

void EditTrackOffsetDialog::rebuildStreamList()
{
    streams.clear();
    streamMask = 0;
    if (session == nullptr)
        return;
    streamMask = session->getAvailableTracks();
    for (int i = 0; i < session->getNumTracks(); ++i) {
        const int bit = 1 << i;
        if ((streamMask & bit) == 0)
            continue;
        TrackStreamEntry entry;
        entry.bit = bit;
        entry.name = session->getTrackName(i);
        streams.append(entry);
    }
    if ((streamMask & videoStreamBit) != 0) {
        TrackStreamEntry entry;
        entry.bit = videoStreamBit;
        entry.isVideo = true;
        entry.name = EditTrackOffsetDialogDetail::tr("Video");
        streams.append(entry);
    }
}

void EditTrackOffsetDialog::fillModel(int checked)
{
    using EditTrackOffsetDialogDetail::tr;
    const bool wasUpdating = updating;
    updating = true;
    model->clear();
    model->setColumnCount(2);
    model->setHorizontalHeaderLabels({tr("Name"), tr("Starts at")});
    QFont bold = m_streamList->font();
    bold.setWeight(QFont::Bold);
    for (const bool videoPass : {false, true}) {
        QStandardItem* group = nullptr;
        for (TrackStreamEntry& entry : streams) {
            if (entry.isVideo != videoPass)
                continue;
            if (group == nullptr) {
                group = new QStandardItem(videoPass ? tr("Video") : tr("Audio"));
                group->setEditable(false);
                group->setSelectable(false);
                group->setFont(bold);
                model->appendRow(group);
                m_streamList->setFirstColumnSpanned(group->row(), QModelIndex(), true);
            }
            entry.nameItem = new QStandardItem(entry.name);
            entry.nameItem->setEditable(false);
            entry.nameItem->setCheckable(true);
            entry.nameItem->setCheckState((checked & entry.bit) != 0 ? Qt::Checked : Qt::Unchecked);
            entry.offsetItem = new QStandardItem();
            entry.offsetItem->setEditable(true);
            entry.offsetItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            entry.offsetItem->setToolTip(
                richTextToolTip(tr("Where this stream's content begins on the timeline, in the Move By unit. "
                                   "Positive: behind a gap or silence; negative: its head is clipped at the start. "
                                   "Click to type a value.")));
            group->appendRow({entry.nameItem, entry.offsetItem});
        }
    }
    m_streamList->expandAll();
    QHeaderView* header = m_streamList->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    updating = wasUpdating;
}

void EditTrackOffsetDialog::updateVideoUnit()
{
    const bool offered = session != nullptr && session->hasVideo() &&
                         session->getImplementation()->getVideoFrameRate() > 0.0;
    const int at = m_unit->findData(int(TrackOffsetVideoFrames));
    if (offered && at < 0)
        m_unit->addItem(EditTrackOffsetDialogDetail::tr("video frames"), int(TrackOffsetVideoFrames));
    else if (!offered && at >= 0)
        m_unit->removeItem(at);
}

void EditTrackOffsetDialog::refresh()
{
    updating = true;
    const QLocale locale = systemLocaleNoGroupSeparator();
    const int decimals = currentUnit == TrackOffsetSamples ? 0 : 3;
    for (const TrackStreamEntry& entry : streams) {
        if (entry.offsetItem == nullptr)
            continue;
        const int frames = session != nullptr ? session->getTrackOffset(entry.bit) : 0;
        const double value = framesToUnit(frames, currentUnit);
        const QString sign = frames > 0 ? QStringLiteral("+") : frames < 0 ? QStringLiteral("-") : QString();
        entry.offsetItem->setText(QStringLiteral("%1%2 %3")
                                      .arg(sign, locale.toString(std::fabs(value), 'f', decimals), m_unit->currentText()));
        entry.offsetItem->setData(value, NumericItemDelegate::valueRole);
        entry.offsetItem->setData(-EditTrackOffsetDialogDetail::offsetLimit, NumericItemDelegate::minimumRole);
        entry.offsetItem->setData(EditTrackOffsetDialogDetail::offsetLimit, NumericItemDelegate::maximumRole);
        entry.offsetItem->setData(1.0, NumericItemDelegate::stepRole);
        entry.offsetItem->setData(decimals, NumericItemDelegate::decimalsRole);
        entry.offsetItem->setData(currentUnit == TrackOffsetMilliseconds ? 5 : 0, NumericItemDelegate::unitRole);
        entry.offsetItem->setData(false, NumericItemDelegate::logSliderRole);
        entry.offsetItem->setData(session == nullptr, NumericItemDelegate::readOnlyRole);
    }
    updating = false;
    updateButtons();
}

int EditTrackOffsetDialog::checkedStreams() const
{
    int checked = 0;
    for (const TrackStreamEntry& entry : streams)
        if (entry.nameItem != nullptr && entry.nameItem->checkState() == Qt::Checked)
            checked |= entry.bit;
    return checked;
}

void EditTrackOffsetDialog::updateButtons()
{
    using EditTrackOffsetDialogDetail::tr;
    const int checked = checkedStreams();
    const bool movable = session != nullptr && checked != 0 && checked != streamMask;
    m_earlierButton->setEnabled(movable && unitToFrames(m_amount->value(), currentUnit) != 0);
    m_laterButton->setEnabled(m_earlierButton->isEnabled());
    m_distanceButton->setEnabled(movable && distanceToFrames(m_distance->value()) != 0);
    bool anyOffset = false;
    if (session != nullptr)
        for (const TrackStreamEntry& entry : streams)
            anyOffset = anyOffset || session->getTrackOffset(entry.bit) != 0;
    m_zeroButton->setEnabled(anyOffset);
    if (session == nullptr)
        m_hint->setText(tr("No file is open."));
    else if (checked == 0)
        m_hint->setText(tr("Check at least one stream to move."));
    else if (checked == streamMask)
        m_hint->setText(tr("Every stream is checked, so there is nothing left for them to move against."));
    else
        m_hint->clear();
}

void EditTrackOffsetDialog::updateDistanceLabel()
{
    m_distanceHint->setText(EditTrackOffsetDialogDetail::tr("= %1 ms").arg(
        systemLocaleNoGroupSeparator().toString(distanceDelayMs(m_distance->value()), 'f', 1)));
    updateButtons();
}

// ---------------------------------------------------------------- actions

void EditTrackOffsetDialog::showFailure()
{
    m_hint->setText(EditTrackOffsetDialogDetail::tr("Could not adjust the offset. See the log for details."));
}

void EditTrackOffsetDialog::moveBy(int delta)
{
    if (session == nullptr || delta == 0)
        return;
    const bool ok = session->moveTracks(checkedStreams(), delta);
    refresh();
    if (!ok)
        showFailure();
}

void EditTrackOffsetDialog::startAtZero()
{
    if (session == nullptr)
        return;
    delegate->commitAndCloseEditor();
    const bool ok = session->resetTrackOffsets();
    refresh();
    if (!ok)
        showFailure();
}

void EditTrackOffsetDialog::itemChanged(QStandardItem* item)
{
    if (updating || item == nullptr)
        return;
    if (item->column() == 0) {
        updateButtons();
        return;
    }
    if (item->column() != 1 || session == nullptr)
        return;
    const TrackStreamEntry* changed = nullptr;
    for (const TrackStreamEntry& entry : streams)
        if (entry.offsetItem == item)
            changed = &entry;
    if (changed == nullptr)
        return;
    const int frames = unitToFrames(item->data(NumericItemDelegate::valueRole).toDouble(), currentUnit);
    if (frames == session->getTrackOffset(changed->bit)) {
        refresh();
        return;
    }
    const bool ok = session->setTrackOffsets(std::map<int, int>{{changed->bit, frames}});
    refresh();
    if (!ok)
        showFailure();
}

void EditTrackOffsetDialog::unitChanged()
{
    const int frames = unitToFrames(m_amount->value(), currentUnit);
    const QVariant data = m_unit->currentData();
    currentUnit = data.isValid() ? data.toInt() : TrackOffsetMilliseconds;
    m_amount->spinBox()->setDecimals(currentUnit == TrackOffsetMilliseconds ? 3 : 0);
    m_amount->setValue(framesToUnit(frames, currentUnit));
    delegate->commitAndCloseEditor();
    refresh();
}

// ---------------------------------------------------------------- engine notices

void EditTrackOffsetDialog::takeSession(FileSession* next, int checked)
{
    session = next;
    rebuildStreamList();
    fillModel(checked & streamMask);
    updateVideoUnit();
    refresh();
}

void EditTrackOffsetDialog::onCurrentFileSessionChanged(FileSession* next)
{
    if (next == session)
        return;
    // A document that becomes current starts with its primary track checked.
    takeSession(next, 1);
}

void EditTrackOffsetDialog::onFileSessionClosing(FileSession* closing)
{
    if (closing != session)
        return;
    takeSession(nullptr, 0);
}

void EditTrackOffsetDialog::onFileDataModified(FileSession* modified)
{
    if (modified != session)
        return;
    if (session->getAvailableTracks() != streamMask) {
        // A track came or went: the streams that remain keep their check marks.
        const int checked = checkedStreams();
        rebuildStreamList();
        fillModel(checked & streamMask);
        updateVideoUnit();
    }
    refresh();
}

void EditTrackOffsetDialog::done(int result)
{
    saveWidgetGeometry(this);
    ModelessDialog::done(result);
}

void EditTrackOffsetDialog::enterEvent(QEnterEvent* event)
{
    CursorManager::setCursor(0);
    ModelessDialog::enterEvent(event);
}
