// The file format, combine-to-stereo, marker-history clean-up and track offset dialogs and the
// marker search field with its popup on the test display, each grabbed from the screen and checked to show more than
// one colour. With LUMAREL_SCREENSHOT_DIR set the grabs are kept there as tool-<name>.png.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "dialogs/CombineMonoToStereoDialog.h"
#include "dialogs/EditTrackOffsetDialog.h"
#include "dialogs/FileFormatDialog.h"
#include "dialogs/MarkerDbCleanupDialog.h"
#include "dialogs/SearchBoxEdit.h"
#include "dialogs/SearchListBox.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/MarkerDB.h"
#include "Engine/settings/SearchHistoryData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/StringTableQt.h"
#include "widgets/FontStyleComboBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ToolDialogsScreenshotTests {

/// Keeps the grab under LUMAREL_SCREENSHOT_DIR; answers how many colours it shows (up to 3).
int keep(const QImage& grab, const char* name)
{
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        grab.save(QDir(dir).filePath(QStringLiteral("tool-%1.png").arg(QLatin1String(name))));
    QSet<QRgb> colours;
    for (int y = 0; y < grab.height() && colours.size() < 3; y += 3)
        for (int x = 0; x < grab.width() && colours.size() < 3; x += 3)
            colours.insert(grab.pixel(x, y));
    return int(colours.size());
}

/// Shows the window at a fixed place and grabs the screen area of `area` (the window's frame when
/// empty) once it has painted.
QImage grabShown(QWidget& window, QRect area = QRect())
{
    window.move(30, 30);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    window.activateWindow();
    QTest::qWait(300);
    if (area.isEmpty())
        area = window.frameGeometry();
    return window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

TEST(ToolDialogsScreenshot, EveryDialogIsShown)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    StringTableQt texts;
    const QString folder = TestEnv::makeTempDir(QStringLiteral("shots"));
    auto* database = new MarkerDB();
    ASSERT_TRUE(database->openOrCreateFileMarkerDB((folder + QStringLiteral("/hvMetaData.db")).toUtf8().constData()));
    AppEngineStateTestSupport::EngineUnderTest engine(database);
    std::vector<FileSession*> sessions;
    for (auto [name, rate] : {std::pair{"Lesson 4 voice.wav", 44100}, std::pair{"Lesson 4 EGG.wav", 44100},
                              std::pair{"Warm-up.wav", 48000}}) {
        const std::string path = (folder + QLatin1Char('/') + QLatin1String(name)).toStdString();
        ASSERT_TRUE(SessionTestSupport::writeWav(path, 1, 4800, SessionTestSupport::testSample, rate));
        FileSession* session = engine.handle->createFileSession(true, nullptr, nullptr);
        sessions.push_back(session);
        ASSERT_TRUE(session->openFile(path, nullptr, std::string()));
    }
    database->registerFile((folder + QStringLiteral("/gone.wav")).toStdString(), 44100, 1000, nullptr, false, false);

    {
        FileFormatDialog format(nullptr, sessions.front());
        EXPECT_GT(keep(grabShown(format), "format"), 2);
        format.hide();
        format.fillChoices();
        for (QWidget* w : std::initializer_list<QWidget*>{format.m_currentLabel, format.m_changeToLabel,
                                                          format.m_newSamplingRate, format.m_newBitDepth,
                                                          format.m_newChannelFormat})
            w->show();
        format.m_newSamplingRate->setCurrentIndex(4);
        format.adjustSize();
        EXPECT_GT(keep(grabShown(format), "format-choices"), 2);
    }
    {
        CombineMonoToStereoDialog combine;
        EXPECT_GT(keep(grabShown(combine), "combine"), 2);
        combine.ui->m_rightFile->showPopup();
        QTest::qWait(300);
        const QRect area = combine.frameGeometry().adjusted(0, 0, 60, 120);
        EXPECT_GT(keep(combine.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage(),
                       "combine-list"),
                  2);
        combine.ui->m_rightFile->hidePopup();
    }
    {
        MarkerDbCleanupDialog cleanup(nullptr);
        cleanup.calculateButton->click();
        EXPECT_GT(keep(grabShown(cleanup), "cleanup"), 2);
    }
    {
        engine.handle->getOptions().searchHistory->terms = {{"vibrato", 4 | 1}, {"Lesson 4", 4 | 2}, {"high C", 4 | 1 | 2}};
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new SearchBoxEdit(&window);
        layout->addWidget(field);
        layout->addWidget(new QLabel(QStringLiteral("The empty field without the focus shows its placeholder."), &window));
        auto* other = new QLineEdit(&window);
        layout->addWidget(other);
        window.resize(300, 110);
        other->setFocus();
        EXPECT_GT(keep(grabShown(window), "search-placeholder"), 2);
        field->setFocus();
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(20, field->height() / 2));
        ASSERT_TRUE(field->popup->isVisible());
        QTest::qWait(300);
        const QRect area = window.frameGeometry().united(field->popup->frameGeometry());
        EXPECT_GT(keep(window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage(),
                       "search-popup"),
                  2);
        field->popup->hide();
    }
    {
        // The first document with a second track, moved against it.
        FileSession* session = sessions.front();
        const std::string second = (folder + QStringLiteral("/Lesson 4 EGG.wav")).toStdString();
        FileSessionImplementation* doc = session->getImplementation();
        ASSERT_TRUE(doc->getOrCreateReferenceTrack()->openForReading(second, true, nullptr, nullptr, nullptr, nullptr));
        doc->setupReferenceTrack();
        doc->setSourcePaths((folder + QStringLiteral("/Lesson 4 voice.wav")).toStdString(), second);
        session->updateChannelLayout();
        engine.handle->setCurrentFileSession(session);
        EditTrackOffsetDialog::showInstance(2);
        QPointer<EditTrackOffsetDialog> offset = EditTrackOffsetDialog::instance();
        ASSERT_NE(offset, nullptr);
        offset->m_laterButton->click();
        EXPECT_GT(keep(grabShown(*offset), "track-offset"), 2);
        delete offset.data();
    }
    for (FileSession* session : sessions)
        engine.handle->closeFileSession(session);
}

} // namespace ToolDialogsScreenshotTests
