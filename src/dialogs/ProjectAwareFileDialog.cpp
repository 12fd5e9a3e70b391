#include "dialogs/ProjectAwareFileDialog.h"

#include "Engine/session/FileSession.h"
#include "core/IOPaths.h"

#include <QFileInfo>
#include <QRegularExpression>

ProjectAwareFileDialog::ProjectAwareFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                                               const QString& filter)
    : QFileDialog(parent, caption, folder, withProjectFile(filter))
{
    setFileMode(QFileDialog::ExistingFile);
    // Entering a folder by a double click passes no accept(): a project folder is chosen there.
    connect(this, &QFileDialog::directoryEntered, this, &ProjectAwareFileDialog::onDirectoryEntered);
}

QString ProjectAwareFileDialog::withProjectFile(const QString& filter)
{
    QStringList filters = filter.split(QStringLiteral(";;"));
    static const QRegularExpression projectPattern(QStringLiteral("(^|[(\\s])\\*\\.lmproj(?=[)\\s])"));
    for (QString& one : filters)
        if (!one.contains(QLatin1String("project.xml")) && one.contains(projectPattern))
            one.replace(projectPattern, QStringLiteral("\\1*.lmproj project.xml"));
    return filters.join(QStringLiteral(";;"));
}

QString ProjectAwareFileDialog::projectOf(const QString& path)
{
    const QString trimmed = IO::withoutTrailingSlash(path);
    if (trimmed.isEmpty())
        return QString();
    const QFileInfo info(trimmed);
    if (info.isDir())
        return FileSession::isProjectPath(info.absoluteFilePath().toStdString()) ? info.absoluteFilePath() : QString();
    if (info.fileName() == QLatin1String("project.xml") && info.isFile() &&
        FileSession::isProjectPath(info.absolutePath().toStdString()))
        return info.absolutePath();
    return QString();
}

void ProjectAwareFileDialog::accept()
{
    const QStringList selected = selectedFiles();
    if (selected.size() == 1) {
        const QString project = projectOf(selected.front());
        if (!project.isEmpty()) {
            chooseProject(project);
            return;
        }
    }
    // Anything else as any open-file dialog takes it (a plain folder is entered).
    m_project.clear();
    QFileDialog::accept();
}

void ProjectAwareFileDialog::onDirectoryEntered(const QString& folder)
{
    const QFileInfo entered(folder);
    if (entered.isDir() && FileSession::isProjectPath(entered.absoluteFilePath().toStdString()))
        chooseProject(entered.absoluteFilePath());
}

void ProjectAwareFileDialog::chooseProject(const QString& folder)
{
    m_project = folder;
    QDialog::accept();
}

QStringList ProjectAwareFileDialog::chosenPaths() const
{
    if (!m_project.isEmpty())
        return {m_project};
    QStringList paths;
    for (const QString& path : selectedFiles()) {
        const QString project = projectOf(path);
        paths << (project.isEmpty() ? IO::withoutTrailingSlash(path) : project);
    }
    return paths;
}

QString ProjectAwareFileDialog::chosenFolder() const
{
    // A double-clicked project was entered: the next dialog starts beside it, not inside it.
    const QStringList paths = chosenPaths();
    if (paths.size() == 1 && !projectOf(paths.front()).isEmpty())
        return QFileInfo(paths.front()).absolutePath();
    return directory().absolutePath();
}
