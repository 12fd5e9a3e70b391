// The JACK library's complaints about a server that does not run: with the handlers installed
// they reach the program's log and nothing reaches the terminal (standard error). The audio and
// MIDI libraries ask for a server at every start; without the handlers every start printed
// "Cannot connect to server socket" and "jack server is not running".
#include "DeviceEnumerationFakeSource.h"

#include "Engine/audio/JackMessageLog.h"

#include "common/TestMain.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QFile>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace JackMessageLogTests {

// The standard error of this process goes into a file while the object lives.
class StandardErrorCapture
{
public:
    explicit StandardErrorCapture(const QString& path) : m_path(path)
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int file = ::open(path.toUtf8().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, 2);
        ::close(file);
    }
    ~StandardErrorCapture() { restore(); }
    QByteArray text()
    {
        restore();
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    QString m_path;
    int m_saved = -1;
};

TEST(JackMessageLog, AServerThatDoesNotRunIsLoggedNotPrinted)
{
    using ClientOpen = void* (*)(const char*, int, int*, ...);
    auto clientOpen = reinterpret_cast<ClientOpen>(dlsym(RTLD_DEFAULT, "jack_client_open"));
    if (clientOpen == nullptr)
        SKIP_OR_FAIL_WITHOUT(MissingService::jack) << "no JACK library in the process";

    DeviceEnumerationLog log(LogLevel::Audio);
    ASSERT_TRUE(routeJackMessagesToLog());

    const QString errPath = TestEnv::makeTempDir(QStringLiteral("stderr")) + QStringLiteral("/stderr.txt");
    StandardErrorCapture capture(errPath);
    constexpr int noStartServer = 0x01;
    constexpr int serverName = 0x04;
    int status = 0;
    const QByteArray server = "lumarel-no-such-server-" + QByteArray::number(::getpid());
    void* client = clientOpen("lumarel-test", noStartServer | serverName, &status, server.constData());
    const QByteArray printed = capture.text();

    ASSERT_EQ(client, nullptr) << "no server of that name runs";
    EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();
    EXPECT_NE(log.text().find("JACK: "), std::string::npos) << "the library's lines are in the log";
}

} // namespace JackMessageLogTests
