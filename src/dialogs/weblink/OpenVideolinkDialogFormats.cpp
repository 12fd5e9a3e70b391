// The format lists of the web-link dialog: rows, first choices, keeping the two lists consistent,
// the file name's extension and the format selector.
#include "dialogs/weblink/OpenVideolinkDialog.h"

#include "dialogs/weblink/WebLinkFormats.h"
#include "widgets/MediaFormatComboBox.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QLineEdit>
#include <QSettings>

namespace OpenVideolinkDialogFormats_detail {

int storedVideoHeight()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    const int height = settings.value(QStringLiteral("videoDownloadHeight"), 1080).toInt();
    return height < 1 ? 1080 : height;
}

bool storedIncludeVideo()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    return settings.value(QStringLiteral("videoDownloadIncludeVideo"), false).toBool();
}

QString currentFormatId(const MediaFormatComboBox* list)
{
    const int index = list->currentIndex();
    return index < 0 ? QString() : list->itemData(index).toString();
}

int rowOf(const MediaFormatComboBox* list, const QString& formatId)
{
    for (int i = 0; i < list->count(); ++i) {
        const QVariant data = list->itemData(i);
        if (data.isValid() && data.toString() == formatId)
            return i;
    }
    return -1;
}

} // namespace OpenVideolinkDialogFormats_detail

using namespace OpenVideolinkDialogFormats_detail;

QString OpenVideolinkDialog::currentAudioFormatId() const
{
    return currentFormatId(m_audioFormats);
}

QString OpenVideolinkDialog::currentVideoFormatId() const
{
    return currentFormatId(m_videoFormats);
}

void OpenVideolinkDialog::selectFormat(MediaFormatComboBox* list, const QString& formatId)
{
    const bool wasBlocked = list->blockSignals(true);
    int row = rowOf(list, formatId);
    if (row < 0)
        row = list->firstSelectableIndex();
    list->setCurrentIndex(row);
    list->blockSignals(wasBlocked);
}

void OpenVideolinkDialog::clearFormatLists()
{
    const bool audioBlocked = m_audioFormats->blockSignals(true);
    const bool videoBlocked = m_videoFormats->blockSignals(true);
    m_audioFormats->clear();
    m_videoFormats->clear();
    m_audioFormats->blockSignals(audioBlocked);
    m_videoFormats->blockSignals(videoBlocked);
}

void OpenVideolinkDialog::fillFormatLists()
{
    using namespace WebLinkFormats;
    const bool audioBlocked = m_audioFormats->blockSignals(true);
    const bool videoBlocked = m_videoFormats->blockSignals(true);
    m_audioFormats->clear();
    m_videoFormats->clear();
    m_formatSizes.clear();

    m_audioFormats->addHeaderRow({tr("Format"), tr("Extension"), tr("Quality"), tr("Sample Rate"), tr("Audio Codec"),
                                  tr("Bitrate"), tr("Size")});
    m_videoFormats->addHeaderRow({tr("Format"), tr("Extension"), tr("Resolution"), tr("FPS"), tr("Video Codec"),
                                  tr("Bitrate"), tr("Size")});
    m_videoFormats->addSpecialItem(tr("none - download audio only"), QString(QLatin1String("")));

    for (const QJsonValue& value : m_formats) {
        const QJsonObject format = value.toObject();
        const bool audio = hasAudio(format);
        const bool video = hasVideo(format);
        if (!audio && !video)
            continue;
        const QString id = format.value(QLatin1String("format_id")).toString();
        const qint64 size = formatFileSize(format);
        if (size >= 0)
            m_formatSizes.insert(id, size);
        if (audio)
            m_audioFormats->addFormatRow(audioFormatColumns(format), id);
        if (video)
            m_videoFormats->addFormatRow(videoFormatColumns(format), id);
    }

    // Video: the remembered preference, else audio only.
    int videoRow = rowOf(m_videoFormats, QString(QLatin1String("")));
    if (storedIncludeVideo()) {
        const QString preferred = preferredVideoFormatId();
        const int row = preferred.isEmpty() ? -1 : rowOf(m_videoFormats, preferred);
        if (row >= 0)
            videoRow = row;
    }
    m_videoFormats->setCurrentIndex(videoRow);

    // Audio: the combined format chosen as video, else the preferred audio stream.
    const QString video = currentVideoFormatId();
    if (formatKind(m_formats, video) == 2) {
        selectFormat(m_audioFormats, video);
    } else {
        const QString preferred = preferredAudioFormatId();
        const int row = preferred.isEmpty() ? -1 : rowOf(m_audioFormats, preferred);
        m_audioFormats->setCurrentIndex(row >= 0 ? row : m_audioFormats->firstSelectableIndex());
    }
    m_audioFormats->blockSignals(audioBlocked);
    m_videoFormats->blockSignals(videoBlocked);
}

void OpenVideolinkDialog::onAudioFormatChanged()
{
    using WebLinkFormats::formatKind;
    const QString audio = currentAudioFormatId();
    if (formatKind(m_formats, audio) == 2) {
        selectFormat(m_videoFormats, audio);
    } else {
        const QString video = currentVideoFormatId();
        if (formatKind(m_formats, video) == 2) {
            if (!bestVideoOnlyFormatId().isEmpty())
                selectFormat(m_videoFormats, preferredVideoFormatId());
            else
                selectFormat(m_audioFormats, video);
        }
    }
    updateFileNameExtension();
    updateOpenButton();
}

void OpenVideolinkDialog::onVideoFormatChanged()
{
    using WebLinkFormats::formatKind;
    const QString video = currentVideoFormatId();
    if (formatKind(m_formats, video) == 2)
        selectFormat(m_audioFormats, video);
    else if (formatKind(m_formats, currentAudioFormatId()) == 2)
        selectFormat(m_audioFormats, preferredAudioFormatId());
    updateFileNameExtension();
    updateOpenButton();
}

void OpenVideolinkDialog::updateFileNameExtension()
{
    QString extension = formatExtension(currentVideoFormatId());
    if (extension.isEmpty())
        extension = formatExtension(currentAudioFormatId());
    if (!extension.isEmpty()) {
        const QString base = QFileInfo(m_fileName->text()).completeBaseName();
        if (!base.isEmpty()) {
            m_offeredExtension = extension;
            m_fileName->setText(base + QLatin1Char('.') + extension);
        }
    }
    updateTargetPath();
}

QString OpenVideolinkDialog::downloadTargetStem() const
{
    const QString suffix = QLatin1Char('.') + m_offeredExtension;
    // A name the user typed without that extension (or with another one) is kept whole.
    if (m_offeredExtension.isEmpty() || !m_targetPath.endsWith(suffix, Qt::CaseInsensitive) ||
        m_targetPath.size() == suffix.size() || m_targetPath.at(m_targetPath.size() - suffix.size() - 1) == QLatin1Char('/'))
        return m_targetPath;
    return m_targetPath.left(m_targetPath.size() - suffix.size());
}

QString OpenVideolinkDialog::formatSelector(qint64* expectedSize) const
{
    return WebLinkFormats::formatSelector(m_formats, m_formatSizes, currentVideoFormatId(), currentAudioFormatId(),
                                          expectedSize);
}

QString OpenVideolinkDialog::defaultVideoFormatId() const
{
    return WebLinkFormats::defaultVideoFormatId(m_defaultFormatId);
}

QString OpenVideolinkDialog::defaultAudioFormatId() const
{
    return WebLinkFormats::defaultAudioFormatId(m_defaultFormatId);
}

int OpenVideolinkDialog::formatHeight(const QString& formatId) const
{
    return WebLinkFormats::formatHeight(m_formats, formatId);
}

QString OpenVideolinkDialog::formatExtension(const QString& formatId) const
{
    return WebLinkFormats::formatExtension(m_formats, formatId);
}

QString OpenVideolinkDialog::preferredVideoFormatId() const
{
    return WebLinkFormats::preferredVideoFormatId(m_formats, storedVideoHeight(), m_defaultFormatId);
}

QString OpenVideolinkDialog::preferredAudioFormatId() const
{
    return WebLinkFormats::preferredAudioFormatId(m_formats, m_defaultFormatId);
}

QString OpenVideolinkDialog::bestVideoOnlyFormatId() const
{
    return WebLinkFormats::bestVideoOnlyFormatId(m_formats);
}
