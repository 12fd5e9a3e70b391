#pragma once
// CustomizeToolbarsDialog: the modal "Customize Toolbars" dialog. The left list offers the toolbar
// controls (value widgets, separator, spacer) and a fixed choice of commands under category
// headings; the right list shows the current toolbar layout (profile) as rows, each under a
// heading "Row %1", with their elements in order. Elements are added with the arrow button or by
// dragging, rearranged by dragging or with the up and down buttons, removed with the delete
// button; the spin box sets the number of rows. The profile panel (combo, "Rename / Copy",
// "Delete", "Read-only") works on the dialog's copy of the toolbar layout table.
//
// Every change of the list is written into the current profile 500 ms (scaled by EditDelays)
// after the last one (applyCurrentToolbar): the working table is published to the process-wide table and the main
// window's toolbars are rebuilt while the dialog stays open. A change still waiting when the
// dialog closes is applied then, so no edit is lost. Choosing another profile publishes it at
// once. Editing a read-only profile never changes it: the edit becomes a new profile under a
// numbered name. The two toolbar options (floatable, icon size) are written into the options at
// once and belong to no profile.
//
// List items carry their element id as Qt::UserRole data (CustomListWidget); headings have the
// item type and id 1001.
//
// Threads: GUI thread only.
#include "Engine/settings/SchemaTables.h"
#include "dialogs/SchemaEditorBase.h"
#include "widgets/FontStyleComboBox.h"

#include <QDialog>
#include <QTimer>

#include <memory>
#include <set>
#include <vector>

class CustomListWidget;
class QIcon;
class QListWidget;
class QListWidgetItem;
class ToolbarEditorHost;

namespace Ui {
class CustomizeToolbarsDialog;
}

class CustomizeToolbarsDialog : public QDialog,
                                public SchemaEditorBase<ToolbarSchema, FontStyleComboBox, ToolbarSchemaManager>
{
    Q_OBJECT
public:
    static constexpr int headingId = 1001;

    /// Builds and fills the dialog over the process-wide toolbar layout table; `host` is the main
    /// window's side (actions, toolbar controls, rebuilding the toolbars), `parent` the main window.
    CustomizeToolbarsDialog(ToolbarEditorHost& host, QWidget* parent);
    ~CustomizeToolbarsDialog() override;

    /// Shows the profile in the current list and, unless an apply is running, publishes the
    /// working table and rebuilds the toolbars.
    void applySchema(const ToolbarSchema& schema) override;
    /// Nothing: every change is published by itself.
    void onSchemaChanged() override {}

    // ---- list operations ----
    void addHeaderItem(QListWidget* list, const QString& text, bool selectable);
    /// Inserts at `row` (appends when negative); makes it current when `select`.
    void addElementItem(QListWidget* list, const QIcon& icon, const QString& text, int id, int row, bool select);
    /// The first item with the command id (0..377 only), made current when `select`.
    QListWidgetItem* findElementItem(CustomListWidget* list, int id, bool select);
    /// "Row %1" with index + 1.
    static QString rowHeaderText(int index);
    void renumberRowHeaders();

    // ---- editing (buttons, spin box, timer) ----
    void addSelectedElement();
    void moveItemUp();
    void moveItemDown();
    void deleteCurrentItem();
    void onNumberOfRowsChanged();
    /// Writes the current list into the current profile, publishes the table, rebuilds the toolbars.
    void applyCurrentToolbar();
    void onToolbarOptionsChanged();

    /// The 13 toolbar controls, the 41 commands, and their union (the only ids ever shown).
    const std::vector<int>& toolbarControls() const { return m_toolbarControls; }
    const std::vector<int>& toolbarCommands() const { return m_toolbarCommands; }
    const std::set<int>& allowedIds() const { return m_allowedIds; }
    Ui::CustomizeToolbarsDialog& form() const { return *m_ui; }
    bool applyPending() const { return m_applyTimer.isActive(); }

    void done(int result) override;

private:
    void fillAvailableElements();
    void loadToolbarOptions();
    void publish();
    /// Text and icon of an element: the toolbar control's, else the command action's (without
    /// "&" and "."); false when there is neither.
    bool elementLook(int id, QString& text, QIcon& icon) const;
    void restartApplyTimer() { m_applyTimer.start(); }

    std::unique_ptr<Ui::CustomizeToolbarsDialog> m_ui;
    ToolbarEditorHost& m_host;
    QTimer m_applyTimer;
    bool m_applying = false;
    std::vector<int> m_toolbarControls;
    std::vector<int> m_toolbarCommands;
    std::set<int> m_allowedIds;
};
