#pragma once
// A local HTTP(S) server for the network tests: tests/fixtures/network/test_server.py in a child
// process, bound to 127.0.0.1 on a port chosen at run time. It ends with this object (its standard
// input closes; a kill follows when it does not), also when a test fails.
#include "common/TestMain.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

class LocalHttpServer
{
public:
    /// Serves the files of `root` under /files/...; with `tls` over HTTPS with a fresh
    /// self-signed certificate for 127.0.0.1 (its file: `certificate`), which a test may trust.
    explicit LocalHttpServer(const QString& root = QString(), bool tls = false)
    {
        QStringList arguments{TestEnv::fixture("network/test_server.py"), "--root",
                              root.isEmpty() ? TestEnv::makeTempDir("www") : root};
        if (tls) {
            const QString folder = TestEnv::makeTempDir("tls");
            QProcess openssl;
            openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
                                      "-addext", "subjectAltName=IP:127.0.0.1", "-days", "1", "-keyout",
                                      folder + "/key.pem", "-out", folder + "/cert.pem"});
            openssl.waitForFinished(30000);
            certificate = folder + "/cert.pem";
            arguments << "--cert" << certificate << "--key" << folder + "/key.pem";
        }
        process.start("python3", arguments);
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && !process.canReadLine())
            process.waitForReadyRead(100);
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        if (line.startsWith("PORT "))
            port = line.mid(5).toInt();
        scheme = tls ? "https" : "http";
    }
    ~LocalHttpServer()
    {
        process.closeWriteChannel();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool isRunning() const { return port > 0; }
    QString url(const QString& path) const
    {
        return QString("%1://127.0.0.1:%2%3").arg(scheme).arg(port).arg(path);
    }

    QProcess process;
    QString scheme;
    QString certificate;
    int port = 0;
};
