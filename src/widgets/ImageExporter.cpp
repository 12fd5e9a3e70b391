#include "widgets/ImageExporter.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/export/ExportFileNames.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/ImageExportOptions.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/AtomicFileReplace.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/framework/WaitCursor.h"
#include "widgets/BackgroundWidget.h"
#include "widgets/ScreenFrameGeometry.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>

namespace {

constexpr int backgroundColorEntry = 7; // "Background"

void sleepProcessing(int milliseconds)
{
    QCoreApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    QCoreApplication::processEvents();
}

// A plain arrow pointer, 12 x 19 pixels, tip at the top-left corner.
QImage pointerPicture()
{
    QImage picture(12, 19, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(0.5, 0.5);
    arrow.lineTo(0.5, 16.5);
    arrow.lineTo(4.5, 12.5);
    arrow.lineTo(7.5, 18.5);
    arrow.lineTo(9.5, 17.5);
    arrow.lineTo(6.5, 11.5);
    arrow.lineTo(11.5, 11.5);
    arrow.closeSubpath();
    painter.fillPath(arrow, Qt::white);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.drawPath(arrow);
    return picture;
}

QImage grabScreenRect(QScreen* screen, const QRect& rect, qreal ratio)
{
    QPixmap pixmap = screen->grabWindow(0, rect.left(), rect.top(), rect.right() - rect.left() + 1,
                                        rect.bottom() - rect.top() + 1);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap.toImage();
}

} // namespace

bool saveImageReplacing(const QImage& image, const QString& path, int quality)
{
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    AtomicFileReplace out(path);
    if (!out.open())
        return false;
    if (!image.save(out.tempPath(), format.isEmpty() ? nullptr : format.constData(), quality))
        return false;
    return out.commit();
}

QImage grabWidgetImage(QWidget* target, QPoint& cursor)
{
    target->raise();
    target->activateWindow();
    QCoreApplication::processEvents();
    const QPixmap pixmap = target->grab(QRect(QPoint(0, 0), QSize(-1, -1)));
    cursor = target->mapFromGlobal(QCursor::pos());
    return pixmap.toImage();
}

QImage grabGpuImage(const ImageExporter& exporter)
{
    if (exporter.gpuWindow == nullptr) {
        logError(QStringLiteral("Could not access OpenGL window for framebuffer capture."));
        return QImage();
    }
    return exporter.gpuWindow->grabExportImage();
}

QImage grabScreenImage(const ImageExporter& exporter, QPoint& cursor)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        logError(QStringLiteral("Could not initialize screen capture."));
        return QImage();
    }
    QWidget* window = exporter.mainWindow;
    const qreal ratio = window->devicePixelRatioF();
    QRect frame;
    QRect strip;
    screenFrameGeometry(window, exporter.options->includeMenu, &frame, &strip);
    cursor.ry() += window->geometry().top() - frame.top();

    auto* background = new BackgroundWidget(nullptr);
    background->setGeometry(frame);
    background->show();
    QElapsedTimer waited;
    waited.start();
    while (!background->hasBeenShown) {
        if (waited.elapsed() > 749) {
            logWarning(QStringLiteral("Background widget show timeout - capture may include artifacts"));
            break;
        }
        sleepProcessing(10);
    }
    window->raise();
    window->activateWindow();
    sleepProcessing(250);

    const QImage windowImage = grabScreenRect(screen, frame, ratio);
    background->close();
    background->deleteLater();
    if (strip.isNull())
        return windowImage;

    return composeBelowStrip(grabScreenRect(screen, strip, ratio), windowImage, ratio,
                             ColorTable::getColor(backgroundColorEntry));
}

QImage composeBelowStrip(const QImage& strip, const QImage& window, qreal ratio, const QColor& background)
{
    QImage composed(window.width(), window.height() + strip.height(), QImage::Format_RGB32);
    composed.setDevicePixelRatio(ratio);
    composed.fill(background);
    QPainter painter(&composed);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The painter works in logical pixels: the strip's height in device pixels is divided back.
    painter.drawImage(QPointF(0, 0), strip);
    painter.drawImage(QPointF(0, strip.height() / ratio), window);
    return composed;
}

void drawCursorImage(QImage& image, const QPoint& point)
{
    if (!image.rect().contains(point))
        return;
    static const QImage picture = pointerPicture();
    QPainter painter(&image);
    painter.drawImage(point, picture);
}

bool exportImage(const ImageExporter& exporter, QWidget* target, bool withCursor, std::string& log)
{
    Options::ImageExportOptions& options = *exporter.options;
    if (!options.hasUsableTarget())
        return false;
    WaitCursor wait;
    QPoint cursor = exporter.mainWindow != nullptr ? exporter.mainWindow->mapFromGlobal(QCursor::pos()) : QPoint();
    QImage image;
    if (target != exporter.mainWindow)
        image = grabWidgetImage(target, cursor);
    else if (options.sourceMode == 1)
        image = grabGpuImage(exporter);
    else
        image = grabScreenImage(exporter, cursor);
    if (image.isNull()) {
        log += "\nError: Failed to capture window content";
        return false;
    }
    if (withCursor && options.captureCursor)
        drawCursorImage(image, cursor);
    if (exporter.session == nullptr)
        return false;
    QString path = options.filePathFor(ExportFileNames::ExportContext(exporter.session));
    if (!IO::createParentFolder(path, true)) {
        log += "Failed to create target directory.";
        logError(QStringLiteral("Imageexport failed to create dir '%1' or dir is not writeable.").arg(path));
        return false;
    }
    if (options.makeNamesUnique)
        path = IO::nextNumberedFileName(path);
    log += "\n";
    if (!saveImageReplacing(image, path, options.compressionLevel)) {
        log += QCoreApplication::translate("ImageExporter", "Error creating: %1").arg(path).toStdString();
        return false;
    }
    log += path.toStdString();
    AppEngine* engine = AppEngine::getRegistered();
    if (engine != nullptr && engine->getOptions().showExportedFilesInExplorer)
        IO::revealInFinder(path);
    return true;
}
