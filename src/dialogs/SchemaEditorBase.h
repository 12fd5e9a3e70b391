#pragma once
// SchemaEditorBase: the editor mixin of every page or dialog that lets the user pick, save, copy,
// rename, delete or protect the schemas of one schema table (analysis presets, colour maps,
// voice-range charts, font-and-colour, hotkey and toolbar schemes, tone-generator and settings
// profiles). It is a second base of its host, next to the host's Qt base.
//
// The mixin owns a working copy of the table, fills a combo box with the table's entries (by
// category for categorised tables, by display name for flat ones), keeps the combo's current row
// and the table's current entry in step, enables and checks the host's buttons and actions, and
// carries out the editing commands with their dialogs (SaveSchemaDialog, a deletion question).
// All edits stay in the working copy; the host assigns it back to the process-wide table when the
// user accepts.
//
// What the host does:
//   - after building its form: point `combo` at its own combo box (until then the mixin's own
//     `ownedCombo` serves, for FontStyleComboBox lists), set the control pointers and flags it
//     needs, then call fillSchemaCombo;
//   - connect its combo's selection to onSchemaSelected (force false; true for an explicit
//     activation), its save or "Rename / Copy" button to renameOrCopySchema (or a "Save" action to
//     saveSchemaAs), its delete button to deleteSchemaWithConfirm and its read-only box or
//     checkable action to toggleReadOnly;
//   - implement applySchema (show the record) and onSchemaChanged (mark the page modified); report
//     edits of the applied settings with table.updateCurrentSchema and refill the combo when that
//     forked a copy.
//
// Combo rows: a placeholder row (placeholderText), category header rows (italic; role
// headerRole) and entry rows (role nameRole = stored name; bold when read-only). Placeholder rows,
// and header rows unless headersSelectable, carry notChoosableRole = true: choosing one moves the
// selection to the next choosable row. rowNames holds one text per row: the placeholder, the
// category key, or the stored name.
//
// Dialogs open over the window of the combo box (the host), or the active window while the combo
// has no parent.
//
// Threads: GUI thread only. The combo's signals are blocked while rows are inserted and while the
// selection is set by code, so filling never re-enters onSchemaSelected.
#include "dialogs/SaveSchemaDialog.h"
#include "widgets/FontStyleComboBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

template <class T, class Combo, class Table>
class SchemaEditorBase
{
public:
    /// The row is no schema (placeholder or header): it cannot be chosen.
    static constexpr int notChoosableRole = Qt::UserRole + 100;
    /// The row is a category header.
    static constexpr int headerRole = Qt::UserRole + 103;
    /// The entry's stored name (QString).
    static constexpr int nameRole = Qt::UserRole + 106;
    /// Record types of categorised tables carry a description and a category that the save and
    /// rename dialogs show and store.
    static constexpr bool hasDetails = Table::categorized;

    /// Copies the process-wide table; for FontStyleComboBox lists creates the owned combo and lists
    /// into it until the host sets its own.
    explicit SchemaEditorBase(const Table& globalTable) : table(globalTable)
    {
        if constexpr (std::is_same_v<Combo, FontStyleComboBox>) {
            ownedCombo = std::make_unique<Combo>();
            combo = ownedCombo.get();
        }
    }
    SchemaEditorBase(const SchemaEditorBase&) = delete;
    SchemaEditorBase& operator=(const SchemaEditorBase&) = delete;

    /// Rebuilds the combo from the working copy and selects the current entry's row; with `apply`
    /// then takes that selection (onSchemaSelected with force).
    virtual void fillSchemaCombo(bool apply);
    /// After a selection was applied or the protection changed: the host marks itself modified.
    virtual void onSchemaChanged() = 0;
    /// The host copies the record into its working settings and refreshes its controls.
    virtual void applySchema(const T& record) = 0;
    /// The combo has no current row.
    virtual void onNoSchemaSelected() {}
    /// The text of an entry row: indented under its header in categorised lists.
    virtual std::string schemaItemText(const std::string& displayName, const T& record)
    {
        (void)record;
        return Table::categorized ? "  " + displayName : displayName;
    }
    /// Lets the host decorate a new entry row.
    virtual void onSchemaItemAdded(int row, const std::string& name, const T& record)
    {
        (void)row;
        (void)name;
        (void)record;
    }

    /// Takes the combo's current row (the next choosable one for a header or placeholder row) as
    /// the table's current entry, updates the controls and applies the entry when it changed, when
    /// `force` is set, or when forceApply is pending.
    void onSchemaSelected(bool force);
    /// Enables the save controls by `hasSelection`, the delete controls by `canModify`; enables
    /// the read-only controls by `canChangeProtection` and checks them by `isProtected` (their
    /// signals blocked).
    void updateSchemaControls(bool hasSelection, bool canModify, bool canChangeProtection, bool isProtected);
    /// Asks for a name (and description and category) and stores `settings` as a schema: in place
    /// of the current entry when the user keeps its name and "overwrite existing", else as a new
    /// entry. Answers the "set as new Vowel Chart Profile" box when offered and stored, else false.
    bool saveSchemaAs(const T& settings, bool offerVowelChartProfile, const QString& caption);
    /// Renames or copies the current entry under a name the user gives; a read-only or built-in
    /// entry can only be copied.
    void renameOrCopySchema();
    /// Asks, then deletes the current entry unless it is read-only, built-in or the last one.
    void deleteSchemaWithConfirm();
    /// Applies the read-only box (or checkable action) to the current entry; a built-in entry
    /// stays read-only.
    void toggleReadOnly();
    /// After a change of the interface language: the working copy gets its new display names and
    /// texts and the combo is refilled without applying (nothing once the combo is gone).
    void retranslateSchemaList()
    {
        if (!combo)
            return;
        table.retranslateNames();
        fillSchemaCombo(false);
    }

    // ---- data ----
    /// The working copy of the table.
    Table table;
    /// When not empty, the combo's first row shows it (a row that cannot be chosen).
    QString placeholderText;
    /// The mixin's own combo (FontStyleComboBox lists only), without parent.
    std::unique_ptr<Combo> ownedCombo;
    /// The combo in use: the host's, or ownedCombo. Every use tolerates a destroyed combo.
    QPointer<Combo> combo;
    /// One text per combo row: placeholder, category key or stored name.
    std::vector<std::string> rowNames;
    /// The header texts in the order they were added (the save dialog offers them as categories).
    QStringList categoryLabels;
    // The host's controls; not owned, null when the host has none.
    QWidget* deleteButton = nullptr;
    QWidget* saveButton = nullptr;
    QAbstractButton* readOnlyCheckBox = nullptr;
    QAction* deleteAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* readOnlyAction = nullptr;
    /// A second combo that receives one item per category header; not owned.
    QComboBox* categoryCombo = nullptr;
    /// Header rows can be chosen (the host handles them).
    bool headersSelectable = false;
    /// Categorised lists show hidden entries and categories too.
    bool showHidden = true;
    /// The next selection is applied even when the current entry did not change.
    bool forceApply = true;

protected:
    // Hosts are destroyed as themselves, never through this base.
    ~SchemaEditorBase() = default;

    /// The window dialogs open over.
    QWidget* dialogParent() const
    {
        if (combo && combo->parentWidget() != nullptr)
            return combo->window();
        return QApplication::activeWindow();
    }

    /// The record's shown and stored description and category (tables with details only).
    static void setDetails(T& record, const QString& description, const QString& category)
    {
        if constexpr (hasDetails) {
            record.description = description.toStdString();
            record.descriptionSource = record.description;
            record.category = category.toStdString();
            record.categorySource = record.category;
        } else {
            (void)record;
            (void)description;
            (void)category;
        }
    }

private:
    /// What a fill remembers while it adds rows.
    struct FillState
    {
        int rowToSelect = 0;
        std::string firstReadOnly;
        bool haveReadOnly = false;
    };

    std::string displayNameOf(const std::string& name) const
    {
        const auto found = table.displayNames.find(name);
        return found != table.displayNames.end() ? found->second : name;
    }
    bool isHidden(const std::string& name) const { return table.hiddenNames.count(name) != 0; }
    /// `names` (in table order) sorted by display name, byte-wise; equal display names stay in order.
    void sortByDisplayName(std::vector<std::string>& names) const
    {
        std::stable_sort(names.begin(), names.end(), [this](const std::string& a, const std::string& b) {
            return displayNameOf(a) < displayNameOf(b);
        });
    }
    void fillCategorized(FillState& state);
    void fillFlat(FillState& state);
    void addCategory(const std::string& key, const std::vector<std::string>& names, FillState& state);
    void addEntry(const std::string& name, const T& record, FillState& state);
};

#include "dialogs/SchemaEditorBaseImpl.h"
