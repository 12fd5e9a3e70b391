#include "dialogs/DownloadProgressDialog.h"

#include <QTimer>
#include <QUrl>

DownloadProgressDialog::DownloadProgressDialog(QWidget* parent, const QString& url, const QString& path,
                                               const QString& labelText)
    : QProgressDialog(parent), urlText(url), targetPath(path), downloader(nullptr, true)
{
    setRange(0, 100);
    setValue(0);
    setMinimumDuration(0);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(QStringLiteral("Lumarel"));
    setWindowModality(Qt::WindowModal);
    setLabelText(labelText);

    connect(&downloader, &FileDownloader::updateDownloadProgress, this, &DownloadProgressDialog::showProgress);
    connect(&downloader, &FileDownloader::finished, this, &QDialog::accept);
    connect(&downloader, &FileDownloader::networkError, this, &QDialog::reject);
    connect(this, &QProgressDialog::canceled, this, [this] {
        downloader.cancel();
        reject();
    });
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
        if (!downloader.download(QUrl(urlText), targetPath))
            reject();
    });
    adjustSize();
}

DownloadProgressDialog::~DownloadProgressDialog() = default;

void DownloadProgressDialog::showProgress(int value)
{
    if (value <= highest)
        return;
    highest = value;
    setValue(value);
}
