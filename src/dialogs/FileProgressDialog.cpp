#include "dialogs/FileProgressDialog.h"

#include "Engine/session/FileSession.h"
#include "core/StringTable.h"
#include "rhi/RhiRenderingSuspender.h"
#include "widgets/WaitCursor.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int quietPeriodMs = 1000;
constexpr int minimumUpdateGapMs = 250;
constexpr int staleUpdateMs = 5000;
constexpr int maximumDecimals = 3;
constexpr int fileNameWidth = 250;

// Escapes HTML and keeps the line breaks.
QString toHtml(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br/>"));
}

} // namespace

FileProgressDialog::FileProgressDialog(int type_, QWidget* parent, bool cancelable)
    : QProgressDialog(parent)
    , type(type_)
{
    setMinimumDuration(500);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAutoClose(false);
    setAutoReset(false);

    bool noCloseButton = false;
    bool showAtOnce = false;
    switch (type) {
    case 0:
        title = StringTable::text(StringTable::STR_PROGRESS_OPENING_FILE);
        break;
    case 1:
        title = StringTable::text(StringTable::STR_PROGRESS_SAVING_FILE);
        if (!cancelable) {
            // A save that must run to its end: nothing to press.
            setCancelButton(nullptr);
            noCloseButton = true;
        }
        break;
    case 4:
        noCloseButton = true;
        setAttribute(Qt::WA_DeleteOnClose);
        break;
    case 5:
        title = tr("Open web link");
        showAtOnce = true;
        break;
    case 6:
        title = tr("Generating video");
        showAtOnce = true;
        break;
    case 7:
        title = tr("Add second audio track");
        noCloseButton = true;
        break;
    case 8:
        title = tr("Auto-align audio tracks");
        noCloseButton = true;
        break;
    default:
        break;
    }
    if (noCloseButton)
        setWindowFlag(Qt::WindowCloseButtonHint, false);
    if (showAtOnce) {
        setMinimumDuration(0);
        QTimer::singleShot(0, this, [this] { show(); });
    }

    setWindowTitle(QStringLiteral("Lumarel"));
    minutesFormat = tr("%i:%02i minutes").toStdString();
    secondsFormat = tr("%i seconds").toStdString();
    setWindowModality(Qt::WindowModal);

    bar = new QProgressBar(this);
    setBar(bar);
    if (type == 5)
        setRange(0, 0);
    else
        setRange(0, 100);
    label = new QLabel(this);
    label->setTextFormat(Qt::RichText);
    setLabel(label);
    label->setText(header);
    fitWidthTo(header);

    connect(this, &QProgressDialog::canceled, this, [this] { canceled = true; });
    forcedShow = new QTimer(this);
    forcedShow->setSingleShot(true);
    connect(forcedShow, &QTimer::timeout, this, [this] { forceShow(); });
    forcedShow->start(1000);
}

FileProgressDialog::~FileProgressDialog() = default;

void FileProgressDialog::onLoadStartedId(int textId)
{
    onLoadStarted(StringTable::text(static_cast<StringTable::StringID>(textId)), false);
}

void FileProgressDialog::onLoadStarted(const QString& stageTitle, bool showZeroNow)
{
    finished = false;
    setOperationText(stageTitle, true);
    canceled = false;
    timer.restart();
    lastUpdateMs = 0.0;
    lastPercentText.clear();
    lastPercent = -1.0;
    loadText.clear();
    if (showZeroNow) {
        lastPercent = 0.0;
        lastPercentText = formatPercent(0.0);
        refresh(lastPercentText, -1, 0.0);
    }
}

bool FileProgressDialog::onLoadProgress(double percent)
{
    if (canceled)
        return false;
    const double now = static_cast<double>(elapsedMs());
    if (now < quietPeriodMs || now - lastUpdateMs < minimumUpdateGapMs)
        return true;
    QString text = formatPercent(percent);
    if (text == lastPercentText) {
        if (now - lastUpdateMs < staleUpdateMs)
            return true;
        // The same figure for five seconds: show finer steps so that slow progress is seen.
        if (percent != lastPercent)
            while (text == lastPercentText && decimals < maximumDecimals) {
                ++decimals;
                text = formatPercent(percent);
            }
    }
    lastUpdateMs = now;
    lastPercentText = text;
    lastPercent = percent;
    const int remaining = percent > 0.0 ? static_cast<int>(std::round((100.0 - percent) * (now / percent) / 1000.0))
                                        : -1;
    refresh(text, remaining, percent);
    QCoreApplication::processEvents();
    return !canceled;
}

void FileProgressDialog::onLoadFinished(bool success)
{
    finished = true;
    forcedShow->stop();
    if (success)
        accept();
    else
        reject();
}

void FileProgressDialog::setVisible(bool visible)
{
    // The forced show a second after construction, and QProgressDialog's own after its minimum
    // duration, do not know that the work has ended. A dialog that finished quickly but is not
    // deleted yet (a self-deleting one is deleted only when the event loop it was made in gets
    // control back) would come back as a window-modal box that reports nothing, over whatever
    // window is open then, and nothing would ever close it.
    if (visible && finished)
        return;
    QProgressDialog::setVisible(visible);
}

void FileProgressDialog::setOperationText(const QString& text, bool refreshLabel)
{
    operationText = text;
    if (refreshLabel && label)
        label->setText(header + toHtml(text));
}

QString FileProgressDialog::formatPercent(double percent) const
{
    return QString::number(std::clamp(percent, 0.0, 100.0), 'f', decimals);
}

QString FileProgressDialog::remainingText(int seconds) const
{
    char buffer[120];
    if (seconds <= 59)
        std::snprintf(buffer, sizeof buffer, secondsFormat.c_str(), seconds);
    else
        std::snprintf(buffer, sizeof buffer, minutesFormat.c_str(), seconds / 60, seconds % 60);
    return tr("(%1 left)").arg(QString::fromUtf8(buffer));
}

void FileProgressDialog::refresh(const QString& percentText, int remainingSeconds, double percent)
{
    QString first = operationText;
    if (remainingSeconds >= 0)
        first += QLatin1Char(' ') + remainingText(remainingSeconds);
    QStringList lines;
    if (!first.isEmpty())
        lines << first;
    if (!loadText.isEmpty())
        lines << loadText;

    QString longest;
    for (const QString& line : lines)
        for (const QString& piece : line.split(QLatin1Char('\n')))
            if (piece.size() > longest.size())
                longest = piece;
    if (longest.size() > header.size())
        fitWidthTo(longest);

    QStringList html;
    for (const QString& line : lines)
        html << toHtml(line);
    if (label)
        label->setText(header + html.join(QLatin1String("<br/>")));

    const int maximum = 100 * static_cast<int>(std::pow(10, decimals));
    if (bar)
        bar->setFormat(decimals == 0 ? QStringLiteral("%p%") : QStringLiteral("%1%").arg(percentText));
    setRange(0, maximum);
    const double scaled = std::round(percent * maximum / 100.0);
    setValue(scaled > 0.0 ? static_cast<int>(std::min<double>(scaled, maximum)) : 0);
}

void FileProgressDialog::fitWidthTo(const QString& text)
{
    if (!label)
        return;
    const int wanted = QFontMetrics(label->font()).horizontalAdvance(text) + 50;
    if (width() < wanted)
        resize(wanted, height());
}

void FileProgressDialog::showFileName(const QString& path)
{
    const QFontMetrics metrics(label ? label->font() : font());
    QString shown = path;
    if (metrics.horizontalAdvance(path) > fileNameWidth) {
        shown = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        if (metrics.horizontalAdvance(shown) > fileNameWidth)
            shown = metrics.elidedText(shown, Qt::ElideMiddle, fileNameWidth);
    }
    // The name is shown as text: a file name is not markup.
    header = title + QStringLiteral(" <b>%1</b><br/>").arg(shown.toHtmlEscaped());
    if (label)
        label->setText(header + operationText);
    QCoreApplication::processEvents();
    // Never narrower than it has been while the operation runs.
    if (width() > minimumWidth())
        setMinimumWidth(width());
}

template <class Operation>
bool FileProgressDialog::runFileOperation(const char* utf8Path, Operation operation)
{
    RhiRenderingSuspender suspend;
    showFileName(QString::fromUtf8(utf8Path));
    QCoreApplication::processEvents();
    timer.restart();
    WaitCursor wait;
    return operation();
}

bool FileProgressDialog::openFile(FileSession* session, const char* utf8Path, const char* extraText)
{
    return runFileOperation(utf8Path, [&] {
        if (FileSession::isProjectPath(utf8Path))
            return session->openProject(utf8Path, this);
        return session->openFile(utf8Path, this, extraText ? std::string(extraText) : std::string());
    });
}

bool FileProgressDialog::saveFile(FileSession* session, const char* utf8Path)
{
    return runFileOperation(utf8Path, [&] { return session->renderToFile(utf8Path, this, true); });
}

bool FileProgressDialog::saveProject(FileSession* session, const char* utf8Path, bool flag)
{
    return runFileOperation(utf8Path, [&] { return session->saveProject(utf8Path, this, flag); });
}

bool FileProgressDialog::exportAudio(FileSession* session, const char* utf8Path,
                                     const Options::AudioExportOptions* options)
{
    return runFileOperation(utf8Path, [&] { return session->exportAudio(utf8Path, this, true, options); });
}

bool FileProgressDialog::exportHeardAudio(FileSession* session, const char* utf8Path,
                                          const Options::AudioExportOptions* options)
{
    return runFileOperation(utf8Path, [&] { return session->exportHeardAudio(utf8Path, this, options); });
}

bool FileProgressDialog::exportVideo(FileSession* session, const char* utf8Path,
                                     const Options::VideoExportOptions* options)
{
    return runFileOperation(utf8Path, [&] { return session->exportVideo(utf8Path, 0, 0, this, options, 0.0); });
}
