#pragma once
// SendSupportRequestDialog: the support-request form. In crash mode it offers the report a crash
// left behind: title "Send crash report", no Cancel button, the screenshot, audio and project
// attachment boxes hidden and cleared, "Restart app" checked and "start in safe mode (reset
// settings)" shown and cleared.
//
// Sending needs the support service, which this build does not have: Send logs that sending is not
// available and closes the form (accepted). The form never deletes the crash report file.
//
// Threads: main thread only.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class SendSupportRequestDialog : public QDialog
{
    Q_OBJECT
public:
    SendSupportRequestDialog(QWidget* parent, bool crashMode, const QString& crashReportPath);
    ~SendSupportRequestDialog() override;

    bool isCrashMode() const { return m_crashMode; }
    const QString& crashReportPath() const { return m_crashReportPath; }

    // The form's controls; the crash flow reads the restart boxes after exec.
    QLineEdit* m_email = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QCheckBox* m_attachScreenshot = nullptr;
    QCheckBox* m_attachAudio = nullptr;
    QCheckBox* m_attachProject = nullptr;
    QCheckBox* m_restartAppAfterCrash = nullptr;  ///< "Restart app"; crash mode only
    QCheckBox* m_restartInSafeMode = nullptr;     ///< "start in safe mode (reset settings)"; crash mode only
    QPushButton* m_sendButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

public slots:
    void OnSend();

private:
    bool m_crashMode = false;
    QString m_crashReportPath;
};
