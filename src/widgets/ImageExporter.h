#pragma once
// ImageExporter: saves a picture of the main window, of the GPU window's export area or of one
// widget as an image file named by the image-export record (folder and name from the active
// recording or the remembered ones, numbered when asked).
//
// Capture methods: a widget's own rendering; the GPU window's export area; the screen region of
// the main window with a white BackgroundWidget behind it (and the menu-bar strip above it when
// asked and the screen has one). The pointer is drawn as a small arrow picture of our own.
// The file is written under a temporary name beside the target and renamed over it when complete,
// so a failed write leaves an existing file as it was.
//
// Every failure answers false with a report in the log text or the program log; nothing is shown.
// Threads: GUI thread only (the capture waits by processing events).
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <string>

class FileSession;
class QWidget;
class RhiMdiParentWindow;

namespace Options {
class ImageExportOptions;
}

struct ImageExporter
{
    QWidget* mainWindow = nullptr;
    Options::ImageExportOptions* options = nullptr;
    /// The main window's GPU window; null when it has none.
    RhiMdiParentWindow* gpuWindow = nullptr;
    /// The recording that names the file; null: no image is saved.
    FileSession* session = nullptr;
};

/// Captures and saves one image; appends the report to `log`. True only when the image was written.
bool exportImage(const ImageExporter& exporter, QWidget* target, bool withCursor, std::string& log);
QImage grabWidgetImage(QWidget* target, QPoint& cursor);
QImage grabGpuImage(const ImageExporter& exporter);
/// `cursor`: the pointer in main-window coordinates, returned relative to the window frame.
QImage grabScreenImage(const ImageExporter& exporter, QPoint& cursor);
/// The strip above the window picture (both in device pixels at `ratio`) on a `background` fill,
/// as wide as the window picture.
QImage composeBelowStrip(const QImage& strip, const QImage& window, qreal ratio, const QColor& background);
/// Draws the pointer picture with its tip at `point` when the point lies inside the image.
void drawCursorImage(QImage& image, const QPoint& point);
/// Writes the image under a temporary name beside `path` (format from the suffix, quality
/// 0..100) and renames it over `path`; false leaves `path` untouched.
bool saveImageReplacing(const QImage& image, const QString& path, int quality);
