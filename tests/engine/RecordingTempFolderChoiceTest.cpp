// The recording temp folder chosen on the recording page while a document is open: an empty
// document's next take is written into the folder chosen now, not the one set when the document
// was made (whose store folder goes); a document that already holds audio keeps its store folder,
// so that its takes and edits stay together.
#include "HandRecording.h"
#include "SessionTestSupport.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace SessionTestSupport;

namespace RecordingTempFolderChoiceTests {

class RecordingTempFolderChoice : public SessionFixture
{
protected:
    /// A new folder of the test, made the recording temp folder of the device settings.
    QString chooseFolder(const char* hint)
    {
        const QString folder = TestEnv::makeTempDir(QString::fromLatin1(hint));
        engine->getDeviceOptionsManager().setRecordingTempFolder(folder.toUtf8().constData());
        return folder;
    }

    /// A short take into the current document; the path of the file it went into.
    std::string take(FileSession* document)
    {
        engine->startRecording();
        EXPECT_TRUE(hand->recording());
        EXPECT_EQ(hand->state()->getSession(), document) << "the take goes into the open document";
        FileManager* track = document->getFileManager();
        const std::string path = track->fileName(track->getRecordingFileKey());
        for (int i = 0; i < 5; ++i)
            hand->feed();
        engine->stopAll(0, false);
        return path;
    }

    // Destroyed after TearDown took the engine: the engine's player writes into its journal.
    std::unique_ptr<HandRecording> hand;
};

TEST_F(RecordingTempFolderChoice, AnEmptyDocumentsTakeGoesToTheFolderChosenAfterItWasMade)
{
    hand = std::make_unique<HandRecording>(*engine);
    const QString first = chooseFolder("first-temp");
    FileSession* document = newDocument();
    const QString madeIn = QString::fromStdString(document->getFileManager()->getTempFolder());
    ASSERT_TRUE(madeIn.startsWith(first + QStringLiteral("/tervane-hvk-Temp/"))) << madeIn.toStdString();

    const QString second = chooseFolder("second-temp");
    const QString path = QString::fromStdString(take(document));
    EXPECT_TRUE(path.startsWith(second + QStringLiteral("/tervane-hvk-Temp/"))) << path.toStdString();
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_FALSE(QFileInfo::exists(madeIn)) << "the empty document's first folder is not left behind";

    // Now it holds a take: another choice leaves its store where its audio is.
    const std::string storeFolder = document->getFileManager()->getTempFolder();
    chooseFolder("third-temp");
    const QString next = QString::fromStdString(take(document));
    EXPECT_EQ(document->getFileManager()->getTempFolder(), storeFolder);
    EXPECT_TRUE(next.startsWith(QString::fromStdString(storeFolder))) << next.toStdString();
    EXPECT_TRUE(QFileInfo(path).isFile()) << "the first take is still there";
}

// Another copy of the program starting while this one holds a document with nothing in its store
// yet (a file opened, no take, no edit) clears the empty store folders it finds, the document's
// among them. The document's next recorded audio still has a place: its folder is made again,
// as private as before.
TEST_F(RecordingTempFolderChoice, AStoreWhoseEmptyFolderAnotherCopysStartRemovedStillRecords)
{
    const QString base = chooseFolder("shared-temp");
    const std::string file = path("opened.wav");
    ASSERT_TRUE(writeWav(file, 1, 4800));
    FileSession* document = openDocument(file);
    const QString storeFolder = QString::fromStdString(document->getFileManager()->getTempFolder());
    ASSERT_TRUE(QFileInfo(storeFolder).isDir());
    {
        AppEngine otherCopy(false, nullptr);
        otherCopy.getDeviceOptionsManager().setRecordingTempFolder(base.toUtf8().constData());
        otherCopy.applyLoadedSettings();
    }
    ASSERT_FALSE(QFileInfo::exists(storeFolder)) << "the other copy's start-up clean-up removed it";

    FileSessionImplementation& implementation = *document->getImplementation();
    ASSERT_TRUE(recordFrames(implementation, 0, 2400)) << messages().join(QLatin1Char('\n')).toStdString();
    FileManager* track = document->getFileManager();
    const QString take = QString::fromStdString(track->fileName(track->getRecordingFileKey()));
    EXPECT_TRUE(take.startsWith(storeFolder)) << take.toStdString();
    EXPECT_TRUE(QFileInfo(take).isFile());
    EXPECT_EQ(QFileInfo(storeFolder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                      QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions()) << "the folder is private again";
}

} // namespace RecordingTempFolderChoiceTests
