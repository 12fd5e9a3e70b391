// The remove-marker-file dialog under real input: each button's answer and result, Return and
// Escape, and the file line with its absolute folder and the bold name shown as it is.
#include "dialogs/RemoveMarkerFileDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace RemoveMarkerFileDialogTests {

TEST(RemoveMarkerFileDialogTest, AnswersAndResults)
{
    using Dialog = RemoveMarkerFileDialog;
    struct Case
    {
        const char* name;
        std::function<void(Dialog&)> act;
        int choice;
        int result;
    };
    const Case cases[] = {
        {"remove entry", [](Dialog& d) { QTest::mouseClick(d.removeEntryButton, Qt::LeftButton); }, 1, QDialog::Accepted},
        {"delete file", [](Dialog& d) { QTest::mouseClick(d.deleteFileButton, Qt::LeftButton); }, 2, QDialog::Accepted},
        {"cancel", [](Dialog& d) { QTest::mouseClick(d.standardCancelButton, Qt::LeftButton); }, 0, QDialog::Rejected},
        {"return", [](Dialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, 0, QDialog::Rejected},
        {"escape", [](Dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog(nullptr, QStringLiteral("/tmp/take 1.wav"));
        dialog.choice = 7; // shows whether the answer step ran
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_TRUE(dialog.standardCancelButton->isDefault());
        c.act(dialog);
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_FALSE(dialog.isVisible());
        // Escape closes without passing through the answer step.
        EXPECT_EQ(int(dialog.choice), std::string(c.name) == "escape" ? 7 : c.choice);
    }
}

TEST(RemoveMarkerFileDialogTest, FileLineShowsTheFolderAndTheBoldName)
{
    struct Case
    {
        QString path;
        QString text;
    };
    const Case cases[] = {
        {QStringLiteral("/data/voice/take 1.wav"), QStringLiteral("/data/voice/<b>take 1.wav</b>")},
        {QStringLiteral("relative.wav"), QDir::currentPath() + QStringLiteral("/<b>relative.wav</b>")},
        {QStringLiteral("/data/a<b>&c.wav"), QStringLiteral("/data/<b>a&lt;b&gt;&amp;c.wav</b>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        RemoveMarkerFileDialog dialog(nullptr, c.path);
        EXPECT_EQ(dialog.m_fileName->text(), c.text);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Remove File / Marker List Entry"));
    }
}

} // namespace RemoveMarkerFileDialogTests
