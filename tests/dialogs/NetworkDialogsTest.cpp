// The download progress dialog, the new version dialog and the sample library dialog, with
// downloads from a local server.
#include "common/TestMain.h"
#include "dialogs/DownloadProgressDialog.h"
#include "dialogs/NewVersionDialog.h"
#include "dialogs/SampleLibraryDialog.h"
#include "dialogs/clockdrift/ClockDriftGeneratorDialog.h"
#include "engine/network/LocalHttpServer.h"
#include "app/XdoTool.h"
#include "common/DisplayChild.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace NetworkDialogsTest_detail {

void writeDialogFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
}

QJsonObject sampleEntry(const QString& id, const QString& category, const QString& url, const QByteArray& data,
                        double seconds)
{
    return QJsonObject{
        {"id", id},
        {"category", category},
        {"title", QJsonObject{{"en", "Title " + id}}},
        {"description", QJsonObject{{"en", "About " + id}}},
        {"media", QJsonObject{{"url", url},
                              {"bytes", double(data.size())},
                              {"sha256", QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex())}}},
        {"format", "flac"},
        {"durationSec", seconds}};
}

} // namespace NetworkDialogsTest_detail

using namespace NetworkDialogsTest_detail;

class DownloadProgressDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        www = TestEnv::makeTempDir("www");
        writeDialogFile(www + "/file.bin", QByteArray(600000, 'f'));
        server = std::make_unique<LocalHttpServer>(www);
        ASSERT_TRUE(server->isRunning());
        target = TestEnv::makeTempDir("dl") + "/file.bin";
    }
    QString www, target;
    std::unique_ptr<LocalHttpServer> server;
};

TEST_F(DownloadProgressDialogTest, AcceptedOnArrivalRejectedOnErrorsAndCancel)
{
    {
        DownloadProgressDialog dialog(nullptr, server->url("/files/file.bin"), target, "Downloading...");
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(QFileInfo(target).size(), 600000);
    }
    QFile::remove(target);
    {
        DownloadProgressDialog dialog(nullptr, server->url("/status/404"), target, "Downloading...");
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_FALSE(QFile::exists(target));
    }
    {
        DownloadProgressDialog dialog(nullptr, "", target, "Downloading...");
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    }
    {
        // Cancel while the file trickles in.
        DownloadProgressDialog dialog(nullptr, server->url("/slow/file.bin?every=100"), target, "Downloading...");
        QTimer::singleShot(700, &dialog, [&dialog] {
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                button->click();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_FALSE(QFile::exists(target));
    }
}

TEST(DownloadProgressDialogBar, NeverMovesBack)
{
    DownloadProgressDialog dialog(nullptr, "", "", "x");
    dialog.setAutoReset(true);
    dialog.showProgress(50);
    dialog.showProgress(30);
    EXPECT_EQ(dialog.value(), 50);
    dialog.showProgress(100); // the bar resets itself at its maximum
    dialog.showProgress(40);
    EXPECT_NE(dialog.value(), 40);
}

TEST(NewVersionDialogDisplays, CheckingUpToDateProblemAndNewer)
{
    QSettings().setValue("NetworkServices/WebSite", "https://www.lumarel.example/");
    NewVersionDialog dialog(nullptr);
    EXPECT_EQ(dialog.statusLabel()->text(), "Checking if a new version is available,<br/>please wait...");
    dialog.showResult(1, "6.0.1.10106", "https://www.lumarel.example/");
    EXPECT_EQ(dialog.statusLabel()->text(), "Checking if a new version is available,<br/>please wait...")
        << "hidden: nothing changes";

    dialog.show();
    dialog.showResult(0, "6.0.1.10106", "https://www.lumarel.example/");
    EXPECT_EQ(dialog.statusLabel()->text(), "Checking if a new version is available,<br/>please wait...");
    EXPECT_TRUE(dialog.downloadLinkLabel()->isVisible());
    EXPECT_TRUE(dialog.downloadLinkLabel()->text().contains("www.lumarel.example</a> to download the new version."));

    dialog.showResult(2, "6.0.1.10106", "https://www.lumarel.example/");
    EXPECT_EQ(dialog.statusLabel()->text(),
              "There was a problem while checking for a new version.\nCheck your internet connection and try again.");
    EXPECT_TRUE(dialog.downloadLinkLabel()->text().contains("www.lumarel.example</a> to check for new version manually."));

    dialog.showResult(1, "6.0.1.10106", "https://www.lumarel.example/");
    EXPECT_EQ(dialog.statusLabel()->text(), "You already have the latest version (6.0.1.10106).");
    EXPECT_EQ(dialog.button()->text(), "Ok");
    dialog.button()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    QSettings().remove("NetworkServices");
}

class SampleLibraryDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        www = TestEnv::makeTempDir("www");
        folder = TestEnv::makeTempDir("samples");
        a = QByteArray(423835, 'a');
        b = QByteArray(1225280, 'b');
        writeDialogFile(www + "/a.flac", a);
        writeDialogFile(www + "/b.flac", b);
        server = std::make_unique<LocalHttpServer>(www);
        ASSERT_TRUE(server->isRunning());
        const QJsonArray samples{sampleEntry("a", "Voice", "a.flac", a, 59.5), sampleEntry("b", "Clicks", "b.flac", b, 10.432),
                                 sampleEntry("c", "Voice", "c.flac", "ccc", 3), sampleEntry("d", "", "d.flac", "d", 1)};
        catalogPath = TestEnv::makeTempDir("cat") + "/catalog.json";
        writeDialogFile(catalogPath, QJsonDocument(QJsonObject{{"catalogVersion", 1}, {"baseUrl", "https://unused/"},
                                                               {"samples", samples}})
                                         .toJson());
        QSettings().setValue("NetworkServices/SampleBaseUrl", server->url("/files/"));
    }
    void TearDown() override { QSettings().remove("NetworkServices"); }
    void select(SampleLibraryDialog& dialog, int category, int child)
    {
        auto* model = static_cast<QStandardItemModel*>(dialog.tree()->model());
        const QModelIndex parent = model->index(category, 0);
        dialog.tree()->setCurrentIndex(child < 0 ? parent : model->index(child, 0, parent));
    }
    QString www, folder, catalogPath;
    QByteArray a, b;
    std::unique_ptr<LocalHttpServer> server;
};

TEST_F(SampleLibraryDialogTest, TreeStatusAndSummaries)
{
    SampleLibraryDialog dialog(nullptr, "pt_BR", folder, catalogPath);
    auto* model = static_cast<QStandardItemModel*>(dialog.tree()->model());
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->item(0)->text(), "Voice");
    EXPECT_EQ(model->item(0)->rowCount(), 2) << "c joins a's category row";
    EXPECT_EQ(model->item(1)->text(), "Clicks");
    EXPECT_EQ(model->item(2)->text(), "");
    EXPECT_EQ(model->item(3)->text(), "Test Recordings") << "the generated row comes after the catalogue";
    EXPECT_EQ(dialog.statusLabel()->text(), "4 sample(s)");
    EXPECT_FALSE(dialog.openButton()->isEnabled());
    select(dialog, 0, 0);
    EXPECT_TRUE(dialog.openButton()->isEnabled());
    EXPECT_EQ(dialog.statusLabel()->text(), QString::fromUtf8("FLAC  ·  1:00  ·  414 KB"));
    select(dialog, 1, 0);
    EXPECT_EQ(dialog.statusLabel()->text(), QString::fromUtf8("FLAC  ·  0:10  ·  1.2 MB"));
    select(dialog, 1, -1);
    EXPECT_FALSE(dialog.openButton()->isEnabled());

    SampleLibraryDialog broken(nullptr, "en", folder, "/nonexistent.json");
    EXPECT_EQ(broken.statusLabel()->text(), "0 sample(s)");
    EXPECT_EQ(broken.tree()->model()->rowCount(), 0) << "a failed catalogue shows an empty tree";
}

TEST_F(SampleLibraryDialogTest, TheGeneratedRowOpensTheClockDriftDialog)
{
    SampleLibraryDialog dialog(nullptr, "en", folder, catalogPath);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* model = static_cast<QStandardItemModel*>(dialog.tree()->model());
    const QModelIndex row = model->index(0, 0, model->index(model->rowCount() - 1, 0));
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(row.data(SampleLibraryDialog::generatedRole).toInt(), 1);
    dialog.tree()->scrollTo(row);
    QTest::mouseClick(dialog.tree()->viewport(), Qt::LeftButton, {}, dialog.tree()->visualRect(row).center());
    EXPECT_EQ(dialog.tree()->currentIndex(), row);
    EXPECT_EQ(dialog.statusLabel()->text(), "Generated on this computer - no download");
    EXPECT_TRUE(dialog.openButton()->isEnabled());

    // Whatever the clock-drift dialog ends with, it names no file, so the library stays open.
    struct Case
    {
        const char* how;
        bool accept;
        bool doubleClick;
    };
    for (const Case& c : {Case{"Open, cancelled", false, false}, Case{"double click, accepted", true, true}}) {
        QString seen;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* generator = qobject_cast<ClockDriftGeneratorDialog*>(QApplication::activeModalWidget());
            if (generator == nullptr)
                return;
            seen = generator->windowTitle();
            closer.stop();
            c.accept ? generator->accept() : generator->reject();
        });
        closer.start();
        if (c.doubleClick)
            QTest::mouseDClick(dialog.tree()->viewport(), Qt::LeftButton, {}, dialog.tree()->visualRect(row).center());
        else
            QTest::mouseClick(dialog.openButton(), Qt::LeftButton);
        closer.stop();
        EXPECT_EQ(seen, "Generate Clock Drift Reference") << c.how;
        EXPECT_TRUE(dialog.isVisible()) << c.how;
        EXPECT_EQ(dialog.result(), 0) << c.how;
        EXPECT_TRUE(dialog.selectedPath().isEmpty()) << c.how;
    }
}

// The same row under the real pointer and keyboard of the test display: a double click on it
// opens the clock-drift dialog; with its folder field emptied Generate is off, a folder typed there
// enables it, whose click answers that
// the generator is missing; Cancel closes the dialog, which keeps the folder for next time, and
// the library stays open with nothing chosen.
TEST_F(SampleLibraryDialogTest, TheGeneratedRowUnderRealClicksAndKeys)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    if (!XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "xdotool missing";
    QSettings().remove("ClockDriftGeneratorDialog");
    SampleLibraryDialog dialog(nullptr, "en", folder, catalogPath);
    dialog.move(60, 60);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(300);
    auto* model = static_cast<QStandardItemModel*>(dialog.tree()->model());
    const QModelIndex row = model->index(0, 0, model->index(model->rowCount() - 1, 0));
    ASSERT_TRUE(row.isValid());
    dialog.tree()->scrollTo(row);
    const QPoint onRow = dialog.tree()->viewport()->mapToGlobal(dialog.tree()->visualRect(row).center());
    const auto clickOn = [](QWidget* w) { return XdoTool::click(w->mapToGlobal(w->rect().center())); };

    // Driven from a timer: the clock-drift dialog and its warning run modally inside the double
    // click's handling.
    const QString output = TestEnv::makeTempDir("drift");
    QString warning;
    bool generateEnabledEmpty = true;
    bool generateEnabledWithFolder = false;
    int step = 0;
    QTimer driver;
    driver.setInterval(100);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* generator = qobject_cast<ClockDriftGeneratorDialog*>(modal);
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (step == 0 && generator != nullptr && generator->isVisible()) {
            step = 1;
            driver.stop();
            auto* field = generator->findChild<QLineEdit*>("m_folder");
            QPushButton* generate = generator->findChild<QDialogButtonBox*>("m_buttonBox")->button(QDialogButtonBox::Ok);
            XdoTool::run({QStringLiteral("windowfocus"), QString::number(generator->winId())});
            clickOn(field);
            XdoTool::keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
            QTest::qWait(300);
            generateEnabledEmpty = generate->isEnabled();
            XdoTool::run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), output});
            QTest::qWait(500);
            generateEnabledWithFolder = generate->isEnabled();
            if (const QString dir = qEnvironmentVariable("LUMAREL_DIALOG_SHOTS"); !dir.isEmpty())
                generator->grab().save(QDir(dir).filePath("clock-drift-from-library.png"));
            clickOn(generate);
            driver.start();
        } else if (step == 1 && box != nullptr && box->isVisible()) {
            step = 2;
            warning = box->text();
            XdoTool::run({QStringLiteral("windowfocus"), QString::number(box->winId())});
            XdoTool::keys({QStringLiteral("Return")});
        } else if (step == 2 && generator != nullptr && generator->isVisible()) {
            step = 3;
            driver.stop();
            clickOn(generator->findChild<QDialogButtonBox*>("m_buttonBox")->button(QDialogButtonBox::Cancel));
        }
    });
    driver.start();
    ASSERT_TRUE(XdoTool::run(XdoTool::moveTo(onRow, "0.2") + QStringList{QStringLiteral("click"), QStringLiteral("--repeat"),
                                                                         QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return step == 3 && QApplication::activeModalWidget() == nullptr; }, 20000))
        << "reached step " << step;
    driver.stop();
    EXPECT_FALSE(generateEnabledEmpty) << "Generate waits for a folder";
    EXPECT_TRUE(generateEnabledWithFolder);
    EXPECT_EQ(warning, "The video generator is not available in this build.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.selectedPath().isEmpty());
    EXPECT_EQ(QDir::fromNativeSeparators(QSettings().value("ClockDriftGeneratorDialog/outputFolder").toString()), output);
}

TEST_F(SampleLibraryDialogTest, OpenFetchesOnceThenUsesTheIntactCopy)
{
    {
        SampleLibraryDialog dialog(nullptr, "en", folder, catalogPath);
        select(dialog, 0, 0);
        QTimer::singleShot(0, &dialog, &SampleLibraryDialog::openCurrent);
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.selectedPath(), folder + "/a.flac");
        EXPECT_EQ(QFileInfo(folder + "/a.flac").size(), a.size());
    }
    // Offline now: the intact copy is taken without a download.
    server.reset();
    {
        SampleLibraryDialog dialog(nullptr, "en", folder, catalogPath);
        select(dialog, 0, 0);
        QTimer::singleShot(0, &dialog, &SampleLibraryDialog::openCurrent);
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    }
    // A sample that fails to arrive leaves the dialog open, without a message.
    {
        SampleLibraryDialog dialog(nullptr, "en", folder, catalogPath);
        select(dialog, 1, 0);
        dialog.show();
        dialog.openCurrent();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.selectedPath().isEmpty());
        EXPECT_FALSE(QFile::exists(folder + "/b.flac"));
    }
}

// Downloads that do not match the catalogue leave nothing in the sample folder: a file of the
// catalogue's size with another digest ends in the Retry/Cancel warning and is removed; a file
// longer than the catalogue's size fails at that size, without the whole file ever reaching the
// disk, and the library stays open without a warning, as after any failed transfer.
TEST_F(SampleLibraryDialogTest, FilesThatDoNotMatchTheCatalogueAreRemoved)
{
    writeDialogFile(www + "/c.flac", "xyz");                             // the catalogue: "ccc"
    writeDialogFile(www + "/d.flac", QByteArray(8 * 1024 * 1024, 'd')); // the catalogue: "d"
    struct Case
    {
        int category, child;
        const char* file;
        bool warned;
    };
    for (const Case& c : {Case{0, 1, "c.flac", true}, Case{2, 0, "d.flac", false}}) {
        SampleLibraryDialog dialog(nullptr, "en", folder, catalogPath);
        select(dialog, c.category, c.child);
        dialog.show();
        const QString path = folder + "/" + c.file;
        qint64 largest = 0;
        QString warning;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            largest = std::max(largest, QFileInfo(path).size());
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                warning = box->text();
                box->button(QMessageBox::Cancel)->click();
            }
        });
        watch.start(5);
        dialog.openCurrent();
        watch.stop();
        EXPECT_EQ(!warning.isEmpty(), c.warned) << c.file << ": " << warning.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << c.file;
        EXPECT_LT(largest, 1024 * 1024) << c.file << ": the download stops at the catalogue's size";
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.selectedPath().isEmpty());
    }
}
