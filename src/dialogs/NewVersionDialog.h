#pragma once
// NewVersionDialog: shown while the version check runs, then its outcome: up to date (1), a
// problem with a link to the web site (2), or a newer build (0) with the download link.
//
// Threads: GUI thread.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class NewVersionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NewVersionDialog(QWidget* parent);

    /// Shows an outcome (0, 1 or 2; others change nothing); only while the dialog is visible.
    /// `webSite` is the address the links point to.
    void showResult(int result, const QString& runningVersion, const QString& webSite);

    QLabel* statusLabel() const { return m_status; }
    QLabel* downloadLinkLabel() const { return m_downloadLink; }
    QPushButton* button() const { return cancelButton; }

public slots:
    void on_cancelButton_clicked();

private:
    QLabel* m_status = nullptr;
    QLabel* m_downloadLink = nullptr;
    QPushButton* cancelButton = nullptr;
};
