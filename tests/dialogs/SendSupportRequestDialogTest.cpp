// The support-request form on the test display with real input, against a local HTTP(S) server
// that keeps every request it receives: the start state of both modes, the refusals of incomplete
// input (nothing sent, nothing stored), the request as the server receives it (fields, the hash
// checked with the configured key, the screenshot as JPEG, the audio excerpt read back with
// libsndfile, the part order), a server error and a stalled upload shown in "Send Error" with the
// form usable for another try, every answer but a confirmed one reported as not sent, a
// self-signed HTTPS server refused, and the crash mode with its restart answer.
// LUMAREL_SCREENSHOT_DIR keeps grabs of the forms.
#include "dialogs/CrashReportForm.h"
#include "dialogs/SendSupportRequestDialog.h"
#include "dialogs/SupportRequestAttachments.h"
#include "dialogs/SupportRequestSources.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/network/NetworkServiceSettings.h"
#include "Engine/session/FileSession.h"
#include "app/MessageHandler.h"
#include "core/IOTempFiles.h"
#include "common/DisplayChild.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "dialogs/ModalStep.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "engine/network/LocalHttpServer.h"
#include "views/document/TarveloView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageAuthenticationCode>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace SendSupportRequestDialogTest_detail {

class Sources : public SupportRequestSources
{
public:
    QString userSettingsFilePath() const override { return settings; }
    QString logFilePath() const override { return log; }
    QWidget* mainWindowWidget() const override { return window; }
    QString settings, log;
    QWidget* window = nullptr;
};

void keep(QWidget* widget, const QString& name)
{
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? document.object() : QJsonObject{{"list", document.array()}};
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setRemembered(const QString& name, const QString& email)
{
    const QString previous = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("Lumarel");
    {
        QSettings settings;
        settings.beginGroup("SendSupportRequest");
        settings.setValue("name", name);
        settings.setValue("email", email);
    }
    QCoreApplication::setApplicationName(previous);
}

QStringList remembered()
{
    const QString previous = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("Lumarel");
    QStringList values;
    {
        QSettings settings;
        settings.beginGroup("SendSupportRequest");
        values << settings.value("name").toString() << settings.value("email").toString();
    }
    QCoreApplication::setApplicationName(previous);
    return values;
}

class SupportForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!DisplayChild::inChild())
            return;
        root = TestEnv::makeTempDir("support");
        qputenv("TMPDIR", QFile::encodeName(TestEnv::makeTempDir("tmp")));
        sources.log = root + "/Lumarel.log";
        sources.settings = root + "/UserSettings.hv";
        writeFile(sources.log, "05/14:26 10:00:00: (Message) Program started\n");
        writeFile(sources.settings, "<Harvelin releaseVersion=\"6.0.1\"/>\n");
        SupportRequestSources::setInstance(&sources);
        uploads = TestEnv::makeTempDir("uploads");
        server = std::make_unique<LocalHttpServer>(uploads);
        ASSERT_TRUE(server->isRunning());
        useEndpoint("/support");
    }
    void TearDown() override { SupportRequestSources::setInstance(nullptr); }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void useEndpoint(const QString& path) { QSettings().setValue("NetworkServices/SupportService", server->url(path)); }
    /// The folder of the n-th request the server kept (1 is the first).
    QString request(int n) const { return uploads + QStringLiteral("/support-%1").arg(n); }
    int requestCount() const { return QDir(uploads).entryList({"support-*"}, QDir::Dirs).size(); }

    static void show(SendSupportRequestDialog& form)
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
    }
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    /// Clicks Send and answers the message box it shows with OK; returns "title|text".
    static QString sendAndReadBox(SendSupportRequestDialog& form)
    {
        auto box = std::make_shared<QString>();
        ModalStep::on<QMessageBox>([box](QMessageBox* shown) {
            *box = shown->windowTitle() + "|" + shown->text();
            QTest::mouseClick(shown->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(form.sendButton(), Qt::LeftButton);
        return *box;
    }

    QString root, uploads;
    Sources sources;
    std::unique_ptr<LocalHttpServer> server;
};

TEST_F(SupportForm, NormalModeStartState)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    setRemembered("Remembered Name", "remembered@example.org");
    SendSupportRequestDialog form(nullptr, false, QString());
    show(form);
    keep(&form, "support-form-normal");
    EXPECT_EQ(form.windowTitle(), "Send Support Request");
    EXPECT_TRUE(form.textLabel->text().contains("<a href=\"#systemCheck\">system check</a>"));
    EXPECT_TRUE(form.textLabel->text().contains("log file</a> of Lumarel"));
    EXPECT_EQ(form.sendButton()->text(), "Send");
    EXPECT_TRUE(form.cancelButton()->isVisible());
    EXPECT_EQ(form.nameEdit->text(), "Remembered Name");
    EXPECT_EQ(form.emailEdit->text(), "remembered@example.org");
    EXPECT_EQ(form.focusWidget(), form.messageEdit) << "name and address are filled: the message comes next";
    EXPECT_TRUE(form.m_attachScreenshot->isVisible() && form.m_attachScreenshot->isChecked());
    EXPECT_TRUE(form.m_attachAudioRecording->isVisible() && form.m_attachAudioRecording->isChecked());
    EXPECT_TRUE(form.m_attachProjectFile->isVisible());
    EXPECT_FALSE(form.m_attachProjectFile->isChecked()) << "no project is open";
    EXPECT_FALSE(form.m_attachProjectFile->isEnabled());
    EXPECT_FALSE(form.m_restartAppAfterCrash->isVisible());
    EXPECT_FALSE(form.m_restartInSafeMode->isVisible());
    QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

// Each refusal shows its box, sends nothing and stores nothing.
TEST_F(SupportForm, IncompleteInputIsRefusedBeforeAnythingIsSent)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    struct Case
    {
        bool logExists;
        const char* name;
        const char* email;
        const char* box;
    };
    const Case cases[] = {
        {false, "Ann", "ann@example.org",
         "Error|The Lumarel log file could not be found. Please run Lumarel again and try to reproduce the problem that "
         "you want to report to support. Then run this tool again."},
        {true, "   ", "ann@example.org", "Invalid Input|The name field is empty. Please enter your name."},
        {true, "Ann", "  ", "Invalid Input|The email field is empty. Please enter your email address."},
        {true, "Ann", "ann@example", "Invalid Input|The email address you entered is invalid. Please enter a valid email address."},
        {true, "Ann", "ann@example.c", "Invalid Input|The email address you entered is invalid. Please enter a valid email address."},
        {true, "Ann", "ann example@x.org", "Invalid Input|The email address you entered is invalid. Please enter a valid email address."},
    };
    setRemembered("Kept", "kept@example.org");
    for (const Case& c : cases) {
        if (!c.logExists)
            QFile::remove(sources.log);
        else if (!QFile::exists(sources.log))
            writeFile(sources.log, "log\n");
        SendSupportRequestDialog form(nullptr, false, QString());
        show(form);
        type(form.nameEdit, c.name);
        type(form.emailEdit, c.email);
        EXPECT_EQ(sendAndReadBox(form), c.box) << c.name << " / " << c.email;
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.isEnabled());
    }
    EXPECT_EQ(requestCount(), 0);
    EXPECT_EQ(remembered(), QStringList({"Kept", "kept@example.org"}));
}

// A recording of 30 s with 25 s in view: the excerpt is the first 10 s of the view.
TEST_F(SupportForm, SendsTheSignedRequestWithScreenshotAndAudioExcerpt)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    AppEngineStateTestSupport::EngineUnderTest engine;
    constexpr int rate = 8000;
    const std::string wav = (root + "/take.wav").toStdString();
    ASSERT_TRUE(SessionTestSupport::writeWav(wav, 1, 30 * rate, SessionTestSupport::testSample, rate));
    auto view = std::make_unique<TarveloView>(nullptr, nullptr);
    FileSession* session = view->session();
    ASSERT_TRUE(session->openFile(wav, nullptr, std::string()));
    engine.handle->setCurrentFileSession(session);
    FreqViewModelInput& input = session->getFreqViewModelInput();
    const int hop = input.getHop();
    const int firstColumn = 2 * rate / hop;
    input.setColumnRange(FrameRange(firstColumn, firstColumn + 25 * rate / hop));
    input.applyPendingRange();
    ASSERT_EQ(input.getFirstVisibleColumn(), firstColumn);

    QWidget mainWindow;
    mainWindow.resize(320, 200);
    mainWindow.setStyleSheet("background: rgb(200, 30, 30)");
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    sources.window = &mainWindow;

    QStringList madeFiles;
    {
        SendSupportRequestDialog form(nullptr, false, QString());
        show(form);
        type(form.nameEdit, "  Ann Example ");
        type(form.emailEdit, " Ann.B+test@Mail.Example.co.UK ");
        form.messageEdit->setFocus();
        QTest::keyClicks(form.messageEdit, "Dropouts & noise = 100%");
        keep(&form, "support-form-filled");
        EXPECT_EQ(sendAndReadBox(form), "Success|Your support request was successfully sent, thank you.");
        EXPECT_EQ(form.result(), QDialog::Accepted);
        for (const QString& name : QDir(IO::privateTempPath()).entryList({"tervane_*"}, QDir::Files))
            madeFiles << name;
    }
    ASSERT_EQ(requestCount(), 1);
    const QString got = request(1);
    const QJsonObject fields = readJson(got + "/fields.json");
    EXPECT_EQ(fields["name"].toString(), "Ann Example");
    EXPECT_EQ(fields["sender"].toString(), "Ann.B+test@Mail.Example.co.UK");
    EXPECT_EQ(fields["message"].toString(), "Dropouts & noise = 100%");
    EXPECT_EQ(fields["product"].toString(), "Lumarel [Linux]");
    EXPECT_EQ(fields["version"].toString(), "6.0.1.10106");
    EXPECT_EQ(fields["type"].toString(), "feedback");
    // The hash: HMAC-SHA256 with the configured key over the values in name order.
    const QByteArray signedText = (fields["message"].toString() + fields["name"].toString() +
                                   fields["product"].toString() + fields["sender"].toString() +
                                   fields["type"].toString() + fields["version"].toString())
                                      .toUtf8();
    EXPECT_EQ(fields["hash"].toString().toLatin1(),
              QMessageAuthenticationCode::hash(signedText, NetworkServiceSettings::supportRequestKey().toUtf8(),
                                               QCryptographicHash::Sha256)
                  .toHex());
    EXPECT_EQ(readBytes(got + "/logfile"), readBytes(sources.log));
    EXPECT_EQ(readBytes(got + "/usersettings"), readBytes(sources.settings));
    EXPECT_FALSE(QFile::exists(got + "/crashreport")) << "the normal mode has no crash report";
    EXPECT_FALSE(QFile::exists(got + "/projectfile"));

    const QImage screenshot = QImage::fromData(readBytes(got + "/screenshot"), "JPEG");
    ASSERT_FALSE(screenshot.isNull());
    EXPECT_EQ(screenshot.size(), mainWindow.grab().size());
    const QColor centre = screenshot.pixelColor(screenshot.width() / 2, screenshot.height() / 2);
    EXPECT_NEAR(centre.red(), 200, 20) << "JPEG keeps the colour within a few steps";
    EXPECT_NEAR(centre.green(), 30, 20);

    SoundFile excerpt;
    const QString excerptPath = root + "/excerpt.flac";
    QFile::copy(got + "/audio", excerptPath);
    ASSERT_TRUE(excerpt.open(excerptPath, SFM_READ));
    EXPECT_EQ(excerpt.info.format, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    EXPECT_EQ(excerpt.info.samplerate, rate);
    EXPECT_EQ(excerpt.info.channels, 1);
    ASSERT_EQ(excerpt.info.frames, 10 * rate) << "a 25 s view gives the first 10 s";
    std::vector<short> samples(static_cast<size_t>(10 * rate));
    ASSERT_EQ(sf_readf_short(excerpt.handle, samples.data(), 10 * rate), 10 * rate);
    const int first = firstColumn * hop;
    for (int i : {0, 1, 4000, 10 * rate - 1})
        EXPECT_EQ(samples[static_cast<size_t>(i)], SessionTestSupport::testSample(first + i, 0)) << i;

    // The request's multipart sections: the files first, then the texts, each group by name.
    QStringList order;
    for (const QJsonValue part : readJson(got + "/parts.json")["list"].toArray())
        order << part.toObject()["name"].toString();
    EXPECT_EQ(order, QStringList({"audio", "logfile", "screenshot", "usersettings", "hash", "message", "name", "product",
                                  "sender", "type", "version"}));

    EXPECT_EQ(remembered(), QStringList({"Ann Example", "Ann.B+test@Mail.Example.co.UK"}));
    EXPECT_EQ(madeFiles.size(), 2) << madeFiles.join(", ").toStdString();
    EXPECT_TRUE(QDir(IO::privateTempPath()).entryList({"tervane_*"}, QDir::Files).isEmpty()) << "removed with the form";
    // Scrolled past the recording's end (the view keeps its last column in view): only the frames
    // inside the recording are attached.
    input.setColumnRange(FrameRange(40 * rate / hop, 50 * rate / hop));
    input.applyPendingRange();
    const QString tail = SupportRequestAttachments::makeAudioExcerpt(session, root);
    SoundFile tailFile;
    ASSERT_TRUE(tailFile.open(tail, SFM_READ));
    EXPECT_EQ(tailFile.info.frames, 30 * rate - input.getFirstVisibleColumn() * hop);
    tailFile.close(true);
    QFile::remove(tail);
    view.reset();
    engine.handle->closeFileSession(session);
}

// A server that answers with an error and one that stalls: "Send Error" names the reason, the form
// is usable again and the next Send posts a new request.
TEST_F(SupportForm, FailedSendsShowSendErrorAndTheFormStaysForAnotherTry)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    SendSupportRequestDialog form(nullptr, false, QString());
    form.sendLimitMs = 1000;
    form.m_attachScreenshot->setChecked(false);
    show(form);
    type(form.nameEdit, "Ann");
    type(form.emailEdit, "ann@example.org");

    useEndpoint("/support?error=quota%20exceeded");
    QString box = sendAndReadBox(form);
    EXPECT_TRUE(box.startsWith("Send Error|There was an error sending the support request.")) << box.toStdString();
    EXPECT_TRUE(box.contains("<i>Error msg (quota exceeded).</i>")) << box.toStdString();
    EXPECT_TRUE(box.contains("mailto:support@lumarel.example"));
    EXPECT_TRUE(form.isVisible() && form.isEnabled());
    EXPECT_EQ(requestCount(), 1) << "the server took it and answered with its error";

    useEndpoint("/stall?ms=6000");
    box = sendAndReadBox(form);
    EXPECT_TRUE(box.contains("Network timeout after 1000 ms of inactivity")) << box.toStdString();
    keep(&form, "support-form-after-stall");
    EXPECT_TRUE(form.isVisible() && form.isEnabled());
    EXPECT_EQ(form.nameEdit->text(), "Ann");

    useEndpoint("/support");
    EXPECT_EQ(sendAndReadBox(form), "Success|Your support request was successfully sent, thank you.");
    EXPECT_EQ(requestCount(), 2);
}

// A service that trickles its answer and never ends: while the request is under way the fields
// and Send are off and Cancel is not. Cancel and the window's close each end the request at once
// and close the form without an error box; left alone, the request ends at its deadline with
// "Send Error" and the form is usable again.
TEST_F(SupportForm, ATricklingServiceLeavesCancelUsableAndEndsAtItsDeadline)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    useEndpoint("/trickle?ms=600000&every=100");
    enum class End { Cancel, Close, Deadline };
    for (const End end : {End::Cancel, End::Close, End::Deadline}) {
        SCOPED_TRACE(end == End::Cancel ? "Cancel" : end == End::Close ? "close" : "deadline");
        SendSupportRequestDialog form(nullptr, false, QString());
        form.sendTotalLimitMs = end == End::Deadline ? 1500 : 10 * 60 * 1000;
        form.m_attachScreenshot->setChecked(false);
        show(form);
        type(form.nameEdit, "Ann");
        type(form.emailEdit, "ann@example.org");

        // Watches the form from inside the send's own event loop: once the request is under way,
        // records what can be used and ends it as this row asks.
        bool seenSending = false, cancelUsable = false, sendUsable = true, nameUsable = true;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!form.isSending() || seenSending)
                return;
            seenSending = true;
            cancelUsable = form.cancelButton()->isEnabled() && form.cancelButton()->isVisible();
            sendUsable = form.sendButton()->isEnabled();
            nameUsable = form.nameEdit->isEnabled();
            if (end == End::Cancel)
                QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
            else if (end == End::Close)
                form.close();
        });
        watch.start();
        QString box;
        if (end == End::Deadline) {
            box = sendAndReadBox(form);
        } else {
            // Any box the send shows is caught until the send has returned, and none after.
            auto looking = std::make_shared<bool>(true);
            ModalStep::onWhile<QMessageBox>(looking, [&box](QMessageBox* shown) {
                box = shown->windowTitle() + "|" + shown->text();
                shown->close();
            });
            QTest::mouseClick(form.sendButton(), Qt::LeftButton);
            *looking = false;
        }
        watch.stop();
        EXPECT_TRUE(seenSending);
        EXPECT_TRUE(cancelUsable) << "Cancel stays usable while the request is under way";
        EXPECT_FALSE(sendUsable);
        EXPECT_FALSE(nameUsable);
        EXPECT_FALSE(form.isSending());
        if (end == End::Deadline) {
            EXPECT_TRUE(box.startsWith("Send Error|")) << box.toStdString();
            EXPECT_TRUE(box.contains("The request did not end within 1 s")) << box.toStdString();
            EXPECT_TRUE(form.isVisible() && form.sendButton()->isEnabled() && form.nameEdit->isEnabled());
            EXPECT_EQ(form.nameEdit->text(), "Ann");
        } else {
            EXPECT_TRUE(box.isEmpty()) << "no box after the user ended it: " << box.toStdString();
            EXPECT_FALSE(form.isVisible()) << "the form closes";
            EXPECT_EQ(form.result(), QDialog::Rejected);
        }
    }
}

// Only an answer with a success status that confirms the request tells the user it was sent.
// Every other answer shows "Send Error" with its reason and leaves the form as it was for another
// try: nothing was posted again, here or at the other host a redirect names. The program's log
// (which the next request attaches) grows by a bounded amount, whatever came back.
TEST_F(SupportForm, OnlyAConfirmedAnswerCountsAsSent)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    // At the debug level, where the form also logs the service's answer.
    LogCapture log(LogLevel::Debug);
    const QtMessageHandler previousHandler = qInstallMessageHandler(messageHandler);
    const QString elsewhereUploads = TestEnv::makeTempDir("elsewhere");
    LocalHttpServer elsewhere(elsewhereUploads);
    ASSERT_TRUE(elsewhere.isRunning());
    writeFile(uploads + "/page.html", "<html><body>Welcome to the hotel network</body></html>");
    const QString otherHost =
        QString::fromLatin1(QUrl::toPercentEncoding(QString("http://localhost:%1/support").arg(elsewhere.port)));
    struct Case
    {
        QString endpoint;
        QString box; // the start of the box's title and text
        QString reason;
    };
    const QString notSent = "Send Error|There was an error sending the support request.";
    const Case cases[] = {
        {"/empty", notSent, "The support service did not confirm the request"},
        {"/files/page.html", notSent, "The support service did not confirm the request"},
        {"/redirect/support?code=302", notSent, "(HTTP 302)"},
        {"/redirect/support?code=307", notSent, "(HTTP 307)"},
        {"/redirect/support?code=307&to=" + otherHost, notSent, "(HTTP 307) to 'http://localhost:"},
        {"/status/500", notSent, "Internal Server Error"},
        {"/big?mb=200", notSent, "is longer than 1048576 bytes"},
        {"/support", "Success|Your support request was successfully sent, thank you.", ""},
    };
    for (const Case& c : cases) {
        useEndpoint(c.endpoint);
        SendSupportRequestDialog form(nullptr, false, QString());
        form.m_attachScreenshot->setChecked(false);
        show(form);
        type(form.nameEdit, "Ann");
        type(form.emailEdit, "ann@example.org");
        form.messageEdit->setFocus();
        QTest::keyClicks(form.messageEdit, "No sound from the left channel");
        const QString box = sendAndReadBox(form);
        EXPECT_TRUE(box.startsWith(c.box)) << c.endpoint.toStdString() << ": " << box.toStdString();
        EXPECT_TRUE(box.contains(c.reason.toHtmlEscaped())) << c.endpoint.toStdString() << ": " << box.toStdString();
        if (c.reason.isEmpty())
            continue;
        EXPECT_TRUE(form.isVisible() && form.isEnabled()) << c.endpoint.toStdString();
        EXPECT_EQ(form.nameEdit->text(), "Ann");
        EXPECT_EQ(form.emailEdit->text(), "ann@example.org");
        EXPECT_EQ(form.messageEdit->toPlainText(), "No sound from the left channel");
    }
    qInstallMessageHandler(previousHandler);
    EXPECT_EQ(requestCount(), 1) << "only the last row's request reached the service";
    EXPECT_TRUE(QDir(elsewhereUploads).entryList({"support-*"}, QDir::Dirs).isEmpty());
    EXPECT_LT(log.text().size(), 20000) << "the log holds what went wrong, not the answers";
}

TEST_F(SupportForm, SelfSignedHttpsServerIsRefused)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    LocalHttpServer tls(uploads, true);
    ASSERT_TRUE(tls.isRunning());
    QSettings().setValue("NetworkServices/SupportService", tls.url("/support"));
    SendSupportRequestDialog form(nullptr, false, QString());
    form.m_attachScreenshot->setChecked(false);
    show(form);
    type(form.nameEdit, "Ann");
    type(form.emailEdit, "ann@example.org");
    const QString box = sendAndReadBox(form);
    EXPECT_TRUE(box.startsWith("Send Error|")) << box.toStdString();
    EXPECT_EQ(requestCount(), 0) << "nothing was handed over an unverified connection";
}

TEST_F(SupportForm, CrashModeSendsTheReportAndAnswersTheRestart)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    const QString report = root + "/hv.plcrash";
    writeFile(report, "crash report\n");
    setRemembered("Ann", "ann@example.org");
    struct Case
    {
        bool restart, safeMode;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        auto answer = std::make_shared<SystemToolsMac::CrashFormAnswer>();
        ModalStep::on<SendSupportRequestDialog>([c](SendSupportRequestDialog* form) {
            keep(form, "support-form-crash");
            EXPECT_EQ(form->windowTitle(), "Send crash report");
            EXPECT_EQ(form->parentWidget(), nullptr);
            EXPECT_TRUE(form->textLabel->text().startsWith("<h3>Lumarel quit unexpectedly</h3>"));
            EXPECT_EQ(form->m_msgLabel->text(), "Description:");
            EXPECT_FALSE(form->cancelButton()->isVisible());
            EXPECT_FALSE(form->m_attachScreenshot->isVisible() || form->m_attachScreenshot->isChecked());
            EXPECT_FALSE(form->m_attachAudioRecording->isVisible() || form->m_attachAudioRecording->isChecked());
            EXPECT_TRUE(form->m_restartAppAfterCrash->isVisible() && form->m_restartAppAfterCrash->isChecked());
            EXPECT_TRUE(form->m_restartInSafeMode->isVisible() && !form->m_restartInSafeMode->isChecked());
            if (form->m_restartAppAfterCrash->isChecked() != c.restart)
                ModalStep::clickIndicator(form->m_restartAppAfterCrash);
            if (c.safeMode)
                ModalStep::clickIndicator(form->m_restartInSafeMode);
            EXPECT_EQ(sendAndReadBox(*form), "Success|Your support request was successfully sent, thank you.");
        });
        CrashReportForm hook;
        *answer = hook.runCrashForm(report);
        EXPECT_EQ(answer->restart, c.restart);
        EXPECT_EQ(answer->safeMode, c.restart && c.safeMode) << "safe mode only with a restart";
    }
    ASSERT_EQ(requestCount(), 3);
    const QJsonObject fields = readJson(request(1) + "/fields.json");
    EXPECT_EQ(fields["type"].toString(), "crash");
    EXPECT_EQ(readBytes(request(1) + "/crashreport"), "crash report\n");
    EXPECT_TRUE(QFile::exists(report)) << "the crash flow removes its copy, not the form";
}

} // namespace SendSupportRequestDialogTest_detail
