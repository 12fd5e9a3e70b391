// A support request through the real program and real X input, to a service that answers with a
// redirect (307): Help > Send Support Request, a message typed, Send. The user reads "Send Error"
// with the redirect as its reason, never "Success"; nothing reached the service's new place; the
// form is still open with the message as typed; and the settings file that keeps the user's name
// and address is readable by the user alone.
#include "MessageBoxText.h"
#include "ProgramRun.h"
#include "ProgramStart.h"
#include "ProgramWalk.h"
#include "X11Clipboard.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "engine/network/LocalHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace ProgramSupportRequestTest_detail {

using namespace ProgramWalk;

TEST(ProgramSupportRequest, ARedirectedRequestIsReportedAsNotSent)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("support-request"));
    run.accessible(); // the box is read through the program's accessibility
    const QString uploads = TestEnv::makeTempDir("uploads");
    LocalHttpServer server(uploads);
    ASSERT_TRUE(server.isRunning());
    {
        QDir().mkpath(QFileInfo(run.configFile()).absolutePath());
        QFile config(run.configFile());
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        QTextStream out(&config);
        out << "[NetworkServices]\nSupportService=" << server.url("/redirect/support?code=307") << "\n"
            << "[SendSupportRequest]\nname=Ann Example\nemail=ann@example.org\n";
    }
    QFile::setPermissions(run.configFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther);
    xcb_window_t shown = 0;
    ASSERT_TRUE(startShowing(x, run, {}, QString(), shown)); // the new recording, settled
    const std::optional<xcb_window_t> window = shown;
    QProcess& program = *run.process();

    X11Keys keys;
    const std::optional<xcb_window_t> form =
        menuDialog(x, run, keys, *window, "alt+h", {QStringLiteral("r")}, QStringLiteral("Send Support Request"));
    ASSERT_TRUE(form.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(keys.focus(*form)) << "the form never took the keyboard focus";
    // Name and address are remembered, so the message has the focus; the screenshot box comes next,
    // where Return presses Send.
    const QString message = QStringLiteral("The pitch trace stops after ten seconds");
    ASSERT_TRUE(keys.type(*form, message));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Tab"), QStringLiteral("Return")}));

    const std::optional<xcb_window_t> box = waitForDialog(x, run, QStringLiteral("Send Error"), 60000);
    ASSERT_TRUE(box.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    EXPECT_FALSE(waitForDialog(x, run, QStringLiteral("Success"), 100).has_value());
    // The box's text, read once it is drawn.
    std::optional<QString> text;
    ProgramRun::waitUntil([&] {
        text = messageBoxText(run.accessible(), x, *box);
        return text.has_value() && text->contains(QStringLiteral("(HTTP 307)"));
    }, 15000);
    keepShot(x, *box, run, QStringLiteral("support-request-redirected.png"));
    ASSERT_TRUE(text.has_value()) << "the box shows no text";
    EXPECT_TRUE(text->contains(QStringLiteral("error sending the support request."))) << text->toStdString();
    EXPECT_TRUE(text->contains(QStringLiteral("(HTTP 307)"))) << text->toStdString();
    EXPECT_TRUE(QDir(uploads).entryList({QStringLiteral("support-*")}, QDir::Dirs).isEmpty())
        << "the request was not posted again at the redirect's target";
    ASSERT_TRUE(pressDefaultButton(keys, *box));
    ASSERT_TRUE(ProgramRun::waitUntil(
        [&] { return !waitForDialog(x, run, QStringLiteral("Send Error"), 100).has_value(); }, 10000));

    // The form waits for another try with the message as typed.
    ASSERT_TRUE(waitForDialog(x, run, QStringLiteral("Send Support Request"), 5000).has_value()) << titles(x, run);
    const std::optional<QRect> formRect = x.rectOf(*form);
    ASSERT_TRUE(formRect.has_value());
    ASSERT_TRUE(XdoTool::click(formRect->topLeft() + QPoint(formRect->width() / 2, formRect->height() * 55 / 100)));
    ASSERT_TRUE(keys.focus(*form));
    X11Clipboard clipboard;
    const std::optional<QString> copied =
        clipboard.copiedBy([] { XdoTool::keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")}); });
    EXPECT_EQ(copied.value_or(QString()), message);

    // The name and address went to the settings file, which nobody else may read.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(run.configFile()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    QFile config(run.configFile());
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_TRUE(config.readAll().contains("email=ann@example.org"));

    keys.focus(*form);
    XdoTool::keys({QStringLiteral("Escape")});
    ASSERT_TRUE(ProgramRun::waitUntil(
        [&] { return !waitForDialog(x, run, QStringLiteral("Send Support Request"), 100).has_value(); }, 10000))
        << titles(x, run);
    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace ProgramSupportRequestTest_detail
