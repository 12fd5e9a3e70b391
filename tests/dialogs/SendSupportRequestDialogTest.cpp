// The support form in crash mode and the crash-form hook: the initial state of the boxes, Send
// closing the form while the report file stays, and the hook's answer following "Restart app".
#include "dialogs/CrashReportForm.h"
#include "dialogs/SendSupportRequestDialog.h"

#include "common/LogCapture.h"
#include "common/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace SendSupportRequestDialogTest_detail {

// Shown on a widget whose dialog has not been shown yet: not hidden explicitly.
bool shown(const QWidget* widget)
{
    return !widget->isHidden();
}

TEST(SendSupportRequestDialog, CrashModeInitialState)
{
    SendSupportRequestDialog form(nullptr, true, QStringLiteral("/tmp/report.plcrash"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Send crash report"));
    EXPECT_TRUE(form.isCrashMode());
    EXPECT_EQ(form.crashReportPath(), QStringLiteral("/tmp/report.plcrash"));
    EXPECT_FALSE(shown(form.m_cancelButton));
    EXPECT_TRUE(shown(form.m_sendButton));
    for (QCheckBox* box : {form.m_attachScreenshot, form.m_attachAudio, form.m_attachProject}) {
        EXPECT_FALSE(shown(box)) << box->text().toStdString();
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    }
    EXPECT_EQ(form.m_restartAppAfterCrash->text(), QStringLiteral("Restart app"));
    EXPECT_TRUE(shown(form.m_restartAppAfterCrash));
    EXPECT_TRUE(form.m_restartAppAfterCrash->isChecked());
    EXPECT_EQ(form.m_restartInSafeMode->text(), QStringLiteral("start in safe mode (reset settings)"));
    EXPECT_TRUE(shown(form.m_restartInSafeMode));
    EXPECT_FALSE(form.m_restartInSafeMode->isChecked());
}

TEST(SendSupportRequestDialog, SupportModeHasNoRestartBoxes)
{
    SendSupportRequestDialog form(nullptr, false, QString());
    EXPECT_NE(form.windowTitle(), QStringLiteral("Send crash report"));
    EXPECT_TRUE(shown(form.m_cancelButton));
    EXPECT_TRUE(shown(form.m_attachScreenshot));
    EXPECT_FALSE(shown(form.m_restartAppAfterCrash));
    EXPECT_FALSE(shown(form.m_restartInSafeMode));
}

TEST(SendSupportRequestDialog, SendClosesTheFormAndKeepsTheReport)
{
    LogCapture log;
    const QString report = TestEnv::makeTempDir("crash") + QStringLiteral("/hv.plcrash");
    {
        QFile file(report);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("report");
    }
    {
        SendSupportRequestDialog form(nullptr, true, report);
        form.show();
        form.m_sendButton->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(QFile::exists(report));
    EXPECT_FALSE(log.lines(QStringLiteral("(Warning)")).filter(QStringLiteral("not available")).isEmpty());
}

// Acts on the next modal SendSupportRequestDialog once it is open.
void onNextForm(std::function<void(SendSupportRequestDialog&)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* form = qobject_cast<SendSupportRequestDialog*>(QApplication::activeModalWidget());
        if (!form)
            return;
        timer->stop();
        timer->deleteLater();
        action(*form);
    });
    timer->start();
}

TEST(CrashReportForm, AnswersWhetherRestartWasLeftChecked)
{
    CrashReportForm hook;
    QString seenPath;
    onNextForm([&](SendSupportRequestDialog& form) {
        seenPath = form.crashReportPath();
        EXPECT_TRUE(form.isCrashMode());
        EXPECT_EQ(form.parentWidget(), nullptr);
        form.m_sendButton->click();
    });
    EXPECT_TRUE(hook.runCrashForm(QStringLiteral("/r/one.plcrash")));
    EXPECT_EQ(seenPath, QStringLiteral("/r/one.plcrash"));

    onNextForm([](SendSupportRequestDialog& form) {
        form.m_restartAppAfterCrash->setChecked(false);
        form.close();
    });
    EXPECT_FALSE(hook.runCrashForm(QStringLiteral("/r/two.plcrash")));
}

} // namespace SendSupportRequestDialogTest_detail
