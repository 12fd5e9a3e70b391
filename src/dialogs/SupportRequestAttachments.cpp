#include "dialogs/SupportRequestAttachments.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/session/FileSession.h"
#include "rhi/RhiMdiParentWindow.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <mutex>
#include <vector>

namespace SupportRequestAttachments_detail {

QString stampedPath(const QString& folder, const char* pattern)
{
    return folder + QLatin1Char('/') +
           QString::fromLatin1(pattern).arg(QDateTime::currentMSecsSinceEpoch());
}

// The GPU window lives as a child window of the main window's native window.
RhiMdiParentWindow* gpuWindowOf(QWidget* mainWindow)
{
    QWindow* native = mainWindow->windowHandle();
    return native != nullptr ? native->findChild<RhiMdiParentWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace SupportRequestAttachments_detail

namespace SupportRequestAttachments {

using namespace SupportRequestAttachments_detail;

QString makeScreenshot(QWidget* mainWindow, const QString& folder)
{
    if (mainWindow == nullptr)
        return QString();
    QPixmap pixmap = mainWindow->grab();
    if (pixmap.isNull())
        return QString();
    if (RhiMdiParentWindow* gpu = gpuWindowOf(mainWindow)) {
        const QImage image = gpu->grabOpaqueImage();
        if (!image.isNull()) {
            QPainter painter(&pixmap);
            painter.drawImage(QRect(gpu->position(), gpu->size()), image);
        }
    }
    const QString path = stampedPath(folder, "tervane_screenshot_%1.jpg");
    if (!pixmap.save(path, "JPEG", 65))
        return QString();
    return path;
}

QString makeAudioExcerpt(FileSession* session, const QString& folder)
{
    if (session == nullptr)
        return QString();
    FileManager* store = session->getFileManager();
    if (store == nullptr || !(store->hasMainFile() || store->hasRecordingFile()))
        return QString();
    const int rate = store->getSampleRate();
    int formatRate = 0, channels = 0;
    if (rate <= 0 || !store->getFormat(formatRate, channels, nullptr, nullptr) || channels <= 0)
        return QString();
    FreqViewModelInput& view = session->getFreqViewModelInput();
    const int frames = store->getFrameCount();
    const int hop = view.getHop();
    const int start = std::clamp(hop * view.getFirstVisibleColumn(), 0, frames);
    const int end = std::clamp(hop * view.getEndVisibleColumn(), 0, frames);
    const int length = std::min(end - start, 10 * rate);
    if (length <= 0)
        return QString();

    std::vector<float> samples(static_cast<size_t>(length) * static_cast<size_t>(channels));
    {
        std::lock_guard<StoreMutex> lock(*store->getMutex());
        store->readFrames(samples.data(), start, length, false, false);
    }
    const QString path = stampedPath(folder, "tervane_audio_%1.flac");
    SoundFile file;
    file.info.samplerate = rate;
    file.info.channels = channels;
    file.info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    if (!file.open(path, SFM_WRITE))
        return QString();
    const sf_count_t written = file.writef_float(samples.data(), length);
    file.close(true);
    if (written < length) {
        QFile::remove(path);
        return QString();
    }
    return path;
}

QString projectFile(FileSession* session)
{
    if (session == nullptr || !session->isProject())
        return QString();
    // A project session's path is its project folder.
    const std::string folder = session->getFilePath();
    if (folder.empty())
        return QString();
    const QString path = QString::fromStdString(folder) + "/project.xml";
    return QFile::exists(path) ? path : QString();
}

} // namespace SupportRequestAttachments
