#pragma once
// A file dialog for opening documents where a project counts as one document although it is a
// folder (a ".lmproj" folder that holds "project.xml"). An open-file dialog only ever enters a
// folder, so a project could be opened only by typing the name of the file inside it. Here the
// project folder is chosen like a file: selected and opened, typed, or double-clicked. Its
// "project.xml" is listed too (the filters that name "*.lmproj" also name it), so a dialog that
// the desktop draws itself, which enters every folder, can still pick the project through it.
//
// Threads: the GUI thread, like every dialog.

#include <QFileDialog>
#include <QStringList>

class ProjectAwareFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    /// An ExistingFile dialog; `filter` as QFileDialog takes it (filters joined by ";;").
    ProjectAwareFileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);

    /// What was chosen: the project folder when a project was (also when its "project.xml" was
    /// picked), otherwise the selected files.
    QStringList chosenPaths() const;
    /// The folder to start in next time: the one that holds the chosen document (for a project
    /// its parent folder, not the project itself).
    QString chosenFolder() const;

    /// `filter` with "project.xml" added to every filter that names "*.lmproj".
    static QString withProjectFile(const QString& filter);
    /// The project folder that `path` stands for (the folder itself, or the folder of its
    /// "project.xml"); empty when it stands for none.
    static QString projectOf(const QString& path);

public slots:
    void accept() override;

private:
    void onDirectoryEntered(const QString& folder);
    void chooseProject(const QString& folder);

    QString m_project;
};
