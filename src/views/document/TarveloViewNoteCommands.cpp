// TarveloView: the commands on single note sliders (from their context menu), the slider label
// and drawing switches, the frequency and amplitude rulers, and the frequency filters.
#include "views/document/TarveloView.h"

#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/analysis/PitchCache.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/RulerData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/Logger.h"
#include "views/document/TarveloViewPanes.h"
#include "views/framework/WaitCursor.h"
#include "views/frequency/FrequencyView.h"
#include "views/scales/AmplitudeScale.h"

#include <QAction>
#include <QCursor>
#include <QInputDialog>
#include <QWidget>

#include <cmath>
#include <functional>

namespace TarveloViewNoteCommandsDetail {
/// The command ids of res/Commands.tsv handled here.
enum CommandId : int
{
    ID_FILTER_ADD_FILTER = 69,
    ID_FILTER_DELETEALL = 70,
    ID_FILTER_ENABLEALL = 71,
    ID_FILTER_DISABLEALL = 72,
    ID_FILTER_FILTERPLAYBACK = 73,
    ID_FILTER_APPLYFILTERS = 74,
    ID_FILTER_ISINCLUSIVE = 75,
    ID_FILTER_ISEXCLUSIVE = 76,
    ID_FILTER_SHAPE_RECTANGLES = 78,
    ID_FILTER_SHAPE_FORMANTS = 79,
    ID_FILTER_SHOWRESPONSECURVE = 80,
    ID_FREQSCALE_DELETEALLRULERS = 82,
    ID_TOOLBAR_FIXSLIDERSONSCREEN = 111,
    ID_TOOLBAR_SHOW_NOTENAME = 163,
    ID_TOOLBAR_SHOW_FREQUENCY = 164,
    ID_USESHARPACCIDENTAL = 165,
    ID_TOOLBAR_DRAW_TRANSPARENT = 166,
    ID_FREQSCALE_NEWRULER = 239,
    ID_FREQSCALE_NEWFILTER = 240,
    ID_NOTESLIDERCONTEXT_SETFREQUENCY = 267,
    ID_NOTESLIDERCONTEXT_SELECTTIMERANGEOFTHISSLIDER = 268,
    ID_NOTESLIDERCONTEXT_DELETETHISNOTESLIDER = 269,
    ID_NOTESLIDERCONTEXT_LOCKLABELFORMAT = 270,
    ID_FREQSCALE_DELETERULER = 271,
    ID_AMPLITUDESCALE_NEWRULER = 288,
    ID_AMPLITUDESCALE_DELETERULER = 289,
};

/// Layout item of the waveform's amplitude scale (channel 1).
constexpr int waveformAmplitudeScaleItem = 48;
/// A filter added without a pitch to go by is placed here.
constexpr double fallbackFilterHz = 200.0;

void checkAction(QAction& action, bool checked)
{
    action.setCheckable(true);
    action.setChecked(checked);
}

/// Removes the ruler a context menu was opened on; true when one was removed (its id is the
/// free-ruler mark: user rulers are the ones whose removal changes the document).
bool deleteActiveRuler(RulerData& rulers, bool* wasFreeRuler)
{
    const RulerData::Entry* active = rulers.activeRuler;
    if (active == nullptr)
        return false;
    *wasFreeRuler = active->index < 0;
    rulers.removeRuler(active);
    rulers.activeRuler = nullptr;
    return true;
}

/// Makes `change` on the document's frequency filter bands one undoable edit (none when it changes
/// nothing) that marks the document modified and writes its session record: the bands are part of
/// the document, so a change from a menu must undo, ask to be saved and survive a crash as the
/// pointer's edits of them do.
void editFilters(FileSession& session, const std::function<void(FrequencyFilterData&)>& change)
{
    session.getFilterForEdit();
    change(session.getSliderData().frequencyFilter);
    session.commitFilterEdit();
}
} // namespace TarveloViewNoteCommandsDetail

FrequencyView* TarveloView::contextAnalyzer() const
{
    // The pane whose context menu was opened last keeps the slider under that point; the
    // secondary pane counts only when it has one and the primary has none.
    if (m_secondaryAnalyzer != nullptr && m_secondaryAnalyzer->getHitSlider() != nullptr &&
        (m_primaryAnalyzer == nullptr || m_primaryAnalyzer->getHitSlider() == nullptr))
        return m_secondaryAnalyzer;
    return m_primaryAnalyzer;
}

Slider* TarveloView::contextSlider() const
{
    FrequencyView* view = contextAnalyzer();
    return view != nullptr ? view->getHitSlider() : nullptr;
}

double TarveloView::filterFrequencyFromPointer() const
{
    // Over the analyzer pane the filter goes where the pointer is; from a menu (the pointer is
    // elsewhere) the session places it at the selection's pitch.
    if (m_document == nullptr || m_primaryAnalyzer == nullptr)
        return 0.0;
    const QPoint point = m_document->mapFromGlobal(QCursor::pos());
    if (childWindowAt(point) != static_cast<RhiChildWindow*>(m_primaryAnalyzer))
        return 0.0;
    return m_engine->getCursorFrequency();
}

void TarveloView::repaintAnalyzers()
{
    // The rulers are drawn across the analyzer panes and the scales beside them.
    for (FrequencyView* view : {m_primaryAnalyzer, m_secondaryAnalyzer})
        if (view != nullptr)
            view->requestRepaint();
    requestUpdate();
    emit commandStatesChanged();
}

void TarveloView::addFilterAt(double frequency)
{
    if (!(frequency > 0.0)) {
        const FrameRange selection = m_session->getTimeSelection().getSelection();
        frequency = selection.isEmpty() ? 0.0 : m_session->getPitchCache().getMedianPitch(selection);
        if (!(frequency > 0.0))
            frequency = TarveloViewNoteCommandsDetail::fallbackFilterHz;
    }
    TarveloViewNoteCommandsDetail::editFilters(*m_session, [this, frequency](FrequencyFilterData& filters) {
        filters.addFilterAt(m_engine->getFrequencyScaleSettings(), frequency);
    });
    onFiltersChanged();
}

void TarveloView::onFiltersChanged()
{
    m_session->notifyRulersChanged();
    if (m_primaryAnalyzer != nullptr)
        m_primaryAnalyzer->requestRepaint();
}

bool TarveloView::runNoteCommand(int commandId)
{
    using namespace TarveloViewNoteCommandsDetail;
    Options::SkarnelOptions& options = m_engine->getOptions();
    SliderData& sliders = m_session->getSliderData();
    switch (commandId) {
    case ID_TOOLBAR_FIXSLIDERSONSCREEN:
        // Fixed on screen is the opposite of anchored to time.
        sliders.setTemporal(!sliders.isTemporal());
        repaintSliders();
        return true;
    case ID_TOOLBAR_SHOW_NOTENAME:
    case ID_TOOLBAR_SHOW_FREQUENCY: {
        // The global set is the template of new documents; the session follows it.
        SliderData& global = m_engine->getSliderData();
        bool& flag = commandId == ID_TOOLBAR_SHOW_NOTENAME ? global.showNoteName : global.showFrequency;
        flag = !flag;
        if (commandId == ID_TOOLBAR_SHOW_NOTENAME)
            sliders.showNoteName = flag;
        else
            sliders.showFrequency = flag;
        sliders.markAllDirty();
        m_engine->requestUpdate(2, false);
        emit commandStatesChanged();
        return true;
    }
    case ID_USESHARPACCIDENTAL: {
        FrequencyConverter& notes = FrequencyConverter::getInstance();
        notes.useSharpAccidental = !notes.useSharpAccidental;
        notes.buildNoteTables();
        sliders.markAllDirty();
        m_engine->requestUpdate(2, false);
        emit commandStatesChanged();
        return true;
    }
    case ID_TOOLBAR_DRAW_TRANSPARENT: {
        options.drawTransparentSliders = !options.drawTransparentSliders;
        options.notifyOptionsChanged(nullptr);
        FileSessionOperations::CommitTransparencyChange change(0, options.drawTransparentSliders ? 1 : 0);
        m_engine->applyToFileSessions(change, true);
        emit commandStatesChanged();
        return true;
    }
    case ID_NOTESLIDERCONTEXT_SETFREQUENCY: {
        Slider* slider = contextSlider();
        if (slider == nullptr)
            return true;
        FrequencyView* view = contextAnalyzer();
        bool accepted = false;
        const double hz = QInputDialog::getDouble(qobject_cast<QWidget*>(m_hostWidget), tr("Set Frequency"),
                                                  tr("Frequency (Hz):"), slider->fundamental, 1.0, 30000.0, 2,
                                                  &accepted);
        if (accepted) {
            m_session->setSliderFrequency(slider, static_cast<float>(hz));
            view->requestRepaint();
        }
        return true;
    }
    case ID_NOTESLIDERCONTEXT_SELECTTIMERANGEOFTHISSLIDER: {
        Slider* slider = m_primaryAnalyzer != nullptr ? m_primaryAnalyzer->getHitSlider() : nullptr;
        if (slider == nullptr)
            return true;
        const auto [begin, end] = sliders.getSliderTimeRange(*slider);
        const int rate = m_session->getSamplingRate();
        if (end > begin && rate > 0)
            m_session->getTimeSelection().setSelection(
                FrameRange(static_cast<int>(std::lround(begin * rate)), static_cast<int>(std::lround(end * rate))));
        m_engine->requestUpdate(2, false);
        emit commandStatesChanged();
        return true;
    }
    case ID_NOTESLIDERCONTEXT_DELETETHISNOTESLIDER:
        if (Slider* slider = contextSlider()) {
            m_session->deleteSlider(slider);
            // The pane's hit pointed into the list that just changed.
            if (FrequencyView* view = contextAnalyzer())
                view->getSliderHit()->set(-1, nullptr, 0, 0, 10000);
        }
        repaintSliders();
        return true;
    case ID_NOTESLIDERCONTEXT_LOCKLABELFORMAT: {
        Slider* slider = m_primaryAnalyzer != nullptr ? m_primaryAnalyzer->getHitSlider() : nullptr;
        if (slider == nullptr)
            return true;
        if (slider->labelOverrides != 0)
            slider->unpinLabelFormat();
        else
            sliders.pinLabelFormat(slider);
        repaintSliders();
        return true;
    }
    case ID_FREQSCALE_DELETEALLRULERS:
        m_engine->resetRulers();
        return true;
    case ID_FREQSCALE_NEWRULER: {
        const float hz = m_engine->getCursorFrequency();
        if (hz > 0.0f) {
            m_engine->getRulerData(m_session).addFreeRuler(hz);
            onDataModified();
            m_engine->notifyToneGeneratorChangedByView(nullptr);
            repaintAnalyzers();
        }
        return true;
    }
    case ID_FREQSCALE_DELETERULER:
    case ID_AMPLITUDESCALE_DELETERULER: {
        RulerData& rulers = commandId == ID_FREQSCALE_DELETERULER ? m_engine->getRulerData(m_session)
                                                                  : sliders.amplitudeRulers;
        bool freeRuler = false;
        if (deleteActiveRuler(rulers, &freeRuler)) {
            if (freeRuler)
                onDataModified();
            m_engine->notifyToneGeneratorChangedByView(nullptr);
            repaintAnalyzers();
        }
        return true;
    }
    case ID_AMPLITUDESCALE_NEWRULER: {
        auto* scale = qobject_cast<AmplitudeScale*>(m_panes->pane(waveformAmplitudeScaleItem));
        if (scale == nullptr)
            return true;
        // The level under the point where the scale's context menu was opened.
        const double value = scale->menuAmplitude;
        sliders.amplitudeRulers.setDecibels(options.windowLayout.waveformUseDB);
        sliders.amplitudeRulers.addFreeRuler(static_cast<float>(value));
        onDataModified();
        m_engine->notifyToneGeneratorChangedByView(nullptr);
        repaintAnalyzers();
        return true;
    }
    case ID_FILTER_ADD_FILTER:
        logMessage("OnFilterAddFilter");
        addFilterAt(filterFrequencyFromPointer());
        emit commandStatesChanged();
        return true;
    case ID_FREQSCALE_NEWFILTER: {
        const float hz = m_engine->getCursorFrequency();
        if (hz > 0.0f) {
            addFilterAt(hz);
            emit commandStatesChanged();
        }
        return true;
    }
    case ID_FILTER_DELETEALL:
    case ID_FILTER_ENABLEALL:
    case ID_FILTER_DISABLEALL:
        editFilters(*m_session, [commandId](FrequencyFilterData& bands) {
            if (commandId == ID_FILTER_DELETEALL)
                bands.clear();
            else if (commandId == ID_FILTER_ENABLEALL)
                bands.enableAll();
            else
                bands.disableAll();
        });
        onFiltersChanged();
        emit commandStatesChanged();
        return true;
    case ID_FILTER_FILTERPLAYBACK:
        // The preview switch is saved with the bands, so it is an edit of them as well.
        editFilters(*m_session, [](FrequencyFilterData& bands) { bands.active = !bands.active; });
        m_session->notifyRulersChanged();
        emit commandStatesChanged();
        return true;
    case ID_FILTER_APPLYFILTERS: {
        WaitCursor wait;
        m_session->notifyRulersChanged();
        return true;
    }
    case ID_FILTER_ISINCLUSIVE:
    case ID_FILTER_ISEXCLUSIVE:
        editFilters(*m_session,
                    [commandId](FrequencyFilterData& bands) { bands.setInclusive(commandId == ID_FILTER_ISINCLUSIVE); });
        onFiltersChanged();
        emit commandStatesChanged();
        return true;
    case ID_FILTER_SHAPE_RECTANGLES:
    case ID_FILTER_SHAPE_FORMANTS:
    case ID_FILTER_SHOWRESPONSECURVE:
        return true;
    default:
        return false;
    }
}

bool TarveloView::updateNoteCommand(int commandId, QAction* action)
{
    using namespace TarveloViewNoteCommandsDetail;
    const Options::SkarnelOptions& options = m_engine->getOptions();
    SliderData& sliders = m_session->getSliderData();
    const FrequencyFilterData& filters = sliders.frequencyFilter;
    switch (commandId) {
    case ID_TOOLBAR_FIXSLIDERSONSCREEN:
        checkAction(*action, !sliders.isTemporal());
        return true;
    case ID_TOOLBAR_SHOW_NOTENAME:
        checkAction(*action, sliders.showNoteName);
        return true;
    case ID_TOOLBAR_SHOW_FREQUENCY:
        checkAction(*action, sliders.showFrequency);
        return true;
    case ID_USESHARPACCIDENTAL:
        checkAction(*action, FrequencyConverter::getInstance().useSharpAccidental);
        return true;
    case ID_TOOLBAR_DRAW_TRANSPARENT:
        checkAction(*action, options.drawTransparentSliders);
        return true;
    case ID_NOTESLIDERCONTEXT_SELECTTIMERANGEOFTHISSLIDER:
        action->setEnabled(m_primaryAnalyzer != nullptr && m_primaryAnalyzer->getHitSlider() != nullptr);
        return true;
    case ID_NOTESLIDERCONTEXT_DELETETHISNOTESLIDER:
        action->setEnabled(contextSlider() != nullptr);
        return true;
    case ID_NOTESLIDERCONTEXT_LOCKLABELFORMAT: {
        Slider* slider = m_primaryAnalyzer != nullptr ? m_primaryAnalyzer->getHitSlider() : nullptr;
        checkAction(*action, slider != nullptr && slider->labelOverrides != 0);
        action->setEnabled(slider != nullptr);
        return true;
    }
    case ID_FILTER_FILTERPLAYBACK:
        checkAction(*action, filters.active);
        action->setEnabled(filters.hasFilters());
        return true;
    case ID_FILTER_APPLYFILTERS:
        action->setEnabled(filters.hasFilters());
        return true;
    case ID_FILTER_ISINCLUSIVE:
    case ID_FILTER_ISEXCLUSIVE:
        checkAction(*action, filters.inclusive == (commandId == ID_FILTER_ISINCLUSIVE));
        action->setEnabled(filters.hasFilters());
        return true;
    case ID_FILTER_SHAPE_RECTANGLES:
    case ID_FILTER_SHAPE_FORMANTS:
    case ID_FILTER_SHOWRESPONSECURVE:
        return true;
    default:
        return false;
    }
}
