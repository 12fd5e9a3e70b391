// The HTTP request helper against a local server: form encoding, HMAC vectors, the Qt and curl
// carriers and the fallback between them, inactivity limits, multipart bodies and the answers
// that do not count as delivered, and certificates.
#include "Engine/network/WebRequest.h"
#include "Engine/network/RequestControl.h"

#include "app/ProcessMemory.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "engine/network/CurlProcesses.h"
#include "engine/network/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <memory>
#include <thread>

namespace WebRequestTest_detail {

QString writeServedFile(const QString& folder, const QString& name, const QByteArray& data)
{
    QFile file(folder + "/" + name);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return file.fileName();
}

} // namespace WebRequestTest_detail

using namespace WebRequestTest_detail;

TEST(WebRequestForm, EncodesValuesNotNamesInNameOrder)
{
    struct Case {
        WebRequest::Fields fields;
        QByteArray body;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"q", "a b&c=d"}}, "q=a%20b%26c%3Dd"},
        {{{"b", "2"}, {"a", "1"}, {"B", "3"}}, "B=3&a=1&b=2"},
        {{{"na me", "-._~Zz09"}}, "na me=-._~Zz09"},
        {{{"u", QString::fromUtf8("é+/")}}, "u=%C3%A9%2B%2F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebRequest::encodeForm(c.fields), c.body) << c.body.constData();
}

// RFC 4231, test cases 1-4, 6 and 7 (case 5 truncates its output).
TEST(WebRequestSignature, HmacSha256MatchesRfc4231)
{
    struct Case {
        QByteArray key, data;
        const char* mac;
    };
    const Case cases[] = {
        {QByteArray(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {QByteArray(20, '\xaa'), QByteArray(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), QByteArray(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {QByteArray(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {QByteArray(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
         "hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebRequest::hmacSha256(c.key, c.data).toHex(), QByteArray(c.mac));

    const WebRequest::Fields fields{{"b", "2"}, {"a", "1"}};
    EXPECT_EQ(WebRequest::signFields("k", fields), WebRequest::hmacSha256("k", "12"));
    EXPECT_EQ(WebRequest::signFields("k", {}), WebRequest::hmacSha256("k", ""));
}

TEST(WebRequestCarriers, QtAndCurlPostTheSameFormAndParseTheReply)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.isRunning());
    const WebRequest::Fields fields{{"token", "secret value"}, {"project", "DENO"}};
    for (WebRequest::Route route : {WebRequest::Route::QtOnly, WebRequest::Route::CurlOnly}) {
        QJsonObject reply{{"stale", 1}};
        QByteArray raw;
        ASSERT_TRUE(WebRequest::post(server.url("/echo"), fields, reply, &raw, route));
        EXPECT_FALSE(raw.isEmpty());
        EXPECT_FALSE(reply.contains("stale")) << "the server's object replaces the caller's";
        EXPECT_EQ(reply["method"].toString(), "POST");
        EXPECT_EQ(reply["contentType"].toString(), "application/x-www-form-urlencoded");
        EXPECT_EQ(reply["body"].toString(), "project=DENO&token=secret%20value");
    }
}

TEST(WebRequestCarriers, FallbackToCurlAfterAnEmptyQtReplyAndErrorsKept)
{
    LogCapture log;
    LocalHttpServer server;
    ASSERT_TRUE(server.isRunning());
    QJsonObject reply;
    QByteArray raw;
    // Qt succeeds with an empty body: curl is asked, and finds it empty too.
    EXPECT_FALSE(WebRequest::post(server.url("/empty"), {{"a", "1"}}, reply, &raw, WebRequest::Route::QtWithCurlFallback));
    EXPECT_TRUE(log.text().contains("Request through Qt failed, trying curl"));
    EXPECT_TRUE(log.text().contains("curl result empty"));

    // A closed port fails both ways; the Qt attempt's error text stays.
    QString closed;
    {
        LocalHttpServer gone;
        closed = gone.url("/echo");
    }
    QJsonObject failed;
    EXPECT_FALSE(WebRequest::post(closed, {{"a", "1"}}, failed, nullptr, WebRequest::Route::QtWithCurlFallback));
    EXPECT_FALSE(failed["errMsg"].toString().isEmpty());
    EXPECT_NE(failed["errMsg"].toString(), "waiting for network reply");
    EXPECT_TRUE(log.text().contains("curl error:"));
}

TEST(WebRequestCarriers, CurlGetsTheBodyOnStandardInputAndRefusesOddUrls)
{
    LocalHttpServer server;
    ASSERT_TRUE(server.isRunning());
    // A stalling answer keeps curl running long enough to read its command line.
    const QString url = server.url("/stall?ms=1500");
    std::atomic<bool> done{false};
    QStringList seen;
    std::thread watcher([&] {
        while (!done && seen.isEmpty()) {
            seen = CurlProcesses::commandLines(url);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    QJsonObject reply;
    WebRequest::requestWithCurl(url, {{"token", "TOPSECRET123"}}, reply, nullptr, true, QString());
    done = true;
    watcher.join();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_FALSE(seen.first().contains("TOPSECRET123")) << seen.first().toStdString();
    EXPECT_TRUE(seen.first().contains("--data-binary @-")) << seen.first().toStdString();

    for (const char* bad : {"-o/tmp/x", "ftp://127.0.0.1/x", "scp://h/x", ""})
        EXPECT_FALSE(WebRequest::isAcceptableCurlUrl(bad)) << bad;
    EXPECT_FALSE(WebRequest::requestWithCurl("--output=/tmp/x", {}, reply, nullptr, false, QString()));
}

TEST(WebRequestGet, InactivityLimitTricklesPassStallsFail)
{
    LogCapture log;
    LocalHttpServer server;
    ASSERT_TRUE(server.isRunning());
    QByteArray body;
    // Data every 200 ms for 3 s outlasts a 1000 ms limit without ever being idle that long.
    EXPECT_TRUE(WebRequest::get(QUrl(server.url("/trickle?ms=3000&every=200")), body, 1000));
    EXPECT_GE(body.size(), 5);

    const QString stall = server.url("/stall?ms=6000");
    EXPECT_FALSE(WebRequest::get(QUrl(stall), body, 1000));
    EXPECT_TRUE(log.text().contains(WebRequest::timeoutMessage(1000, stall))) << log.text().toStdString();

    QJsonObject reply;
    EXPECT_FALSE(WebRequest::postForm(stall, {}, reply, nullptr, 1000));
    EXPECT_EQ(reply["errMsg"].toString(), WebRequest::timeoutMessage(1000, stall));
}

TEST(WebRequestGet, RedirectsFollowedHttpErrorsFail)
{
    const QString root = TestEnv::makeTempDir("www");
    writeServedFile(root, "a.txt", "content");
    LocalHttpServer server(root);
    ASSERT_TRUE(server.isRunning());
    QByteArray body;
    EXPECT_TRUE(WebRequest::get(QUrl(server.url("/redirect/files/a.txt")), body, 5000));
    EXPECT_EQ(body, "content");
    EXPECT_FALSE(WebRequest::get(QUrl(server.url("/status/404")), body, 5000));
    EXPECT_FALSE(WebRequest::get(QUrl(server.url("/status/500")), body, 5000));
}

TEST(WebRequestMultipart, FilePartsFirstMissingFilesLeftOut)
{
    const QString folder = TestEnv::makeTempDir("upload");
    const QString log = writeServedFile(folder, "my log.txt", "LOGDATA");
    LocalHttpServer server;
    ASSERT_TRUE(server.isRunning());
    QJsonObject reply;
    QByteArray raw;
    ASSERT_TRUE(WebRequest::postMultipart(server.url("/echo"), {{"name", "Ann"}, {"message", "Hello & bye"}},
                                          {{"logfile", log}, {"audio", folder + "/missing.flac"}, {"screenshot", ""}},
                                          reply, &raw, 10000));
    EXPECT_TRUE(reply["contentType"].toString().startsWith("multipart/form-data; boundary="));
    const QString body = reply["body"].toString();
    const qsizetype file = body.indexOf("name=\"logfile\"; filename=\"my log.txt\"");
    const qsizetype message = body.indexOf("name=\"message\"");
    const qsizetype name = body.indexOf("name=\"name\"");
    ASSERT_GE(file, 0);
    EXPECT_LT(file, message);
    EXPECT_LT(message, name);
    EXPECT_TRUE(body.contains("LOGDATA"));
    EXPECT_TRUE(body.contains("Hello & bye"));
    EXPECT_FALSE(body.contains("audio"));
    EXPECT_FALSE(body.contains("screenshot"));
}

// A request held by a control: an answer that trickles in (never idle long enough for the
// inactivity limit) ends at the control's total limit, a cancel from the waiting thread's event
// loop ends it at once, and a control cancelled before the wait never lets it start; each call
// fails and says why. A control without a total limit changes nothing.
TEST(WebRequestMultipart, AControlBoundsTheWholeRequestAndCancelsIt)
{
    LogCapture log;
    LocalHttpServer server;
    ASSERT_TRUE(server.isRunning());
    // Ten minutes of one byte every 100 ms: without a bound the call would wait that long.
    const QString trickle = server.url("/trickle?ms=600000&every=100");
    struct Case
    {
        const char* name;
        int totalMs;
        bool cancelOnceWaiting;
        bool cancelBefore;
        QString message;
    };
    const Case cases[] = {
        {"total limit", 1500, false, false, RequestControl::overrunMessage(1500, trickle)},
        {"cancel while waiting", 0, true, false, RequestControl::cancelledMessage()},
        {"cancelled before", 0, false, true, RequestControl::cancelledMessage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestControl control(c.totalMs);
        if (c.cancelBefore)
            control.cancel();
        if (c.cancelOnceWaiting)
            QTimer::singleShot(0, [&control] { control.cancel(); }); // runs inside the wait's own loop
        QJsonObject reply;
        EXPECT_FALSE(WebRequest::postMultipart(trickle, {{"name", "Ann"}}, {}, reply, nullptr, 5000, &control));
        EXPECT_EQ(reply["errMsg"].toString(), c.message);
        EXPECT_TRUE(log.text().contains(c.message)) << log.text().toStdString();
        EXPECT_EQ(control.cancelled(), c.cancelBefore || c.cancelOnceWaiting);
    }

    RequestControl unbounded;
    QJsonObject reply;
    EXPECT_TRUE(WebRequest::postMultipart(server.url("/echo"), {{"name", "Ann"}}, {}, reply, nullptr, 5000, &unbounded));
    EXPECT_EQ(reply["method"].toString(), "POST");
    EXPECT_FALSE(unbounded.cancelled() || unbounded.overran());
}

TEST(WebRequestTls, SelfSignedCertificatesAreRefused)
{
    LogCapture log;
    const QString root = TestEnv::makeTempDir("www");
    writeServedFile(root, "a.txt", "content");
    LocalHttpServer server(root, true);
    ASSERT_TRUE(server.isRunning());
    QByteArray body;
    EXPECT_FALSE(WebRequest::get(QUrl(server.url("/files/a.txt")), body, 5000));
    QJsonObject reply;
    EXPECT_FALSE(WebRequest::postForm(server.url("/echo"), {{"a", "1"}}, reply, nullptr, 5000));
    EXPECT_FALSE(WebRequest::postMultipart(server.url("/echo"), {{"a", "1"}}, {}, reply, nullptr, 5000));
    EXPECT_TRUE(log.text().contains("SSL error:"));
    EXPECT_FALSE(WebRequest::requestWithCurl(server.url("/echo"), {{"a", "1"}}, reply, nullptr, true, QString()));
}

TEST(WebRequestThreads, EachThreadUsesAManagerOfItsOwn)
{
    const QString root = TestEnv::makeTempDir("www");
    writeServedFile(root, "a.txt", "content");
    LocalHttpServer server(root);
    ASSERT_TRUE(server.isRunning());
    QNetworkAccessManager* mainManager = WebRequest::networkAccessManager();
    const QString url = server.url("/files/a.txt");
    auto lookup = [url] {
        QByteArray body;
        const bool ok = WebRequest::get(QUrl(url), body, 5000);
        return std::make_pair(WebRequest::networkAccessManager(), ok && body == "content");
    };
    auto first = QtConcurrent::run(lookup);
    auto second = QtConcurrent::run(lookup);
    const auto a = first.result();
    const auto b = second.result();
    EXPECT_TRUE(a.second);
    EXPECT_TRUE(b.second);
    EXPECT_NE(a.first, mainManager);
    EXPECT_NE(a.first->thread(), QThread::currentThread());
}

// The answers a service may give the support form's upload. Only a success status counts as a
// delivered exchange: a redirect is refused (nothing is posted again, here or at the place it
// names), a server error fails, a stall ends at the limit, and a huge body is cut off without
// being held. The log grows by a bounded amount, whatever came back.
// The most a refused or bounded answer may add to the resident memory. Under AddressSanitizer the
// freed read buffers stay resident in its quarantine for a while (measured: 243 MB for a 200 MB
// answer read in bounded pieces), so the bound grows as the hostile-file tests' does.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 answerGrowthBound = qint64(3) * 100 * 1024 * 1024;
#else
constexpr qint64 answerGrowthBound = qint64(100) * 1024 * 1024;
#endif

TEST(WebRequestMultipart, OnlyASuccessStatusIsDeliveredAndAnswersStayBounded)
{
    LogCapture log;
    const QString uploads = TestEnv::makeTempDir("uploads");
    const QString elsewhereUploads = TestEnv::makeTempDir("elsewhere");
    LocalHttpServer server(uploads);
    LocalHttpServer elsewhere(elsewhereUploads);
    ASSERT_TRUE(server.isRunning() && elsewhere.isRunning());
    // The same server under another host name.
    const QString otherHost =
        QString::fromLatin1(QUrl::toPercentEncoding(QString("http://localhost:%1/support").arg(elsewhere.port)));
    struct Case
    {
        QString path;
        bool delivered;
        QString errMsg; // a part of it
    };
    const Case cases[] = {
        {"/support", true, ""},
        {"/empty", true, ""},
        {"/redirect/support?code=302", false, "redirected the request (HTTP 302)"},
        {"/redirect/support?code=307", false, "redirected the request (HTTP 307)"},
        {"/redirect/support?code=308", false, "redirected the request (HTTP 308)"},
        {"/redirect/support?code=307&to=" + otherHost, false, "(HTTP 307) to 'http://localhost:"},
        {"/status/500", false, "Internal Server Error"},
        {"/stall?ms=6000", false, "Network timeout after 1000 ms of inactivity"},
        {"/big?mb=200", false, "is longer than 1048576 bytes"},
        {"/big?mb=200&length=0", false, "is longer than 1048576 bytes"},
    };
    const QString logFile = writeServedFile(TestEnv::makeTempDir("upload"), "log.txt", "LOGDATA");
    const qint64 logBefore = log.text().size();
    for (const Case& c : cases) {
        ProcessMemory::resetOwnPeak();
        const qint64 before = ProcessMemory::peakResidentBytes(QCoreApplication::applicationPid());
        QJsonObject reply;
        QByteArray raw;
        const bool delivered = WebRequest::postMultipart(server.url(c.path), {{"name", "Ann"}}, {{"logfile", logFile}},
                                                         reply, &raw, 1000);
        const qint64 peak = ProcessMemory::peakResidentBytes(QCoreApplication::applicationPid());
        EXPECT_EQ(delivered, c.delivered) << c.path.toStdString();
        const QString errMsg = reply["errMsg"].toString();
        if (c.errMsg.isEmpty())
            EXPECT_TRUE(errMsg.isEmpty()) << c.path.toStdString() << ": " << errMsg.toStdString();
        else
            EXPECT_TRUE(errMsg.contains(c.errMsg)) << c.path.toStdString() << ": " << errMsg.toStdString();
        EXPECT_LE(raw.size(), 1024 * 1024) << c.path.toStdString();
        EXPECT_LT(peak - before, answerGrowthBound) << c.path.toStdString() << ": the answer is not held";
    }
    EXPECT_EQ(QDir(uploads).entryList({"support-*"}, QDir::Dirs).size(), 1) << "no redirect posted the form again";
    EXPECT_TRUE(QDir(elsewhereUploads).entryList({"support-*"}, QDir::Dirs).isEmpty());
    QByteArray seen;
    ASSERT_TRUE(WebRequest::get(QUrl(elsewhere.url("/log")), seen, 5000));
    EXPECT_EQ(seen, "GET /log") << "nothing reached the other host";
    EXPECT_LT(log.text().size() - logBefore, 20000) << "the log holds what went wrong, not the answers";
}

// A bounded answer stays bounded while the thread that asked is busy: the network thread reads on
// meanwhile, and what it reads waits in this thread's queue. The thread here is kept busy for a
// moment right after the request, as a drawing or a dialog opening keeps the program's; a local
// server sends 200 MB of zero bytes in that time. An answer just within the limit still arrives
// whole.
TEST(WebRequestLimit, AHugeAnswerIsNotQueuedWhileTheAskingThreadIsBusy)
{
    const QString www = TestEnv::makeTempDir("www");
    constexpr qint64 limit = 64 * 1024;
    writeServedFile(www, "within.bin", QByteArray(limit, 'x'));
    LocalHttpServer server(www);
    ASSERT_TRUE(server.isRunning());
    struct Case
    {
        const char* path;
        bool tooLarge;
    };
    const Case cases[] = {
        {"/big?mb=200&length=0", true},
        {"/big?mb=200", true},
        {"/files/within.bin", false},
    };
    for (const Case& c : cases) {
        ProcessMemory::resetOwnPeak();
        const qint64 before = ProcessMemory::peakResidentBytes(QCoreApplication::applicationPid());
        QNetworkRequest request(QUrl(server.url(c.path)));
        request.setTransferTimeout(20000);
        std::unique_ptr<QNetworkReply> reply(WebRequest::networkAccessManager()->get(request));
        WebRequest::limitReplySize(reply.get(), limit);
        QThread::msleep(1500);
        ASSERT_TRUE(WebRequest::waitForReply(reply.get(), 20000)) << c.path;
        const qint64 peak = ProcessMemory::peakResidentBytes(QCoreApplication::applicationPid());
        EXPECT_EQ(WebRequest::replyTooLarge(reply.get()), c.tooLarge) << c.path;
        EXPECT_LT(peak - before, qint64(16) * 1024 * 1024) << c.path << ": the answer is not queued";
        if (!c.tooLarge) {
            EXPECT_EQ(reply->error(), QNetworkReply::NoError) << c.path << ": " << reply->errorString().toStdString();
            EXPECT_EQ(reply->readAll().size(), limit) << c.path;
        }
    }
}
