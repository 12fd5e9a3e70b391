#pragma once
// Helpers shared by every test executable.
#include <QString>

#include <string>

namespace TestEnv {
// The private folder this test process runs in (HOME, TMPDIR and every XDG folder live below it). It goes
// when the process ends, however it ends (LUMAREL_KEEP_TEST_HOME=1 keeps it); a test process
// started by this one makes its own inside it.
QString root();
// A fresh empty folder below root(), unique within the process.
QString makeTempDir(const QString& hint = QStringLiteral("t"));
// Path of a file in tests/fixtures.
QString fixture(const QString& name);
// Absolute path of a file or folder in the source tree, from its path relative to the checkout's
// root ("res/DefaultSettings.hv"). The text lives as long as the process.
const char* sourcePath(const char* relative);
// True when the process runs as root (permission tests then use other means).
bool runningAsRoot();
// The file in a test process's root where the System V objects it creates are written down
// (SysvIpcObjects); read when the root goes.
std::string sysvObjectsRecord(const std::string& root);
}

#if defined(LUMAREL_TEST_APP_OBJECT)
class QCoreApplication;
// Executables built with the application-object main define these: the program's application
// object instead of a plain QApplication, and its orderly end after the tests.
QCoreApplication* createTestApplicationObject(int& argc, char** argv);
void destroyTestApplicationObject(QCoreApplication* app);
#endif
