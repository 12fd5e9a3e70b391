// The downloader consent dialog: OK follows the agreement box; the links leave the dialog.
#include "dialogs/weblink/InstallYTDownloadDialog.h"

#include "dialogs/ModalStep.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

TEST(InstallYTDownloadDialog, OkFollowsTheAgreementBox)
{
    InstallYTDownloadDialog dialog;
    auto* box = dialog.findChild<QCheckBox*>("m_checkbox");
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_TRUE(box && buttons);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    EXPECT_EQ(dialog.windowTitle(), "Enable video downloader");
    EXPECT_EQ(dialog.minimumSize(), QSize(600, 400));

    int result = -1;
    ModalStep::on<InstallYTDownloadDialog>([&](InstallYTDownloadDialog* shown) {
        EXPECT_FALSE(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton); // disabled: nothing happens
        EXPECT_TRUE(shown->isVisible());
        ModalStep::clickIndicator(box);
        EXPECT_TRUE(ok->isEnabled());
        ModalStep::clickIndicator(box);
        EXPECT_FALSE(ok->isEnabled());
        ModalStep::clickIndicator(box);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    result = dialog.exec();
    EXPECT_EQ(result, QDialog::Accepted);

    InstallYTDownloadDialog second;
    ModalStep::on<InstallYTDownloadDialog>([](InstallYTDownloadDialog* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    EXPECT_EQ(second.exec(), QDialog::Rejected);
}

TEST(InstallYTDownloadDialog, TheDisclaimerLinksOpenOutside)
{
    InstallYTDownloadDialog dialog;
    auto* text = dialog.findChild<QTextBrowser*>("m_textBrowser");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->openExternalLinks());
    const QString markdown = InstallYTDownloadDialog::disclaimerMarkdown();
    EXPECT_TRUE(markdown.startsWith("<h1 align=\"center\">Disclaimer</h1>\n\nWhen you open web links for media "
                                    "content, Lumarel will automatically install and run **YT-DLP**"));
    EXPECT_TRUE(markdown.contains("[supported sites](https://"));
    EXPECT_TRUE(markdown.contains("from [https://github.com/yt-dlp/yt-dlp](https://"));
}
