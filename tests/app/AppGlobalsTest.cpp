// The objects that exist before main: the registered engine handle without an engine, an empty
// profile; a run that ends before initialisation writes nothing.
#include "app/ProgramPath.h"
#include "app/AppGlobals.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/Profile.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace AppGlobalsTest_detail {

TEST(AppGlobals, TheEngineHandleIsRegisteredBeforeMainWithoutAnEngine)
{
    EXPECT_EQ(AppEngine::getRegistered(), &AppGlobals::engine());
    EXPECT_FALSE(AppGlobals::engine().hasImplementation());
    AppGlobals::engine().shutdown(); // no engine: nothing happens
    EXPECT_TRUE(AppGlobals::executablePath().empty());
}

TEST(AppGlobals, ARunEndingBeforeInitialisationWritesNothing)
{
    const QString home = TestEnv::makeTempDir(QStringLiteral("home"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_CACHE_HOME", home + "/cache");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(lumarelBinary(), {"--help"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    // The application object opens the log and the marker database before the command line is
    // read; nothing else -- no settings, no schema tables -- may be written by such a run.
    QStringList written;
    QDirIterator it(home, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).fileName();
        if (name != QStringLiteral("Lumarel.log") && !name.startsWith(QStringLiteral("hvMetaData.db")))
            written << path;
    }
    EXPECT_TRUE(written.isEmpty()) << written.join(", ").toStdString();
}

} // namespace AppGlobalsTest_detail
