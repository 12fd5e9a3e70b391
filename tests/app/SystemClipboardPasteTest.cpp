// Copy and paste through the system clipboard of a GUI application (the offscreen platform keeps
// its clipboard in the process): the engine pastes its own copy while the clipboard still holds
// it, another program's audio once that replaced it, and refuses clipboard data that is not audio
// it can read without changing the document.
#include "engine/SessionTestSupport.h"

#include "Engine/filestore/ClipboardManager.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

using namespace SessionTestSupport;

namespace SystemClipboardPasteTests {

void putOnClipboard(const QByteArray& bytes)
{
    auto* mime = new QMimeData();
    mime->setData(QStringLiteral("audio/wav"), bytes);
    QGuiApplication::clipboard()->setMimeData(mime);
}

class SystemClipboard : public SessionFixture
{
protected:
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        SessionFixture::TearDown();
    }
};

TEST_F(SystemClipboard, OwnCopyThenAnotherProgramsAudioThenRefusedData)
{
    FileSession* source = newDocument();
    ASSERT_TRUE(recordFrames(*source->getImplementation(), 0, 9600));
    source->getTimeSelection().setSelection(FrameRange(1000, 3000));
    engine->copySelection(false, 1, 7);
    uint64_t token = 0;
    ASSERT_TRUE(ClipboardManager::hasClipboardAudio(&token));
    EXPECT_NE(token, 0u);
    EXPECT_EQ(source->getImplementation()->getCopyCommand()->getClipboardToken(), token);

    FileSession* target = newDocument();
    engine->paste(0);
    const std::vector<short> all = expectedSamples(1, 9600);
    std::vector<short> expected(all.begin() + 1000, all.begin() + 3000);
    ASSERT_EQ(trackSamples(*target->getFileManager()), expected);

    // Another program's audio: 500 frames of a WAV file at the document's rate.
    const std::string file = path("other.wav");
    ASSERT_TRUE(writeWav(file, 1, 500, testSample, target->getFileManager()->getSampleRate()));
    QFile wav(QString::fromStdString(file));
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    putOnClipboard(wav.readAll());
    target->getTimeSelection().clearSelection();
    target->getTimeSelection().setCursor(2000);
    engine->paste(0);
    const std::vector<short> other = expectedSamples(1, 500);
    expected.insert(expected.end(), other.begin(), other.end());
    ASSERT_EQ(target->getFileManager()->getFrameCount(), 2500);
    ASSERT_EQ(trackSamples(*target->getFileManager()), expected);

    // Data under the audio type that is no WAV: nothing changes.
    putOnClipboard(QByteArray(4096, '\x55'));
    target->getTimeSelection().clearSelection();
    engine->paste(0);
    EXPECT_EQ(trackSamples(*target->getFileManager()), expected);
}

} // namespace SystemClipboardPasteTests
