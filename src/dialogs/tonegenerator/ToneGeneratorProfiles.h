#pragma once
// ToneGeneratorProfiles: the "Generator Profiles" window. It shows the tone-generator profiles as
// a tree by category and lets the user rename or copy a profile (also in place, by editing a name
// or description), delete profiles (button or Delete key), lock them read-only, move them to
// another category by dragging, import profiles from ".lmxp" files (Import, or dropping files on
// the window) and export the selected profiles to a file.
//
// It works directly on a schema table (the process-wide tone-generator profile table unless
// given): every change takes effect at once; there is no undo and no cancel. The Generate Sound
// window runs it modally and afterwards reads lastSelectedSchemaName.
//
// Settings: QSettings "Settings/ProfilePath" (folder of the last export, where import starts too)
// and the window geometry under "ToneGeneratorProfiles/geometry".
//
// Threads: GUI thread only.
#include "Engine/settings/SchemaTables.h"
#include "dialogs/tonegenerator/SchemaTreeLoader.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QStandardItem;
class QTreeView;
struct ProfileImportResult;

class ToneGeneratorProfiles : public QDialog, public SchemaTreeLoaderCallback
{
    Q_OBJECT
public:
    using TreeLoader = SchemaTreeLoader<ToneGeneratorSchemaManager>;

    /// `initialSchemaName`: the profile to select (empty for none).
    ToneGeneratorProfiles(QWidget* parent, const std::string& initialSchemaName,
                          ToneGeneratorSchemaManager& manager = toneGeneratorSchemaTable);
    ~ToneGeneratorProfiles() override;

    void done(int result) override;
    void moveSchemasToCategory(const std::vector<std::string>& names, const QString& category) override;

    /// The profile selected alone, or empty; read by the caller after the window closed.
    std::string lastSelectedSchemaName;
    std::string initialSchemaName;

    // ---- the form ----
    QTreeView* m_profilesTreeView = nullptr;
    QPushButton* m_renameCopyButton = nullptr;
    QPushButton* m_deleteSchemeButton = nullptr;
    QCheckBox* m_isReadOnlyCheckbox = nullptr;
    QPushButton* m_importFromFileButton = nullptr;
    QPushButton* m_exportToFileButton = nullptr;
    QLabel* m_msgLabel = nullptr;

    std::unique_ptr<TreeLoader> treeLoader;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildForm();
    void reloadTree(bool selectInitial);
    void fitNameColumn();
    void onSelectionChanged();
    void onItemChanged(QStandardItem* item);
    void onRenameCopyClicked();
    void onDeleteClicked();
    void onReadOnlyClicked();
    void onImportClicked();
    void onExportClicked();
    void handleFileDrop(const QStringList& paths);
    void reportImport(const ProfileImportResult& result);
    static QString formatImportSummary(const ProfileImportResult& result);
    /// The local ".lmxp" files among dropped URLs, in URL order.
    static QStringList droppedProfileFiles(const QMimeData* data);

    ToneGeneratorSchemaManager& manager;
};
