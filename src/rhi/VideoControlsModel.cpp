#include "rhi/VideoControlsModel.h"

#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/CommandIds.h"
#include "rhi/RhiColorEntries.h"

namespace {
QString commandTip(const char* commandName)
{
    FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow();
    return window != nullptr ? window->commandToolTip(commandIdFromName(commandName)) : QString();
}
} // namespace

VideoControlsModel::VideoControlsModel(QObject* parent)
    : QObject(parent)
{
    m_accentColor = ColorTable::getColor(RhiColorEntries::waveformRms);
}

VideoControlsModel::~VideoControlsModel() = default;

void VideoControlsModel::setLayout(const QRectF& videoRect, bool available, bool compact, bool wide, bool maximized)
{
    if (videoRect == m_videoRect && available == m_available && compact == m_compact && wide == m_wide &&
        maximized == m_maximized)
        return;
    m_videoRect = videoRect;
    m_available = available;
    m_compact = compact;
    m_wide = wide;
    m_maximized = maximized;
    emit changed();
}

void VideoControlsModel::setTransport(bool playing, bool previewing, bool previewAvailable, double position,
                                      double duration, double selectionStart, double selectionEnd, double speed)
{
    if (playing == m_playing && previewing == m_previewing && previewAvailable == m_previewAvailable &&
        position == m_position && duration == m_duration && selectionStart == m_selectionStart &&
        selectionEnd == m_selectionEnd && speed == m_speed)
        return;
    m_playing = playing;
    m_previewing = previewing;
    m_previewAvailable = previewAvailable;
    m_position = position;
    m_duration = duration;
    m_selectionStart = selectionStart;
    m_selectionEnd = selectionEnd;
    m_speed = speed;
    emit changed();
}

void VideoControlsModel::setOffsetText(const QString& text)
{
    if (text == m_offsetText)
        return;
    m_offsetText = text;
    emit changed();
}

void VideoControlsModel::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    emit hoveredChanged();
}

void VideoControlsModel::setMenuOpen(bool open)
{
    if (open == m_menuOpen)
        return;
    m_menuOpen = open;
    emit menuOpenChanged();
}

void VideoControlsModel::refreshAccentColor()
{
    const QColor accent = ColorTable::getColor(RhiColorEntries::waveformRms);
    if (accent == m_accentColor)
        return;
    m_accentColor = accent;
    emit changed();
}

QString VideoControlsModel::tooltipFor(const QString& button) const
{
    if (FileSessionManager::mainAppWindow() == nullptr)
        return QString();
    if (button == QLatin1String("play"))
        return commandTip(m_playing ? "ID_TOOLS_STOPANALYZER" : "ID_TOOLS_PLAY");
    if (button == QLatin1String("preview"))
        return commandTip("ID_TOOLS_LIVE_PREVIEW");
    if (button == QLatin1String("maximize"))
        return commandTip("ID_VIDEOVIEWCONTEXT_TOGGLEMAXIMIZED");
    if (button == QLatin1String("stepBack"))
        return commandTip("ID_VIDEOVIEWCONTEXT_STEPBACKWARD");
    if (button == QLatin1String("stepForward"))
        return commandTip("ID_VIDEOVIEWCONTEXT_STEPFORWARD");
    if (button == QLatin1String("skipBack"))
        return commandTip("ID_VIDEOVIEWCONTEXT_SKIPBACKWARD");
    if (button == QLatin1String("skipForward"))
        return commandTip("ID_VIDEOVIEWCONTEXT_SKIPFORWARD");
    if (button == QLatin1String("menu"))
        return tr("Video options");
    if (button == QLatin1String("speed"))
        return tr("Playback speed");
    return QString();
}
