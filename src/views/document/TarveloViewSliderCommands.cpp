// TarveloView: the note-slider commands that act on the document's slider set as a whole -- show
// or hide the sliders, the transcription tool, and loading and saving slider layout files.
#include "views/document/TarveloView.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/SliderLayoutFile.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/ScopedCLocale.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IO.h"
#include "core/Logger.h"
#include "views/document/DocumentSaveUi.h"
#include "views/frequency/FrequencyView.h"
#include "views/framework/PlainTextMessageBox.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

#include <exception>

namespace TarveloViewSliderCommandsDetail {
/// The command ids of res/Commands.tsv handled here.
enum CommandId : int
{
    ID_SLIDERS_SHOWSLIDERS = 109,
    ID_USE_TRANSCRIBE_TOOL = 112,
    ID_INSERTNOTESLIDER = 113,
    ID_TOOLS_DELETENOTESLIDER = 114,
    ID_TOOLS_SPACESLIDERSEVENLYACROSSSELECTION = 115,
    ID_SLIDERS_SORTASCENDING = 116,
    ID_SLIDERS_USELOWESTUNDERTONEASFUNDAMENTAL = 117,
    ID_FILE_LOADSLIDERLAYOUT = 118,
    ID_FILE_SAVESLIDERLAYOUT = 119,
    ID_FILE_IMPORT_SLIDERS_FROM_MIDIFILE = 120,
    ID_FILE_EXPORTNOTESLIDERSASMIDI = 121,
};

QString midiFilter()
{
    return TarveloView::tr("MIDI Files (*.mid *.midi);;All Files (*.*)");
}

QString layoutFilter()
{
    return TarveloView::tr("Note Slider Layout Files (*.hv);;All Files (*.*)");
}
} // namespace TarveloViewSliderCommandsDetail

bool TarveloView::runSliderCommand(int commandId)
{
    using namespace TarveloViewSliderCommandsDetail;
    switch (commandId) {
    case ID_SLIDERS_SHOWSLIDERS: {
        SliderData& sliders = m_session->getSliderData();
        sliders.showSliders = !sliders.showSliders;
        for (FrequencyView* view : {m_primaryAnalyzer, m_secondaryAnalyzer})
            if (view != nullptr)
                view->requestRepaint();
        m_engine->notifySlidersChanged();
        return true;
    }
    case ID_USE_TRANSCRIBE_TOOL: {
        // The tool places notes on the pitch curve, so the curve is shown first.
        Options::SkarnelOptions& options = m_engine->getOptions();
        if (!options.analyzerDisplayType->isPitchDisplayed()) {
            options.togglePitchOnSpectrogram();
            m_engine->requestUpdate(3, false);
        }
        if (m_primaryAnalyzer != nullptr)
            m_primaryAnalyzer->toggleTranscribeTool();
        emit commandStatesChanged();
        return true;
    }
    // The slider edits: each is one undoable command of the document.
    case ID_INSERTNOTESLIDER:
        m_session->insertSliderAtSelection();
        repaintSliders();
        return true;
    case ID_TOOLS_DELETENOTESLIDER:
        m_session->deleteSelectedSliders();
        repaintSliders();
        return true;
    case ID_TOOLS_SPACESLIDERSEVENLYACROSSSELECTION:
        m_session->spaceSelectedSlidersEvenly();
        repaintSliders();
        return true;
    case ID_SLIDERS_SORTASCENDING:
        m_session->sortSelectedSlidersByPitch();
        repaintSliders();
        return true;
    case ID_SLIDERS_USELOWESTUNDERTONEASFUNDAMENTAL:
        // From a slider's context menu the series of that slider turns, else every selected one.
        m_session->swapUndertoneWithFundamental(contextSlider());
        repaintSliders();
        return true;
    case ID_FILE_IMPORT_SLIDERS_FROM_MIDIFILE:
        importMidiFile();
        return true;
    case ID_FILE_EXPORTNOTESLIDERSASMIDI:
        exportMidiFile();
        return true;
    case ID_FILE_LOADSLIDERLAYOUT:
        openNoteSliderLayout();
        return true;
    case ID_FILE_SAVESLIDERLAYOUT:
        saveNoteSliderLayout();
        return true;
    default:
        return false;
    }
}

bool TarveloView::updateSliderCommand(int commandId, QAction* action)
{
    using namespace TarveloViewSliderCommandsDetail;
    switch (commandId) {
    case ID_SLIDERS_SHOWSLIDERS:
        action->setCheckable(true);
        action->setChecked(m_session->getSliderData().showSliders);
        return true;
    case ID_USE_TRANSCRIBE_TOOL:
        action->setCheckable(true);
        action->setChecked(m_primaryAnalyzer != nullptr && m_primaryAnalyzer->isTranscribeToolActive());
        return true;
    // The edits of single sliders come with the slider commands of the session; their entries
    // are enabled as those commands would act (the panes keep no slider of a context menu yet).
    case ID_INSERTNOTESLIDER:
    case ID_TOOLS_SPACESLIDERSEVENLYACROSSSELECTION:
    case ID_SLIDERS_SORTASCENDING:
        action->setEnabled(hasSelection());
        return true;
    case ID_SLIDERS_USELOWESTUNDERTONEASFUNDAMENTAL:
        action->setEnabled(hasSelection() || contextSlider() != nullptr);
        return true;
    case ID_TOOLS_DELETENOTESLIDER:
        action->setEnabled(!m_session->getSliderData().selectedSliders.empty());
        return true;
    default:
        return false;
    }
}

void TarveloView::openNoteSliderLayout()
{
    QWidget* parent = qobject_cast<QWidget*>(m_hostWidget);
    const QString path =
        QFileDialog::getOpenFileName(parent, tr("Open"), QString(), TarveloViewSliderCommandsDetail::layoutFilter());
    if (path.isEmpty())
        return;
    try {
        m_session->loadSliderLayout(path.toStdString());
    } catch (const std::exception& failure) {
        logErrorf("Error loading file: %s: %s", path.toUtf8().constData(), failure.what());
        QMessageBox::warning(parent, tr("Error"), QString::fromUtf8(failure.what()));
    }
    // Whether or not the file loaded, the panes are laid out and drawn again.
    invalidateLayout();
    m_engine->requestUpdate(3, false);
}

void TarveloView::saveNoteSliderLayout()
{
    ScopedCLocale cLocale;
    QWidget* parent = qobject_cast<QWidget*>(m_hostWidget);
    QString name = QFileInfo(QString::fromStdString(m_session->getSourceFilePath())).completeBaseName();
    if (name.isEmpty())
        name = tr("layout");
    name += QStringLiteral(".hv");
    const QString folder = m_engine->getOptions().defaultRecordingFolder;
    if (!folder.isEmpty())
        name = IO::withTrailingSlash(folder) + name;
    const QString path = DocumentSaveUi::instance().getSaveFileName(
        parent, tr("Save"), name, TarveloViewSliderCommandsDetail::layoutFilter(), nullptr);
    if (path.isEmpty())
        return;
    try {
        m_session->saveSliderLayout(path.toStdString());
        logf(LogLevel::Message, "Saved layout file %s", path.toUtf8().constData());
    } catch (const std::exception& failure) {
        QMessageBox::warning(parent, tr("Error"), QString::fromUtf8(failure.what()));
    }
}

void TarveloView::repaintSliders()
{
    for (FrequencyView* view : {m_primaryAnalyzer, m_secondaryAnalyzer})
        if (view != nullptr)
            view->requestRepaint();
    m_engine->notifySlidersChanged();
    emit commandStatesChanged();
}

void TarveloView::importMidiFile()
{
    QWidget* parent = qobject_cast<QWidget*>(m_hostWidget);
    const QString path =
        QFileDialog::getOpenFileName(parent, tr("Open"), QString(), TarveloViewSliderCommandsDetail::midiFilter());
    if (path.isEmpty())
        return;
    std::string error;
    if (!m_session->importMidiFile(path.toStdString(), &error)) {
        QMessageBox::warning(parent, tr("Error"),
                             error.empty() ? tr("The file %1 could not be loaded").arg(path) : QString::fromStdString(error));
        return;
    }
    invalidateLayout();
    m_engine->requestUpdate(3, false);
    repaintSliders();
}

void TarveloView::exportMidiFile()
{
    QWidget* parent = qobject_cast<QWidget*>(m_hostWidget);
    QString name = QFileInfo(QString::fromStdString(m_session->getSourceFilePath())).completeBaseName();
    if (name.isEmpty())
        name = tr("notes");
    name += QStringLiteral(".mid");
    const QString folder = m_engine->getOptions().defaultRecordingFolder;
    if (!folder.isEmpty())
        name = IO::withTrailingSlash(folder) + name;
    const QString path =
        DocumentSaveUi::instance().chooseMidiFile(parent, name, TarveloViewSliderCommandsDetail::midiFilter());
    if (path.isEmpty())
        return;
    if (!m_session->exportMidiFile(path.toStdString())) {
        PlainTextMessageBox::warning(parent, tr("Error"), tr("The target file '%1' could not be created.").arg(path));
        return;
    }
    logf(LogLevel::Message, "Exported MIDI file %s", path.toUtf8().constData());
}
