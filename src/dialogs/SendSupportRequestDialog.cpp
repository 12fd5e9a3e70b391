#include "dialogs/SendSupportRequestDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/network/NetworkServiceSettings.h"
#include "Engine/network/RequestControl.h"
#include "Engine/network/WebRequest.h"
#include "core/AppVersion.h"
#include "core/IOTempFiles.h"
#include "core/Logger.h"
#include "dialogs/SupportRequestAttachments.h"
#include "dialogs/SupportRequestSources.h"
#include "dialogs/SystemCheckDialog.h"
#include "dialogs/TextViewer.h"
#include "views/framework/WaitCursor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTextCursor>
#include <QtDebug>

#include <initializer_list>
#include <utility>

namespace SendSupportRequestDialog_detail {

const QString productName = QStringLiteral("Lumarel");

QString tr(const char* text)
{
    return QCoreApplication::translate("SendSupportRequestDialog", text);
}

// The remembered name and address live under the product's own application name, whatever name
// the running application object carries.
class ProductSettings
{
public:
    ProductSettings() : previous(QCoreApplication::applicationName())
    {
        QCoreApplication::setApplicationName(productName);
        settings = std::make_unique<QSettings>();
        settings->beginGroup(QStringLiteral("SendSupportRequest"));
    }
    ~ProductSettings()
    {
        settings.reset();
        QCoreApplication::setApplicationName(previous);
    }
    QSettings& operator*() { return *settings; }

private:
    QString previous;
    std::unique_ptr<QSettings> settings;
};

FileSession* currentSession()
{
    AppEngine* engine = AppEngine::getRunning();
    return engine != nullptr && engine->hasCurrentFileSession() ? engine->getCurrentFileSession() : nullptr;
}

} // namespace SendSupportRequestDialog_detail

using namespace SendSupportRequestDialog_detail;

SendSupportRequestDialog::SendSupportRequestDialog(QWidget* parent, bool crashMode, const QString& crashReportPath)
    : QDialog(parent)
    , crashMode(crashMode)
    , crashReportPath(crashReportPath)
{
    setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (SupportRequestSources* sources = SupportRequestSources::instance()) {
        userSettingsPath = sources->userSettingsFilePath();
        logFilePath = sources->logFilePath();
    }
    applyMode();
    connect(buttonBox, &QDialogButtonBox::accepted, this, [this] { onSend(); });
    connect(textLabel, &QLabel::linkActivated, this, [this](const QString& link) { onLinkActivated(link); });
    loadRememberedValues();
    if (nameEdit->text().isEmpty())
        nameEdit->setFocus();
    else if (emailEdit->text().isEmpty())
        emailEdit->setFocus();
    else
        messageEdit->setFocus();
    // Four lines of the name field at first; the first resize after the first paint lets the
    // editor follow the dialog.
    messageEdit->setFixedHeight(4 * nameEdit->sizeHint().height());
    adjustSize();
}

SendSupportRequestDialog::~SendSupportRequestDialog()
{
    for (const QString& path : tempFiles) {
        if (QFile::exists(path))
            QFile::remove(path);
    }
    waitCursor.reset();
}

QPushButton* SendSupportRequestDialog::sendButton() const
{
    return buttonBox->button(QDialogButtonBox::Ok);
}

QPushButton* SendSupportRequestDialog::cancelButton() const
{
    return buttonBox->button(QDialogButtonBox::Cancel);
}

void SendSupportRequestDialog::applyMode()
{
    if (crashMode) {
        setWindowTitle(tr("Send crash report"));
        textLabel->setText(
            tr("<h3>%1 quit unexpectedly</h3><p>Please send a report to <b>Tervane Software</b> to help us fix this "
               "problem.</p>")
                .arg(productName));
        m_msgLabel->setText(tr("Description:"));
        messageEdit->setPlaceholderText(tr("What were you doing in the app when the crash happened?\nThis is optional, "
                                           "but might help us find the problem faster.\nThank you"));
        cancelButton()->setVisible(false);
        for (QCheckBox* box : {m_attachScreenshot, m_attachAudioRecording, m_attachProjectFile}) {
            box->setChecked(false);
            box->setVisible(false);
        }
        m_restartAppAfterCrash->setChecked(true);
        m_restartInSafeMode->setChecked(false);
        return;
    }
    setWindowTitle(tr("Send Support Request"));
    textLabel->setText(
        tr("<p>Send a message to <b>Tervane Software</b> along with your current <a href=\"#settings\">settings</a><br/> "
           "and <a href=\"#logfile\">log file</a> of %1 to provide diagnostic information.<br/>Optionally, you can "
           "first run a <a href=\"#systemCheck\">system check</a> to measure performance.</p><p>Please enter your "
           "name and contact email address, and a description<br/>of your problem, suggestion, or question.</p>")
            .arg(productName));
    m_attachScreenshot->setChecked(true);
    m_attachAudioRecording->setChecked(true);
    const bool hasProject = !SupportRequestAttachments::projectFile(currentSession()).isEmpty();
    m_attachProjectFile->setChecked(hasProject);
    m_attachProjectFile->setEnabled(hasProject);
    m_restartAppAfterCrash->setChecked(false);
    m_restartAppAfterCrash->setVisible(false);
    m_restartInSafeMode->setChecked(false);
    m_restartInSafeMode->setVisible(false);
}

void SendSupportRequestDialog::loadRememberedValues()
{
    ProductSettings settings;
    QString name = (*settings).value(QStringLiteral("name")).toString();
    const QString email = (*settings).value(QStringLiteral("email")).toString();
    if (name.isEmpty())
        name = qEnvironmentVariable("USER");
    nameEdit->setText(name);
    emailEdit->setText(email);
}

void SendSupportRequestDialog::resizeEvent(QResizeEvent* event)
{
    if (messageSizeReleased) {
        messageEdit->setMinimumSize(0, 0);
        messageEdit->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    QDialog::resizeEvent(event);
}

void SendSupportRequestDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    messageSizeReleased = true;
}

void SendSupportRequestDialog::showFile(const QString& path)
{
    TextViewer viewer(this);
    viewer.loadFile(path);
    viewer.exec();
}

void SendSupportRequestDialog::onLinkActivated(const QString& link)
{
    if (link == QLatin1String("#settings")) {
        showFile(userSettingsPath);
    } else if (link == QLatin1String("#logfile")) {
        showFile(logFilePath);
    } else if (link == QLatin1String("#systemCheck")) {
        SystemCheckDialog check(this);
        check.exec();
        if (check.testRunCount > 0 && !systemCheckNoted) {
            QTextCursor cursor = messageEdit->textCursor();
            if (!messageEdit->toPlainText().isEmpty())
                cursor.insertText(QStringLiteral("\n"));
            cursor.insertText(tr("system check") + QStringLiteral("\n"));
            messageEdit->setTextCursor(cursor);
            systemCheckNoted = true;
        }
    }
}

void SendSupportRequestDialog::onSend()
{
    if (!QFile::exists(logFilePath)) {
        QMessageBox::warning(this, tr("Error"),
                             tr("The %1 log file could not be found. Please run %2 again and try to reproduce the problem "
                                "that you want to report to support. Then run this tool again.")
                                 .arg(productName, productName));
        return;
    }
    const QString name = nameEdit->text().trimmed();
    const QString email = emailEdit->text().trimmed();
    if (name.isEmpty() || email.isEmpty()) {
        const bool noName = name.isEmpty();
        QMessageBox::warning(this, tr("Invalid Input"),
                             tr("The %1 field is empty. Please enter your %2.")
                                 .arg(noName ? tr("name") : tr("email"), noName ? tr("name") : tr("email address")));
        return;
    }
    static const QRegularExpression address(QStringLiteral("^[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!address.match(email).hasMatch()) {
        QMessageBox::warning(this, tr("Invalid Input"),
                             tr("The email address you entered is invalid. Please enter a valid email address."));
        return;
    }
    {
        ProductSettings settings;
        (*settings).setValue(QStringLiteral("name"), name);
        (*settings).setValue(QStringLiteral("email"), email);
    }
    setInputsEnabled(false);
    waitCursor = std::make_unique<WaitCursor>();
    sending = std::make_unique<RequestControl>(sendTotalLimitMs);
    QString errorText;
    const bool sent = sendRequest(messageEdit->toPlainText(), errorText);
    const bool cancelled = sending->cancelled();
    sending.reset();
    waitCursor.reset();
    if (sent && !cancelled) {
        QMessageBox::information(this, tr("Success"), tr("Your support request was successfully sent, thank you."));
        accept();
        return;
    }
    setInputsEnabled(true);
    if (cancelled) {
        // The user asked for it: no error box; a close asked for while sending closes now.
        if (std::exchange(closeWhenCancelled, false))
            QDialog::reject();
        return;
    }
    const QString mail = NetworkServiceSettings::supportMail();
    QMessageBox::warning(this, tr("Send Error"),
                         tr("There was an error sending the support request. Please check that you are connected to the "
                            "internet and try again. If this error persists please email ") +
                             QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(mail.toHtmlEscaped()) +
                             tr(".<br/><br/><i>Error msg (%1).</i>").arg(errorText.toHtmlEscaped()));
}

void SendSupportRequestDialog::reject()
{
    if (sending != nullptr) {
        // onSend closes the form once the request has returned.
        closeWhenCancelled = true;
        sending->cancel();
        return;
    }
    QDialog::reject();
}

void SendSupportRequestDialog::setInputsEnabled(bool enabled)
{
    if (enabled) {
        // Only what was usable before (the project choice is off without a project).
        for (QWidget* input : std::exchange(disabledInputs, {}))
            input->setEnabled(true);
        return;
    }
    for (QWidget* input : std::initializer_list<QWidget*>{textLabel, nameEdit, emailEdit, messageEdit,
                                                          m_attachScreenshot, m_attachAudioRecording,
                                                          m_attachProjectFile, m_restartAppAfterCrash,
                                                          m_restartInSafeMode, sendButton()})
        if (input->isEnabled()) {
            input->setEnabled(false);
            disabledInputs.push_back(input);
        }
}

bool SendSupportRequestDialog::sendRequest(const QString& message, QString& errorText)
{
    FileSession* session = currentSession();
    const QString folder = IO::privateTempPath();
    QString screenshot, audio, project;
    if (m_attachScreenshot->isChecked()) {
        SupportRequestSources* sources = SupportRequestSources::instance();
        screenshot = SupportRequestAttachments::makeScreenshot(sources ? sources->mainWindowWidget() : nullptr, folder);
        if (!screenshot.isEmpty())
            tempFiles << screenshot;
    }
    if (m_attachAudioRecording->isChecked()) {
        audio = SupportRequestAttachments::makeAudioExcerpt(session, folder);
        if (!audio.isEmpty())
            tempFiles << audio;
    }
    if (m_attachProjectFile->isChecked())
        project = SupportRequestAttachments::projectFile(session);

    WebRequest::Fields text;
    text.insert(QStringLiteral("name"), nameEdit->text().trimmed());
    text.insert(QStringLiteral("sender"), emailEdit->text().trimmed());
    text.insert(QStringLiteral("message"), message);
    text.insert(QStringLiteral("product"), productName + QStringLiteral(" [Linux]"));
    text.insert(QStringLiteral("version"), AppVersion::text());
    text.insert(QStringLiteral("type"), crashMode ? QStringLiteral("crash") : QStringLiteral("feedback"));
    const QByteArray hash =
        WebRequest::signFields(NetworkServiceSettings::supportRequestKey().toUtf8(), text).toHex();
    text.insert(QStringLiteral("hash"), QString::fromLatin1(hash));

    WebRequest::Fields files;
    files.insert(QStringLiteral("logfile"), logFilePath);
    files.insert(QStringLiteral("usersettings"), userSettingsPath);
    files.insert(QStringLiteral("crashreport"), crashReportPath);
    files.insert(QStringLiteral("screenshot"), screenshot);
    files.insert(QStringLiteral("audio"), audio);
    files.insert(QStringLiteral("projectfile"), project);

    QJsonObject reply;
    QByteArray raw;
    const bool delivered = WebRequest::postMultipart(NetworkServiceSettings::supportService(), text, files, reply, &raw,
                                                     sendLimitMs, sending.get());
    qDebug().noquote() << WebRequest::logExcerpt(raw);
    errorText = reply.value(QStringLiteral("errMsg")).toString();
    // A server that answers with an error message has not taken the request.
    if (!delivered || !errorText.isEmpty())
        return false;
    // The service confirms a request it has taken with {"status": "success"}, as the program's
    // other services on its host do. Any other answer (an empty one, a page of a proxy or a portal)
    // leaves open whether the request arrived, so the user is not told that it did.
    if (reply.value(QStringLiteral("status")).toString() != QLatin1String("success")) {
        errorText = QStringLiteral("The support service did not confirm the request");
        logError(errorText);
        return false;
    }
    return true;
}
