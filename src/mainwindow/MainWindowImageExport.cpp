// MainWindow: pictures of the window, or of one widget, saved as image files named by the
// image-export record (Export Image and the screenshot hotkey). The report goes to the program
// log; a failure the exporter cannot report itself is logged here.
#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/export/ExportFileNames.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/ImageExportOptions.h"
#include "core/Logger.h"
#include "core/NMException.h"
#include "widgets/ImageExporter.h"

#include <QMessageBox>

#include <optional>

#include <string>

namespace MainWindowImageExportDetail {

/// The exporter for the active document, or none (no document, no view, no usable target; the
/// last two are logged).
std::optional<ImageExporter> exporterFor(MainWindow& window, RhiMdiParentWindow* gpuWindow)
{
    AppEngine* engine = AppEngine::getRegistered();
    FileSession* session = engine != nullptr ? engine->getActiveFileSession() : nullptr;
    if (session == nullptr || session->getMainView() == nullptr)
        return std::nullopt;
    Options::ImageExportOptions& options = engine->getImageExportOptions();
    if (!options.hasUsableTarget()) {
        logError(QStringLiteral("Imageexport has no usable folder or file name."));
        return std::nullopt;
    }
    const ExportFileNames::ExportContext context(session);
    if (!options.createOutputFolder(context)) {
        logError(QStringLiteral("Imageexport failed to create dir '%1' or dir is not writeable.")
                     .arg(options.filePathFor(context)));
        return std::nullopt;
    }
    ImageExporter exporter;
    exporter.mainWindow = &window;
    exporter.options = &options;
    exporter.gpuWindow = gpuWindow;
    exporter.session = session;
    return exporter;
}

} // namespace MainWindowImageExportDetail

void MainWindow::exportWindowImage(bool withCursor)
{
    const std::optional<ImageExporter> exporter = MainWindowImageExportDetail::exporterFor(*this, gpuWindow());
    if (!exporter)
        return;
    std::string log = "Image Export created the following file:\n";
    try {
        ::exportImage(*exporter, this, withCursor, log);
        logMessage(log);
    } catch (const NMException& error) {
        QMessageBox::warning(this, tr("Error"), QString::fromUtf8(error.what()));
    }
}

void MainWindow::exportWidgetImage(QWidget* widget)
{
    if (widget == nullptr)
        return;
    const std::optional<ImageExporter> exporter = MainWindowImageExportDetail::exporterFor(*this, gpuWindow());
    if (!exporter)
        return;
    std::string log = "Image Export created the following file:\n";
    try {
        if (::exportImage(*exporter, widget, true, log))
            logMessage(log);
    } catch (const NMException& error) {
        QMessageBox::warning(this, tr("Export Image"), QString::fromUtf8(error.what()));
    }
    widget->setFocus();
}
