#include "dialogs/tonegenerator/ToneGeneratorProfiles.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/ProfileImportResult.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOFiles.h"
#include "core/Logger.h"
#include "core/NMException.h"
#include "dialogs/SaveSchemaDialog.h"
#include "dialogs/export/SaveFileName.h"
#include "dialogs/tonegenerator/ToneGeneratorFormHelpers.h"
#include "widgets/WidgetHelpers.h"
#include "views/framework/PlainTextMessageBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace ToneGeneratorProfilesDetail {

constexpr const char* profilePathKey = "Settings/ProfilePath";

} // namespace ToneGeneratorProfilesDetail

ToneGeneratorProfiles::ToneGeneratorProfiles(QWidget* parent, const std::string& initialName,
                                             ToneGeneratorSchemaManager& table)
    : QDialog(parent), initialSchemaName(initialName), manager(table)
{
    buildForm();
    setAcceptDrops(true);
    m_profilesTreeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    treeLoader = std::make_unique<TreeLoader>(m_profilesTreeView, &manager, this);
    reloadTree(true);
    onSelectionChanged();

    QItemSelectionModel* selection = m_profilesTreeView->selectionModel();
    TreeLoader::DragDropSchemaModel* model = treeLoader->model;
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            [model](const QItemSelection& selected, const QItemSelection& deselected) {
                model->onSelectionChanged(selected, deselected);
            });
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this] { onSelectionChanged(); });
    connect(model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) { onItemChanged(item); });
    connect(m_renameCopyButton, &QPushButton::clicked, this, [this] { onRenameCopyClicked(); });
    connect(m_deleteSchemeButton, &QPushButton::clicked, this, [this] { onDeleteClicked(); });
    connect(m_isReadOnlyCheckbox, &QCheckBox::clicked, this, [this] { onReadOnlyClicked(); });
    connect(m_importFromFileButton, &QPushButton::clicked, this, [this] { onImportClicked(); });
    connect(m_exportToFileButton, &QPushButton::clicked, this, [this] { onExportClicked(); });

    auto* deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), this);
    deleteKey->setContext(Qt::WindowShortcut);
    connect(deleteKey, &QShortcut::activated, this, [this] { onDeleteClicked(); });

    restoreWidgetGeometry(this);
}

ToneGeneratorProfiles::~ToneGeneratorProfiles() = default;

void ToneGeneratorProfiles::buildForm()
{
    using ToneGeneratorForm::named;
    setObjectName(QStringLiteral("ToneGeneratorProfiles"));
    setWindowTitle(tr("Generator Profiles"));
    resize(626, 425);
    setSizeGripEnabled(true);
    auto* verticalLayout = new QVBoxLayout(this);
    m_profilesTreeView = named(new QTreeView(this), "m_profilesTreeView");
    verticalLayout->addWidget(m_profilesTreeView);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(4);
    m_renameCopyButton = named(new QPushButton(tr("Rename / Copy"), this), "m_renameCopyButton");
    m_renameCopyButton->setToolTip(tr("Rename the current profile, or save a copy under a new name."));
    m_deleteSchemeButton = named(new QPushButton(tr("Delete"), this), "m_deleteSchemeButton");
    m_deleteSchemeButton->setToolTip(tr("Delete the current profile."));
    m_isReadOnlyCheckbox = named(new QCheckBox(tr("Read-only"), this), "m_isReadOnlyCheckbox");
    m_isReadOnlyCheckbox->setToolTip(tr("Make the current profile read-only to prevent it from being modified."));
    m_importFromFileButton = named(new QPushButton(tr("Import"), this), "m_importFromFileButton");
    m_importFromFileButton->setToolTip(tr("Import profiles from a file."));
    m_importFromFileButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_exportToFileButton = named(new QPushButton(tr("Export"), this), "m_exportToFileButton");
    m_exportToFileButton->setToolTip(tr("Export selected profiles to a file."));
    m_exportToFileButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_msgLabel = named(new QLabel(this), "m_msgLabel");
    horizontalLayout->addWidget(m_renameCopyButton);
    horizontalLayout->addWidget(m_deleteSchemeButton);
    horizontalLayout->addWidget(m_isReadOnlyCheckbox);
    horizontalLayout->addItem(new QSpacerItem(20, 5, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout->addWidget(m_importFromFileButton);
    horizontalLayout->addWidget(m_exportToFileButton);
    horizontalLayout->addItem(new QSpacerItem(10, 5, QSizePolicy::Fixed, QSizePolicy::Minimum));
    horizontalLayout->addWidget(m_msgLabel);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
}

void ToneGeneratorProfiles::done(int result)
{
    saveWidgetGeometry(this);
    QDialog::done(result);
}

// ---- the tree ----

void ToneGeneratorProfiles::reloadTree(bool selectInitial)
{
    treeLoader->loadTree();
    if (selectInitial && !initialSchemaName.empty())
        treeLoader->setSelectedSchemaNames({initialSchemaName});
    // After the view has laid out the new rows.
    QTimer::singleShot(0, m_profilesTreeView, [this] { fitNameColumn(); });
}

void ToneGeneratorProfiles::fitNameColumn()
{
    m_profilesTreeView->resizeColumnToContents(0);
    const int limit = static_cast<int>(0.45 * m_profilesTreeView->width());
    if (m_profilesTreeView->columnWidth(0) > limit)
        m_profilesTreeView->setColumnWidth(0, limit);
}

void ToneGeneratorProfiles::onSelectionChanged()
{
    qDebug() << "onSelectionChanged";
    const std::vector<std::string> names = treeLoader->getSelectedSchemaNames();
    lastSelectedSchemaName.clear();
    bool canDelete = true;
    bool canLock = true;
    if (names.size() == 1) {
        lastSelectedSchemaName = names.front();
        m_msgLabel->setText(tr("Selected: '%1'").arg(QString::fromStdString(names.front())));
        const auto entry = manager.schemas.find(names.front());
        if (entry != manager.schemas.end()) {
            canDelete = !entry->second.isDefault && !entry->second.readOnly;
            canLock = !entry->second.isDefault;
        }
    } else if (names.size() > 1) {
        m_msgLabel->setText(tr("%1 items selected").arg(names.size()));
    } else {
        m_msgLabel->setText(tr("No items selected"));
    }
    const bool any = !names.empty();
    m_renameCopyButton->setEnabled(names.size() == 1);
    m_deleteSchemeButton->setEnabled(any && canDelete);
    m_isReadOnlyCheckbox->setEnabled(any && canLock);
    m_exportToFileButton->setEnabled(any);
}

void ToneGeneratorProfiles::onItemChanged(QStandardItem* item)
{
    const std::string name = item->data(TreeLoader::SchemaNameRole).toString().toStdString();
    manager.setCurrentSchema(name);
    if (manager.currentName != name || item->data(TreeLoader::IsCategoryRole).toBool())
        return;
    const QString text = item->data(Qt::DisplayRole).toString();
    if (item->column() == 0) {
        manager.renameCurrentSchema(text.toStdString());
        const QSignalBlocker blocker(treeLoader->model);
        const QString current = QString::fromStdString(manager.currentName);
        // A refused rename, or a taken name that became a numbered one: the row shows the real name.
        if (current != text)
            item->setData(current, Qt::DisplayRole);
        item->setData(current, TreeLoader::SchemaNameRole);
    } else if (manager.currentSchema != nullptr) {
        manager.currentSchema->description = manager.currentSchema->descriptionSource = text.toStdString();
    }
}

void ToneGeneratorProfiles::moveSchemasToCategory(const std::vector<std::string>& names, const QString& category)
{
    for (const std::string& name : names) {
        manager.setCurrentSchema(name);
        if (manager.currentSchema != nullptr && !manager.currentSchema->readOnly)
            manager.currentSchema->category = manager.currentSchema->categorySource = category.toStdString();
    }
    // The view first finishes the drag, in which it removes the dragged rows itself.
    QTimer::singleShot(0, this, [this, names] {
        treeLoader->loadTree();
        QTimer::singleShot(0, m_profilesTreeView, [this] { fitNameColumn(); });
        treeLoader->setSelectedSchemaNames(names);
    });
}

// ---- the buttons ----

void ToneGeneratorProfiles::onRenameCopyClicked()
{
    const std::vector<std::string> names = treeLoader->getSelectedSchemaNames();
    if (names.size() != 1)
        return;
    manager.setCurrentSchema(names.front());
    const Options::ToneGeneratorOptions* current = manager.currentSchema;
    if (current == nullptr)
        return;
    const bool canRename = !current->readOnly && !current->isDefault;
    const std::string category = manager.categoryName(*current);
    SaveSchemaDialog dialog(manager.currentName.c_str(), current->description.c_str(), category.c_str(), false,
                            canRename, true, false, this, &manager, nullptr, &treeLoader->categoryTitles, nullptr);
    SaveSchemaDialog::setTitleForMode(&dialog, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string typed = dialog.getName().toStdString();
    std::string newName = typed;
    bool done = false;
    if (dialog.saveAction == SaveSchemaDialog::CopyAction) {
        const Options::ToneGeneratorOptions copy = *manager.currentSchema;
        done = manager.storeSchema(newName, copy, false);
    } else if (dialog.saveAction == SaveSchemaDialog::RenameAction) {
        done = manager.renameCurrentSchema(newName);
    }
    if (!done || manager.currentSchema == nullptr)
        return;
    Options::ToneGeneratorOptions& stored = *manager.currentSchema;
    stored.description = stored.descriptionSource = dialog.getDescription().toStdString();
    stored.category = stored.categorySource = dialog.getCategory().toStdString();
    reloadTree(true);
    treeLoader->setSelectedSchemaNames({typed});
}

void ToneGeneratorProfiles::onDeleteClicked()
{
    const std::vector<std::string> names = treeLoader->getSelectedSchemaNames();
    if (names.empty())
        return;
    const QString title = QCoreApplication::translate("QObject", "Confirm Deletion");
    const QString question = names.size() == 1
                                 ? QCoreApplication::translate("QObject", "Delete '%1'?")
                                       .arg(QString::fromStdString(names.front()))
                                 : tr("Delete selected %1 profiles?").arg(names.size());
    if (QMessageBox::question(this, title, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Read-only and built-in profiles, and the last one, are kept without a word.
    for (const std::string& name : names) {
        manager.setCurrentSchema(name);
        manager.deleteCurrentSchema(false);
    }
    reloadTree(true);
    onSelectionChanged();
}

void ToneGeneratorProfiles::onReadOnlyClicked()
{
    const std::vector<std::string> names = treeLoader->getSelectedSchemaNames();
    if (names.empty())
        return;
    const std::string remembered = manager.currentName;
    const bool locked = m_isReadOnlyCheckbox->isChecked();
    for (const std::string& name : names) {
        manager.setCurrentSchema(name);
        if (manager.currentSchema != nullptr && manager.currentName == name && !manager.currentSchema->isDefault)
            manager.currentSchema->readOnly = locked;
    }
    reloadTree(true);
    manager.setCurrentSchema(remembered);
    treeLoader->setSelectedSchemaNames(names);
}

void ToneGeneratorProfiles::onImportClicked()
{
    QString start = QSettings().value(QLatin1String(ToneGeneratorProfilesDetail::profilePathKey)).toString();
    if (start.isEmpty() || !QDir(start).exists())
        start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Import File"), start, SaveSchemaDialog::settingsFileFilter());
    if (path.isEmpty())
        return;
    ProfileImportResult result;
    importProfileFile(path, result, manager);
    reportImport(result);
}

void ToneGeneratorProfiles::onExportClicked()
{
    const std::vector<std::string> names = treeLoader->getSelectedSchemaNames();
    if (names.empty())
        return;
    QSettings settings;
    const QString start = settings.value(QLatin1String(ToneGeneratorProfilesDetail::profilePathKey)).toString();
    const QString path = getValidSaveFileName(this, tr("Export File"), start, SaveSchemaDialog::settingsFileFilter(),
                                              nullptr, QFileDialog::Options());
    if (path.isEmpty())
        return;
    settings.setValue(QLatin1String(ToneGeneratorProfilesDetail::profilePathKey), QFileInfo(path).absolutePath());
    try {
        writeProfileFile(names, path, manager);
    } catch (const NMException& error) {
        PlainTextMessageBox::warning(this, tr("Error"), QString::fromStdString(error.message), QMessageBox::Ok);
        return;
    }
    AppEngine* engine = AppEngine::getRegistered();
    if (engine != nullptr && engine->hasImplementation() && engine->getOptions().showExportedFilesInExplorer)
        IO::revealInFinder(path);
    logMessage(tr("The profiles were written to the file\n\"%1\".").arg(path));
}

// ---- import ----

void ToneGeneratorProfiles::reportImport(const ProfileImportResult& result)
{
    if (result.imported > 0) {
        reloadTree(true);
        treeLoader->setSelectedSchemaNames(result.importedNames);
    }
    if (result.skipped > 0 || result.unsupported > 0 || !result.errors.isEmpty()) {
        QMessageBox::information(this, tr("Profile Import"), formatImportSummary(result), QMessageBox::Ok);
    } else if (result.imported == 0) {
        reloadTree(true);
        QMessageBox::information(this, tr("Profile Import"),
                                 tr("No profiles were imported. The file may have been invalid or empty."),
                                 QMessageBox::Ok);
    }
}

QString ToneGeneratorProfiles::formatImportSummary(const ProfileImportResult& result)
{
    QString text;
    if (result.imported > 0) {
        text += result.importedNames.size() == 1
                    ? tr("Imported the profile '%1'.").arg(QString::fromStdString(result.importedNames.front()))
                    : tr("Imported %1 profiles.").arg(result.imported);
    }
    if (result.skipped > 0)
        text += QStringLiteral("<br/><br/>") + tr("%1 items were skipped because they already exist.").arg(result.skipped);
    if (result.unsupported > 0)
        text += QStringLiteral("<br/><br/>") +
                tr("%1 items were not imported because they contain features not supported by this software edition.")
                    .arg(result.unsupported);
    if (!result.errors.isEmpty()) {
        text += QStringLiteral("<br/><br/>") + tr("Errors:") + QStringLiteral("<br/>");
        for (const QString& line : result.errors)
            text += QStringLiteral("%1<br/>").arg(line.toHtmlEscaped());
    }
    return text;
}

QStringList ToneGeneratorProfiles::droppedProfileFiles(const QMimeData* data)
{
    QStringList paths;
    if (data == nullptr || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (path.endsWith(QStringLiteral(".lmxp"), Qt::CaseInsensitive))
            paths.append(path);
    }
    return paths;
}

void ToneGeneratorProfiles::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedProfileFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ToneGeneratorProfiles::dropEvent(QDropEvent* event)
{
    const QStringList paths = droppedProfileFiles(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    handleFileDrop(paths);
    event->acceptProposedAction();
}

void ToneGeneratorProfiles::handleFileDrop(const QStringList& paths)
{
    qDebug() << "Handling file drop with files:" << paths;
    ProfileImportResult result;
    for (const QString& path : paths) {
        qDebug() << "Processing XML file:" << path;
        importProfileFile(path, result, manager);
    }
    reportImport(result);
}
