#include "Engine/settings/ProfileImportResult.h"

#include "Engine/settings/Profile.h"
#include "Engine/settings/SaveSelectedSchemaItems.h"
#include "Engine/settings/SoundGeneratorProfileImporter.h"
#include "core/Logger.h"
#include "core/NMException.h"

#include <QDebug>

namespace {

void recordFailure(const QString& path, const QString& message, ProfileImportResult& result)
{
    result.errors.append(QStringLiteral("File '%1': %2").arg(path, message));
    logMessage(QStringLiteral("Import error for file '%1': %2").arg(path, message));
    qDebug().noquote() << "Error importing file" << path << ":" << message;
}

} // namespace

void importProfileFile(const QString& path, ProfileImportResult& result, ToneGeneratorSchemaManager& manager)
{
    Profile document(true);
    SoundGeneratorProfileImporter importer(&manager);
    document.addItem(&importer);
    try {
        if (!document.loadFromFile(path.toUtf8().constData())) {
            // A missing, unreadable or empty file is a failure the user must hear of, not an
            // import of nothing.
            recordFailure(path, QStringLiteral("The file could not be read."), result);
            return;
        }
    } catch (const NMException& error) {
        recordFailure(path, QString::fromStdString(error.message), result);
        return;
    }
    result.importedNames.insert(result.importedNames.end(), importer.importedNames.begin(),
                                importer.importedNames.end());
    result.imported += static_cast<int>(importer.importedNames.size());
    result.skipped += static_cast<int>(importer.skippedNames.size());
    result.unsupported += static_cast<int>(importer.unsupportedNames.size());
}

void writeProfileFile(const std::vector<std::string>& names, const QString& path, ToneGeneratorSchemaManager& manager)
{
    SaveSelectedSchemaItems selected(&manager, names);
    Profile document(false);
    document.addItem(&selected);
    document.storeItems(true, false);
    document.saveToFile(path.toUtf8().constData());
}
