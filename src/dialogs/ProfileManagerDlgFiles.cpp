// The profile manager's profile files: a profile exported on its own (its document with the
// profile's name, texts, tag and content in the root's header) and read back, on this or another
// machine, as a read-only profile.
#include "dialogs/ProfileManagerDlg.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOFiles.h"
#include "core/Logger.h"
#include "dialogs/export/SaveFileName.h"
#include "views/framework/PlainTextMessageBox.h"

#include <QFileDialog>
#include <QMessageBox>

#include <exception>

namespace ProfileManagerDlgFilesDetail {

QString fileFilter()
{
    return ProfileManagerDlg::tr("%1 Settings (*.lmxp);;All Files (*.*)").arg(QStringLiteral("Lumarel"));
}

} // namespace ProfileManagerDlgFilesDetail

bool ProfileManagerDlg::importProfileFile(const char* path, SettingsSchemaManager& table, bool showMessage)
{
    Profile document(false);
    try {
        if (!document.loadFromFile(path))
            return false;
    } catch (const std::exception& e) {
        logf(1, "Error loading file: %s: %s", path, e.what());
        PlainTextMessageBox::information(nullptr, tr("Error"), tr("The file %1 could not be loaded.").arg(QString::fromUtf8(path)),
                                         QMessageBox::Ok);
        return false;
    }
    SettingsSchema schema(document);
    // Imported profiles are protected until the user unlocks them.
    schema.readOnly = true;

    // A file of a profile the table still holds (same tag) selects that profile. Untagged files
    // never match: a profile made here has no tag until settings are saved into it.
    bool matched = false;
    if (!schema.tag.empty()) {
        for (const auto& [name, stored] : table.schemas) {
            if (stored.tag == schema.tag) {
                table.setCurrentSchema(name);
                matched = true;
                break;
            }
        }
    }
    if (!matched) {
        const std::string name =
            table.makeUniqueName(document.name.empty() ? tr("New profile").toStdString() : document.name);
        table.schemas[name] = schema;
        table.setCurrentSchema(name);
    }
    if (showMessage)
        QMessageBox::information(nullptr, tr("Success"),
                                 tr("Successfully imported the profile\n\"%1\".").arg(QString::fromStdString(table.currentName)),
                                 QMessageBox::Ok);
    return true;
}

void ProfileManagerDlg::onImport()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Import File"), QString(), ProfileManagerDlgFilesDetail::fileFilter());
    if (path.isEmpty())
        return;
    importProfileFile(path.toUtf8().constData(), table, true);
    fillSchemaCombo(true);
}

void ProfileManagerDlg::onExport()
{
    SettingsSchema* profile = table.currentSchema;
    if (profile == nullptr)
        return;
    const QString path = getValidSaveFileName(this, tr("Export File"), QString(), ProfileManagerDlgFilesDetail::fileFilter(),
                                              nullptr, QFileDialog::Options());
    if (path.isEmpty())
        return;
    try {
        profile->fillProfileHeader(table.currentName);
        profile->profile.saveToFile(path.toUtf8().constData());
    } catch (const std::exception& e) {
        PlainTextMessageBox::warning(this, tr("Error"), QString::fromUtf8(e.what()), QMessageBox::Ok);
        return;
    }
    AppEngine* engine = AppEngine::getRegistered();
    if (engine != nullptr && engine->hasImplementation() && engine->getOptions().showExportedFilesInExplorer)
        IO::revealInFinder(path);
    const QString text = tr("The profile \"%1\" was written to the file\n\"%2\".")
                             .arg(QString::fromStdString(table.currentName), path);
    logMessage(text);
    QMessageBox::information(this, tr("Success"), text, QMessageBox::Ok);
}
