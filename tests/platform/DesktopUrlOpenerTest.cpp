// Opening a web address through the desktop's opener, with a stand-in xdg-open on the PATH that
// behaves as the real one does: the address arrives as one argument whatever it holds; an opener
// that gives up (no web browser: status 3 and its words on the error output) or dies is reported
// with the reason, once; without any opener the failure is reported at once.
#include "platform/DesktopUrlOpener.h"
#include "common/TestMain.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QUrl>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace DesktopUrlOpenerTest_detail {

/// PATH begins with a folder of this test's own for as long as it lives.
class StandInPath
{
public:
    StandInPath() : folder(TestEnv::makeTempDir(QStringLiteral("opener"))), saved(qgetenv("PATH"))
    {
        qputenv("PATH", folder.toUtf8() + ':' + saved);
    }
    ~StandInPath() { qputenv("PATH", saved); }

    /// An xdg-open in the folder that runs `body` (a POSIX shell script).
    void opener(const QByteArray& body) const
    {
        QFile file(folder + QStringLiteral("/xdg-open"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    /// PATH holds this folder alone (which has no opener yet).
    void only() const { qputenv("PATH", folder.toUtf8()); }

    const QString folder;

private:
    const QByteArray saved;
};

TEST(DesktopUrlOpener, TheAddressArrivesAsOneArgument)
{
    StandInPath path;
    const QString got = path.folder + QStringLiteral("/got.txt");
    path.opener("printf '%s\\n' \"$#\" \"$1\" > '" + got.toUtf8() + ".part' && mv '" + got.toUtf8() + ".part' '" +
                got.toUtf8() + "'");
    const QUrl url(QStringLiteral("https://example.invalid/a b/it's;$(touch pwned)?q=\"x\"&r=`id`"));
    QObject context;
    int failures = 0;
    EXPECT_TRUE(DesktopUrlOpener::open(url, &context, [&](const QString&) { ++failures; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(got); }, 20000));
    QFile file(got);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "1\n" + url.toString(QUrl::FullyEncoded).toUtf8() + "\n");
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
    EXPECT_FALSE(QFile::exists(path.folder + QStringLiteral("/pwned")));
}

TEST(DesktopUrlOpener, AnOpenerThatGivesUpOrDiesIsReportedWithTheReason)
{
    struct Case
    {
        const char* name;
        QByteArray script;
        QStringList reason; ///< parts of the reason
    };
    const Case cases[] = {
        {"no web browser",
         "echo \"/usr/bin/xdg-open: 882: w3m: not found\" >&2\n"
         "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3",
         {QStringLiteral("status 3"), QStringLiteral(": xdg-open: no method available for opening 'https://")}},
        {"the opener dies", "kill -9 $$", {QStringLiteral("ended abnormally")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInPath path;
        path.opener(c.script);
        QObject context;
        int failures = 0;
        QString reason;
        EXPECT_TRUE(DesktopUrlOpener::open(QUrl(QStringLiteral("https://example.invalid/help/")), &context,
                                           [&](const QString& why) {
                                               ++failures;
                                               reason = why;
                                           }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return failures > 0; }, 20000));
        for (const QString& part : c.reason)
            EXPECT_TRUE(reason.contains(part)) << reason.toStdString();
        EXPECT_TRUE(reason.contains(path.folder + QStringLiteral("/xdg-open"))) << "names the opener that ran";
        EXPECT_EQ(failures, 1);
    }
}

TEST(DesktopUrlOpener, WithoutAnyOpenerTheFailureComesAtOnce)
{
    StandInPath path;
    path.only();
    QObject context;
    std::optional<QString> reason;
    EXPECT_FALSE(DesktopUrlOpener::open(QUrl(QStringLiteral("https://example.invalid/")), &context,
                                        [&](const QString& why) { reason = why; }));
    ASSERT_TRUE(reason.has_value());
    EXPECT_FALSE(reason->isEmpty());
}

} // namespace DesktopUrlOpenerTest_detail
