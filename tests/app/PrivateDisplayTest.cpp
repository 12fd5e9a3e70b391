// The display of a test's own: a walk whose Xvfb does not come up must not go on on the test
// script's shared display, where the windows of the walks beside it overlap its own and show in
// its grabs.
#include "PrivateDisplay.h"
#include "X11Windows.h"

#include "common/TestMain.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

/// The environment variables ensure() reads and writes, put back at the end.
class SavedEnvironment
{
public:
    SavedEnvironment()
    {
        for (const char* name : {"DISPLAY", "PATH", PrivateDisplay::startedVariable})
            m_saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    ~SavedEnvironment()
    {
        for (const Saved& s : m_saved)
            s.set ? qputenv(s.name, s.value) : qunsetenv(s.name);
    }

private:
    struct Saved
    {
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<Saved> m_saved;
};

TEST(PrivateDisplay, AnXvfbThatDoesNotStartLeavesTheTestWithoutADisplayNotOnTheSharedOne)
{
    SavedEnvironment saved;
    const QString bin = TestEnv::makeTempDir(QStringLiteral("no-xvfb"));
    QFile fake(bin + QStringLiteral("/Xvfb"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\nexit 1\n");
    fake.close();
    fake.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    qputenv("PATH", (bin + QStringLiteral(":/usr/bin:/bin")).toLocal8Bit());
    qputenv("DISPLAY", ":4711");
    qunsetenv(PrivateDisplay::startedVariable);

    EXPECT_FALSE(PrivateDisplay::ensure());
    EXPECT_EQ(qgetenv("DISPLAY"), QByteArray(":4711")) << "the display is left as it was";
    EXPECT_FALSE(PrivateDisplay::ensure()) << "and the next window helper of the test hears the same";
    X11Windows windows;
    EXPECT_FALSE(windows.available()) << "the walk reaches no display";
}

TEST(PrivateDisplay, WithoutXvfbTheTestScriptsDisplayStays)
{
    SavedEnvironment saved;
    qputenv("PATH", TestEnv::makeTempDir(QStringLiteral("empty-path")).toLocal8Bit());
    qputenv("DISPLAY", ":4711");
    qunsetenv(PrivateDisplay::startedVariable);
    EXPECT_TRUE(PrivateDisplay::ensure());
    EXPECT_EQ(qgetenv("DISPLAY"), QByteArray(":4711"));
}

} // namespace
