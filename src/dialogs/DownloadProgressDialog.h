#pragma once
// DownloadProgressDialog: downloads one file (curl carrier) while showing a bar and a Cancel
// button. Its modal run ends accepted when the file has arrived, rejected when the download was
// refused, failed or was cancelled (no partial file then). Whether the file is usable is the
// caller's check. The bar never moves back.
//
// Threads: GUI thread. The transfer runs inside the dialog's own modal loop.
#include "Engine/network/FileDownloader.h"

#include <QProgressDialog>
#include <QString>

class DownloadProgressDialog : public QProgressDialog
{
public:
    DownloadProgressDialog(QWidget* parent, const QString& url, const QString& path, const QString& labelText);
    ~DownloadProgressDialog() override;

    /// The bar's rule: a value only ever raises it.
    void showProgress(int value);
    /// The most bytes the file may have (a catalogue's size); without it the setting's bound
    /// holds. Call before exec().
    void setSizeLimit(qint64 bytes) { downloader.setSizeLimit(bytes); }
    /// Lets redirects go to https addresses of other hosts (a release service's download host).
    /// Call before exec().
    void allowRedirectsToOtherHosts() { downloader.allowRedirectsToOtherHosts(true); }

private:
    QString urlText;
    QString targetPath;
    FileDownloader downloader;
    int highest = 0; ///< the highest value shown; the bar's own value resets at its maximum
};
