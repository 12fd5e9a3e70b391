// The open dialog that takes a project folder as one document: which filters list "project.xml",
// which paths stand for a project, and what accepting the dialog chooses (a project folder, or its
// project.xml, is chosen; a plain folder is gone into as in any open-file dialog).
#include "common/TestMain.h"
#include "dialogs/ProjectAwareFileDialog.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ProjectAwareFileDialogTests {

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(ProjectAwareFileDialog, FiltersNamingProjectsAlsoListTheProjectFile)
{
    struct Case
    {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"Lumarel Project (*.lmproj)", "Lumarel Project (*.lmproj project.xml)"},
        {"Audio Files (*.wav *.mp3 *.lmproj);;Lumarel Project (*.lmproj)",
         "Audio Files (*.wav *.mp3 *.lmproj project.xml);;Lumarel Project (*.lmproj project.xml)"},
        {"Wav - uncompressed (*.wav)", "Wav - uncompressed (*.wav)"},
        {"Projekte (*.lmproj project.xml)", "Projekte (*.lmproj project.xml)"},
        {"Other (*.lmprojx)", "Other (*.lmprojx)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectAwareFileDialog::withProjectFile(QString::fromLatin1(c.given)).toStdString(), c.expected)
            << c.given;
}

class ProjectAwareFileDialogFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnv::makeTempDir(QStringLiteral("projectdialog"));
        project = folder + QStringLiteral("/take.lmproj");
        ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/media")));
        touch(project + QStringLiteral("/project.xml"));
        plain = folder + QStringLiteral("/plain");
        ASSERT_TRUE(QDir().mkpath(plain));
        touch(plain + QStringLiteral("/project.xml.wav"));
        empty = folder + QStringLiteral("/empty.lmproj"); // named like one, without project.xml
        ASSERT_TRUE(QDir().mkpath(empty));
        touch(folder + QStringLiteral("/take.wav"));
    }

    QString folder, project, plain, empty;
};

TEST_F(ProjectAwareFileDialogFolders, APathStandsForTheProjectWhoseFolderOrProjectFileItIs)
{
    struct Case
    {
        QString path;
        QString project; ///< empty: no project
    };
    const Case cases[] = {
        {project, project},
        {project + QLatin1Char('/'), project},
        {project + QStringLiteral("/project.xml"), project},
        {project + QStringLiteral("/media"), QString()},
        {plain, QString()},
        {empty, QString()},
        {folder + QStringLiteral("/take.wav"), QString()},
        {folder + QStringLiteral("/missing.lmproj"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectAwareFileDialog::projectOf(c.path).toStdString(), c.project.toStdString())
            << c.path.toStdString();
}

TEST_F(ProjectAwareFileDialogFolders, AcceptingChoosesAProjectAndGoesIntoAPlainFolder)
{
    struct Case
    {
        const char* name;
        QString selected;
        bool accepted;
        QStringList chosen;
        QString next; ///< the folder to start in next time, or the folder gone into
    };
    const Case cases[] = {
        {"the project folder", project, true, {project}, folder},
        {"its project file", project + QStringLiteral("/project.xml"), true, {project}, folder},
        {"a plain folder", plain, false, {}, plain},
        {"a folder named like a project", empty, false, {}, empty},
        {"a sound file", folder + QStringLiteral("/take.wav"), true, {folder + QStringLiteral("/take.wav")}, folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectAwareFileDialog dialog(nullptr, QStringLiteral("Open Project"), folder,
                                      QStringLiteral("Lumarel Project (*.lmproj);;All (*)"));
        dialog.selectFile(c.selected);
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog.chosenPaths(), c.chosen);
        }
        EXPECT_EQ(QDir(c.accepted ? dialog.chosenFolder() : dialog.directory().absolutePath()).canonicalPath(),
                  QDir(c.next).canonicalPath());
    }
}

} // namespace ProjectAwareFileDialogTests
