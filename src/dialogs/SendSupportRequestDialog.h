#pragma once
// SendSupportRequestDialog: the form through which the user writes to support -- a support request
// from the main window's command, or, in crash mode, the report a crash left behind (shown at the
// next start). It collects name, e-mail address and message, attaches the log file, the user
// settings file, the crash report and, on request, a screenshot, an excerpt of the visible audio
// and the current project file, and sends everything as one signed multipart POST to the support
// service (NetworkServiceSettings::supportService) through WebRequest::postMultipart.
//
// Send does not close the form on failure: the "Send Error" box names the reason and the form stays
// as entered for another try. The request counts as sent only when the service answers with a
// success status and confirms it ({"status": "success"}); a redirect, an error status, an answer
// carrying an "errMsg", an empty or unconfirming answer all count as failures. The log gets an
// excerpt of the answer, never all of it.
// The header's links show the settings file and the log file (TextViewer) and run the system check
// (SystemCheckDialog); a check that ran adds the line "system check" to the message once.
//
// Attachment files made by the form (screenshot, excerpt) live in the user's private temporary
// folder and are deleted with the form; the log, settings, crash report and project files are never
// deleted here.
//
// While a request is under way the form's fields and Send are disabled, Cancel is not: Cancel, the
// window's close or Escape end the request at once and close the form (no "Send Error" box). The
// whole request has a deadline (sendTotalLimitMs) besides its inactivity limit, so a service that
// trickles its answer cannot hold the form.
//
// Threads: main thread only. Sending runs a nested event loop.
#include "dialogs/SendSupportRequestDialogForm.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPushButton;
class RequestControl;
class WaitCursor;

class SendSupportRequestDialog : public QDialog, public Ui::SendSupportRequestDialog
{
    Q_OBJECT
public:
    SendSupportRequestDialog(QWidget* parent, bool crashMode, const QString& crashReportPath);
    ~SendSupportRequestDialog() override;

    bool isCrashMode() const { return crashMode; }
    const QString& getCrashReportPath() const { return crashReportPath; }
    QPushButton* sendButton() const;
    QPushButton* cancelButton() const;

    /// Inactivity limit of the request in milliseconds (30000); tests shorten it.
    int sendLimitMs = 30000;
    /// Limit of the whole request in milliseconds (5 minutes); tests shorten it.
    int sendTotalLimitMs = 5 * 60 * 1000;
    /// Whether a request is under way.
    bool isSending() const { return sending != nullptr; }

public slots:
    /// Cancel, Escape and the window's close: while a request is under way it is cancelled first.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyMode();
    void loadRememberedValues();
    void onLinkActivated(const QString& link);
    void onSend();
    bool sendRequest(const QString& message, QString& errorText);
    void showFile(const QString& path);
    /// The fields, the attachment choices, the links and Send (Cancel stays usable).
    void setInputsEnabled(bool enabled);

    bool crashMode = false;
    QString userSettingsPath;
    QString logFilePath;
    QString crashReportPath;
    QStringList tempFiles;
    std::unique_ptr<WaitCursor> waitCursor;
    std::unique_ptr<RequestControl> sending; ///< the request under way; null when none is
    bool closeWhenCancelled = false;
    std::vector<QWidget*> disabledInputs; ///< what setInputsEnabled(false) turned off
    bool messageSizeReleased = false;
    bool systemCheckNoted = false;
};
