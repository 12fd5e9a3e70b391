#include "dialogs/customize/CustomizeToolbarsDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/CommandIds.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToolbarTable.h"
#include "core/Logger.h"
#include "dialogs/customize/CustomDelegate.h"
#include "dialogs/customize/CustomizeToolbarsDialogForm.h"
#include "dialogs/customize/ToolbarEditorHost.h"
#include "dialogs/customize/ToolbarIconSizeNames.h"
#include "widgets/CustomListWidget.h"
#include "widgets/EditDelays.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/WidgetHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace CustomizeToolbarsDialogDetail {

// The toolbar controls, in the order the available list offers them.
constexpr const char* controlNames[] = {"IDC_INPUTVOLUME", "IDC_MASTERVOLUME", "IDC_DYNRANGETOP", "IDC_OUTPUTZOOM",
                                        "IDC_NUMSLIDERS",  "IDC_NOTE_MIN",     "IDC_NOTE_MAX",    "IDC_SCALE_MIN",
                                        "IDC_SCALE_MAX",   "IDC_PLAYBACK_SPEED", "ID_TOOLS_SELECTPROFILE"};

// The commands offered after them; a category heading goes in front of a command whose id is the
// heading's key.
constexpr const char* commandNames[] = {
    "ID_TOOLS_REWIND_TO_START", "ID_TOOLS_PLAY", "ID_TOOLS_STOPANALYZER", "ID_TOOLS_STARTANALYZER",
    "ID_TOOLS_FORWARD_TO_END", "ID_TOOLS_LOOPSELECTION",
    "ID_TOOLBAR_ANALYZER_SPECTROGRAM", "ID_TOOLBAR_ANALYZER_SPECTRUM", "ID_TOOLBAR_SCALELINEAR",
    "ID_TOOLBAR_SCALELOG", "ID_SCALEVERTICAL_SPECTRUM", "ID_SCALEHORIZONTAL_SPECTRUM", "ID_TOOLBAR_DRAWTEMPERED",
    "ID_TOOLS_OPTIONS",
    "ID_FILE_NEW", "ID_FILE_OPEN", "ID_FILE_SAVE", "ID_FILE_SAVEALL",
    "ID_EDIT_UNDO", "ID_EDIT_REDO", "ID_EDIT_CUT", "ID_EDIT_COPY", "ID_EDIT_PASTE", "ID_EDIT_CLEAR",
    "ID_EDIT_DRAGSELECTS", "ID_EDIT_GENERATESOUND",
    "ID_TOOLS_ZOOMIN", "ID_TOOLS_ZOOMOUT", "ID_TOOLS_ZOOMTOSELECTION", "ID_VIEW_ZOOMOUTFULLY",
    "ID_FREQSCALE_DELETEALLRULERS",
    "ID_TOOLS_STARTTONEGENERATOR", "ID_TOOLS_STOPTONEGENERATOR", "ID_TOOLBAR_FIXSLIDERSONSCREEN",
    "ID_USE_TRANSCRIBE_TOOL", "IDC_NUMSLIDERS", "ID_TOOLBAR_SHOW_NOTENAME", "ID_TOOLBAR_SHOW_FREQUENCY",
    "ID_USESHARPACCIDENTAL", "ID_TOOLBAR_DRAW_TRANSPARENT", "ID_TOOLBAR_SNAPTOTEMPERED"};

struct Category
{
    int key;
    const char* text;
};
// Keyed by the first command id of each category (texts in the context "CustomizeToolbarsDialog").
constexpr Category categories[] = {
    {0, QT_TRANSLATE_NOOP("CustomizeToolbarsDialog", "File")},
    {17, QT_TRANSLATE_NOOP("CustomizeToolbarsDialog", "Edit")},
    {40, QT_TRANSLATE_NOOP("CustomizeToolbarsDialog", "View")},
    {82, QT_TRANSLATE_NOOP("CustomizeToolbarsDialog", "Filters / Rulers")},
    {84, QT_TRANSLATE_NOOP("CustomizeToolbarsDialog", "Markers")},
    {106, QT_TRANSLATE_NOOP("CustomizeToolbarsDialog", "Sliders")},
    {122, QT_TRANSLATE_NOOP("CustomizeToolbarsDialog", "Transport")},
    {133, QT_TRANSLATE_NOOP("CustomizeToolbarsDialog", "Tools")},
    {134, QT_TRANSLATE_NOOP("CustomizeToolbarsDialog", "Window")},
    {175, QT_TRANSLATE_NOOP("CustomizeToolbarsDialog", "Display")},
    {226, QT_TRANSLATE_NOOP("CustomizeToolbarsDialog", "Vowel Chart")},
};

constexpr int deleteIconCommand = 22; // ID_EDIT_CLEAR

Options::SkarnelOptions& options()
{
    AppEngine* engine = AppEngine::getRegistered();
    return engine != nullptr ? engine->getOptions() : Options::SkarnelOptions::getInstance();
}

QString plainActionText(const QAction* action)
{
    QString text = action->text();
    text.remove(QLatin1Char('&'));
    text.remove(QLatin1Char('.'));
    return text;
}

} // namespace CustomizeToolbarsDialogDetail

namespace TbDialog = CustomizeToolbarsDialogDetail;

CustomizeToolbarsDialog::CustomizeToolbarsDialog(ToolbarEditorHost& host, QWidget* parent)
    : QDialog(parent)
    , SchemaEditorBase(toolbarSchemaTable)
    , m_ui(std::make_unique<Ui::CustomizeToolbarsDialog>())
    , m_host(host)
{
    m_ui->setupUi(this);
    wrapToolTipsRecursively(this);

    if (QAction* clear = m_host.actionForCommand(TbDialog::deleteIconCommand))
        m_ui->m_deleteButton->setIcon(clear->icon());
    m_ui->m_numberOfRows->setupInt(1, 8, 2, 0);

    for (const char* name : TbDialog::controlNames)
        m_toolbarControls.push_back(commandIdFromName(name));
    m_toolbarControls.push_back(CommandIds::separator);
    m_toolbarControls.push_back(CommandIds::spacer);
    for (const char* name : TbDialog::commandNames)
        m_toolbarCommands.push_back(commandIdFromName(name));
    m_allowedIds.insert(m_toolbarControls.begin(), m_toolbarControls.end());
    m_allowedIds.insert(m_toolbarCommands.begin(), m_toolbarCommands.end());

    combo = m_ui->schemeListCombo;
    saveButton = m_ui->renameCopyButton;
    deleteButton = m_ui->deleteButton;
    readOnlyCheckBox = m_ui->isReadOnlyCheckBox;
    fillSchemaCombo(true);

    fillAvailableElements();
    loadToolbarOptions();
    adjustSize();
    m_applyTimer.setInterval(EditDelays::scaled(500));
    m_applyTimer.setSingleShot(true);

    connect(m_ui->schemeListCombo, &QComboBox::currentIndexChanged, this, [this] { onSchemaSelected(false); });
    connect(m_ui->renameCopyButton, &QPushButton::clicked, this, [this] { renameOrCopySchema(); });
    connect(m_ui->deleteButton, &QPushButton::clicked, this, [this] { deleteSchemaWithConfirm(); });
    connect(m_ui->isReadOnlyCheckBox, &QCheckBox::toggled, this, [this] { toggleReadOnly(); });
    connect(&m_applyTimer, &QTimer::timeout, this, &CustomizeToolbarsDialog::applyCurrentToolbar);
    connect(m_ui->m_addCommand, &QToolButton::clicked, this, &CustomizeToolbarsDialog::addSelectedElement);
    connect(m_ui->m_upButton, &QToolButton::clicked, this, &CustomizeToolbarsDialog::moveItemUp);
    connect(m_ui->m_downButton, &QToolButton::clicked, this, &CustomizeToolbarsDialog::moveItemDown);
    connect(m_ui->m_deleteButton, &QToolButton::clicked, this, &CustomizeToolbarsDialog::deleteCurrentItem);
    connect(m_ui->m_numberOfRows, &NumericEditWidget::valueChanged, this,
            &CustomizeToolbarsDialog::onNumberOfRowsChanged);
    connect(m_ui->m_currentCommands, &CustomListWidget::handledDropEvent, this,
            &CustomizeToolbarsDialog::restartApplyTimer);
    connect(m_ui->m_floatableCheckbox, &QCheckBox::toggled, this, &CustomizeToolbarsDialog::onToolbarOptionsChanged);
    connect(m_ui->m_iconSizeCombo, &QComboBox::currentIndexChanged, this,
            &CustomizeToolbarsDialog::onToolbarOptionsChanged);
}

CustomizeToolbarsDialog::~CustomizeToolbarsDialog() = default;

void CustomizeToolbarsDialog::done(int result)
{
    // An edit made just before closing still reaches the profile and the toolbars.
    if (m_applyTimer.isActive()) {
        m_applyTimer.stop();
        applyCurrentToolbar();
    }
    QDialog::done(result);
}

// ---- list operations ----

void CustomizeToolbarsDialog::addHeaderItem(QListWidget* list, const QString& text, bool selectable)
{
    auto* item = new QListWidgetItem(text, list, headingId);
    item->setData(Qt::UserRole, headingId);
    if (!selectable)
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
}

void CustomizeToolbarsDialog::addElementItem(QListWidget* list, const QIcon& icon, const QString& text, int id, int row,
                                             bool select)
{
    auto* item = new QListWidgetItem(icon, text);
    item->setData(Qt::UserRole, id);
    item->setFlags(item->flags() | Qt::ItemIsDragEnabled);
    if (row < 0)
        list->addItem(item);
    else
        list->insertItem(row, item);
    if (select)
        list->setCurrentItem(item);
}

QListWidgetItem* CustomizeToolbarsDialog::findElementItem(CustomListWidget* list, int id, bool select)
{
    return list->findElementItem(id, select);
}

QString CustomizeToolbarsDialog::rowHeaderText(int index)
{
    return tr("Row %1").arg(index + 1);
}

void CustomizeToolbarsDialog::renumberRowHeaders()
{
    QListWidget* list = m_ui->m_currentCommands;
    int index = 0;
    for (int row = 0; row < list->count(); ++row)
        if (CustomListWidget::elementId(list->item(row)) == headingId)
            list->item(row)->setText(rowHeaderText(index++));
}

bool CustomizeToolbarsDialog::elementLook(int id, QString& text, QIcon& icon) const
{
    if (m_host.createToolbarItem(id, text, icon))
        return true;
    if (QAction* action = m_host.actionForCommand(id)) {
        text = TbDialog::plainActionText(action);
        icon = action->icon();
        return true;
    }
    return false;
}

void CustomizeToolbarsDialog::fillAvailableElements()
{
    CustomListWidget* available = m_ui->m_availableCommands;
    addHeaderItem(available, tr("Toolbar Controls"), false);
    for (int id : m_toolbarControls) {
        QString text;
        QIcon icon;
        if (m_host.createToolbarItem(id, text, icon))
            addElementItem(available, icon, text, id, -1, false);
    }
    std::set<int> seen;
    for (int id : m_toolbarCommands) {
        if (!seen.insert(id).second)
            logDebug(std::to_string(id) + " duplicate");
        if (id == CommandIds::noCommand)
            continue;
        for (const TbDialog::Category& category : TbDialog::categories)
            if (category.key == id)
                addHeaderItem(available, tr(category.text), false);
        if (QAction* action = m_host.actionForCommand(id))
            addElementItem(available, action->icon(), TbDialog::plainActionText(action), id, -1, false);
    }

    CustomListWidget* current = m_ui->m_currentCommands;
    available->setItemDelegate(new CustomDelegate(available));
    current->setItemDelegate(new CustomDelegate(current));
    current->m_sourceList = available;
    current->setCurrentRow(0);

    available->setSelectionMode(QAbstractItemView::SingleSelection);
    available->setDragEnabled(true);
    available->setDragDropMode(QAbstractItemView::DragOnly);
    available->setDropIndicatorShown(true);
    current->setSelectionMode(QAbstractItemView::SingleSelection);
    current->setDragEnabled(true);
    current->setDragDropMode(QAbstractItemView::DragDrop);
    current->setDefaultDropAction(Qt::MoveAction);
    current->setDropIndicatorShown(true);
}

// ---- showing and publishing a profile ----

void CustomizeToolbarsDialog::applySchema(const ToolbarSchema& schema)
{
    CustomListWidget* list = m_ui->m_currentCommands;
    const QSignalBlocker blocker(list);
    const int remembered = CustomListWidget::elementId(list->currentItem());

    list->clear();
    const std::vector<ToolbarTable::Row>& rows = schema.table.rows;
    for (size_t r = 0; r < rows.size(); ++r) {
        addHeaderItem(list, rowHeaderText(int(r)), true);
        bool lastWasSeparator = false;
        for (const ToolbarElement& element : rows[r]) {
            const int id = element.commandId;
            if (m_allowedIds.count(id) == 0)
                continue;
            const bool separator = id == CommandIds::separator;
            if (separator && lastWasSeparator)
                continue;
            QString text;
            QIcon icon;
            if (!elementLook(id, text, icon))
                continue;
            addElementItem(list, icon, text, id, -1, false);
            lastWasSeparator = separator;
        }
    }
    m_ui->m_numberOfRows->setValue(double(rows.size()));
    if (remembered >= 0 && remembered != headingId)
        list->findElementItem(remembered, true);
    if (!m_applying)
        publish();
}

void CustomizeToolbarsDialog::publish()
{
    toolbarSchemaTable = table;
    // The toolbars are built from the live layout, which follows the current profile.
    if (const ToolbarSchema* current = toolbarSchemaTable.currentSchema)
        ToolbarTable::getInstance() = current->table;
    m_host.createToolBars();
}

void CustomizeToolbarsDialog::applyCurrentToolbar()
{
    m_applying = true;
    std::vector<ToolbarTable::Row> rows(1);
    bool firstHeading = true;
    QListWidget* list = m_ui->m_currentCommands;
    for (int row = 0; row < list->count(); ++row) {
        const int id = CustomListWidget::elementId(list->item(row));
        std::string step = std::to_string(row) + " ";
        if (id == headingId) {
            if (!firstHeading)
                rows.emplace_back();
            firstHeading = false;
            step += "category Row " + std::to_string(rows.size() - 1);
        } else {
            rows.back().emplace_back(id);
            step += id == CommandIds::separator ? std::string("separator")
                    : id == CommandIds::spacer  ? std::string("spacer")
                                                : commandIdName(id);
        }
        logDebug(step);
    }
    if (table.currentSchema != nullptr) {
        // A copy of the current profile keeps what its file held beyond the rows.
        ToolbarSchema edited = *table.currentSchema;
        edited.table.rows = rows;
        edited.readOnly = false;
        edited.isDefault = false;
        if (table.updateCurrentSchema(edited))
            fillSchemaCombo(true);
    }
    publish();
    m_applying = false;
}

// ---- editing ----

void CustomizeToolbarsDialog::addSelectedElement()
{
    CustomListWidget* available = m_ui->m_availableCommands;
    CustomListWidget* current = m_ui->m_currentCommands;
    QListWidgetItem* chosen = available->currentItem();
    const int id = CustomListWidget::elementId(chosen);
    if (id < 0 || id == headingId)
        return;
    if (current->findElementItem(id, true) == nullptr) {
        const int row = std::max(1, current->currentRow() + 1);
        addElementItem(current, chosen->icon(), chosen->text(), id, row, true);
    }
    for (int row = available->currentRow() + 1; row < available->count(); ++row)
        if (CustomListWidget::elementId(available->item(row)) != headingId) {
            available->setCurrentRow(row);
            break;
        }
    restartApplyTimer();
}

void CustomizeToolbarsDialog::moveItemUp()
{
    QListWidget* list = m_ui->m_currentCommands;
    const int r = list->currentRow();
    if (r >= 2 && r < list->count()) {
        QListWidgetItem* item = list->takeItem(r);
        list->insertItem(r - 1, item);
        list->setCurrentItem(item);
    }
    renumberRowHeaders();
    restartApplyTimer();
}

void CustomizeToolbarsDialog::moveItemDown()
{
    QListWidget* list = m_ui->m_currentCommands;
    const int r = list->currentRow();
    if (r >= 1 && r + 1 < list->count()) {
        QListWidgetItem* item = list->takeItem(r);
        list->insertItem(r + 1, item);
        list->setCurrentItem(item);
    }
    renumberRowHeaders();
    restartApplyTimer();
}

void CustomizeToolbarsDialog::deleteCurrentItem()
{
    QListWidget* list = m_ui->m_currentCommands;
    const int id = CustomListWidget::elementId(list->currentItem());
    if (id < 0 || id == headingId)
        return;
    delete list->takeItem(list->currentRow());
    restartApplyTimer();
}

void CustomizeToolbarsDialog::onNumberOfRowsChanged()
{
    QListWidget* list = m_ui->m_currentCommands;
    const int wanted = int(m_ui->m_numberOfRows->value());
    int headings = 0;
    for (int row = 0; row < list->count(); ++row)
        headings += CustomListWidget::elementId(list->item(row)) == headingId ? 1 : 0;
    for (; headings < wanted; ++headings)
        addHeaderItem(list, rowHeaderText(headings), true);
    for (int row = list->count() - 1; headings > wanted && row >= 0; --row)
        if (CustomListWidget::elementId(list->item(row)) == headingId) {
            delete list->takeItem(row);
            --headings;
        }
}

// ---- toolbar options ----

void CustomizeToolbarsDialog::loadToolbarOptions()
{
    const Options::SkarnelOptions& current = TbDialog::options();
    m_ui->m_floatableCheckbox->setChecked(current.toolbarsFloatable);
    m_ui->m_iconSizeCombo->addItems(toolbarIconSizeNames());
    m_ui->m_iconSizeCombo->setCurrentIndex(current.toolbarIconSize);
}

void CustomizeToolbarsDialog::onToolbarOptionsChanged()
{
    Options::SkarnelOptions& current = TbDialog::options();
    current.toolbarsFloatable = m_ui->m_floatableCheckbox->isChecked();
    current.toolbarIconSize = m_ui->m_iconSizeCombo->currentIndex();
    current.notifyOptionsChanged(nullptr);
    m_host.createToolBars();
}
