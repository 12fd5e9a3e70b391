#include "rhi/RhiDocumentAccessible.h"

#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/RulerData.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/PaneFacts.h"
#include "rhi/RhiAccessibility.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiLiveEngine.h"

#include <algorithm>
#include <string>
#include <vector>

namespace RhiDocumentAccessibleDetail {

/// The frequency rulers the document's panes draw (its own, or the shared ones), ascending.
QString rulerFrequencies(FileSession* session)
{
    AppEngine* engine = AppEngine::getRegistered();
    if (engine == nullptr)
        return QStringLiteral("none");
    const RulerData& rulers = engine->getRulerData(session);
    std::vector<double> values;
    for (const std::vector<RulerData::Entry>* list : {&rulers.indexedRulers, &rulers.freeRulers})
        for (const RulerData::Entry& entry : *list)
            values.push_back(entry.value);
    std::sort(values.begin(), values.end());
    QStringList texts;
    for (double value : values)
        texts << PaneFacts::number(value, 2);
    return texts.isEmpty() ? QStringLiteral("none") : texts.join(QLatin1Char(' ')) + QStringLiteral(" Hz");
}

/// The frequency filter bands, in their list's order (by lower edge).
QString filterBands(FileSession* session)
{
    QStringList texts;
    for (const FrequencyFilter& band : session->getSliderData().frequencyFilter.filters)
        texts << PaneFacts::number(band.lowerFrequency, 2) + QStringLiteral(" to ") +
                     PaneFacts::number(band.upperFrequency, 2) + QStringLiteral(" Hz");
    return texts.isEmpty() ? QStringLiteral("none") : texts.join(QStringLiteral(", "));
}

} // namespace RhiDocumentAccessibleDetail

RhiDocumentAccessible::RhiDocumentAccessible(MultiRhiWindow* document) : QAccessibleObject(document) {}

MultiRhiWindow* RhiDocumentAccessible::document() const
{
    return qobject_cast<MultiRhiWindow*>(object());
}

std::vector<RhiChildWindow*> RhiDocumentAccessible::shownPanes(const MultiRhiWindow* document)
{
    std::vector<RhiChildWindow*> panes;
    if (document == nullptr)
        return panes;
    for (RhiChildWindow* pane : document->childWindows())
        if (!pane->accessibleName().isEmpty())
            panes.push_back(pane);
    // The document sorts its panes after each layout; a pane made since comes in its place here.
    std::stable_sort(panes.begin(), panes.end(), [](const RhiChildWindow* a, const RhiChildWindow* b) {
        return a->id() < b->id();
    });
    return panes;
}

QAccessibleInterface* RhiDocumentAccessible::parent() const
{
    QObject* holder = RhiAccessibility::panesParent();
    return holder != nullptr ? QAccessible::queryAccessibleInterface(holder) : nullptr;
}

QAccessibleInterface* RhiDocumentAccessible::child(int index) const
{
    const std::vector<RhiChildWindow*> panes = shownPanes(document());
    if (index < 0 || index >= int(panes.size()))
        return nullptr;
    return QAccessible::queryAccessibleInterface(panes[std::size_t(index)]);
}

int RhiDocumentAccessible::childCount() const
{
    return int(shownPanes(document()).size());
}

int RhiDocumentAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr)
        return -1;
    const std::vector<RhiChildWindow*> panes = shownPanes(document());
    const auto found = std::find(panes.begin(), panes.end(), child->object());
    return found != panes.end() ? int(found - panes.begin()) : -1;
}

QString RhiDocumentAccessible::facts(MultiRhiWindow* document)
{
    FileSession* session = document != nullptr ? document->session() : nullptr;
    if (session == nullptr)
        return QString();
    PaneFacts facts;
    FileManager* file = session->getFileManager();
    const int rate = file != nullptr ? file->getSampleRate() : 0;
    const int frames = file != nullptr ? file->getFrameCount() : 0;
    facts.addNumber(QStringLiteral("duration"), rate > 0 ? double(frames) / rate : 0.0, 6, QStringLiteral("s"));
    facts.addNumber(QStringLiteral("sample rate"), rate, 0, QStringLiteral("Hz"));
    facts.add(QStringLiteral("channels"), QString::number(file != nullptr ? file->getChannelCount() : 0));
    const TimeSelectionModel& time = session->getViewData().timeSelection;
    const double perFrame = time.getSecondsPerFrame();
    facts.addSeconds(QStringLiteral("cursor"),
                     time.cursorFrame >= 0 ? std::optional<double>(time.cursorFrame * perFrame) : std::nullopt);
    const FrameRange selection = time.getSelection();
    facts.addSpan(QStringLiteral("selection"),
                  selection.isEmpty() ? std::nullopt
                                      : std::optional<std::pair<double, double>>(
                                            {selection.start * perFrame, selection.end * perFrame}));
    const CommandHistory& history = session->getCommandHistory();
    facts.add(QStringLiteral("undo steps"), QString::number(history.getPosition()));
    facts.add(QStringLiteral("redo steps"), QString::number(history.size() - history.getPosition()));
    facts.add(QStringLiteral("analysis"),
              session->hasAnalysisInFlight() ? QStringLiteral("running") : QStringLiteral("done"));
    AppEngine* engine = AppEngine::getRegistered();
    facts.add(QStringLiteral("recording"),
              engine != nullptr && engine->isRecordingInto(session) ? QStringLiteral("yes") : QStringLiteral("no"));
    const auto* playback =
        engine != nullptr ? dynamic_cast<const AppEngineStates::PlaybackFile*>(engine->getCurrentState()) : nullptr;
    const bool playing = playback != nullptr && playback->getSession() == session;
    facts.add(QStringLiteral("playback"), playing ? QStringLiteral("running") : QStringLiteral("none"));
    std::vector<std::string> texts;
    history.undoTexts(texts);
    facts.add(QStringLiteral("undo"), texts.empty() ? QStringLiteral("none") : QString::fromStdString(texts.front()));
    history.redoTexts(texts);
    facts.add(QStringLiteral("redo"), texts.empty() ? QStringLiteral("none") : QString::fromStdString(texts.front()));
    facts.add(QStringLiteral("history steps"), QString::number(history.getStepCount()));
    facts.add(QStringLiteral("rulers"), RhiDocumentAccessibleDetail::rulerFrequencies(session));
    facts.add(QStringLiteral("filter bands"), RhiDocumentAccessibleDetail::filterBands(session));
    return facts.text();
}

QString RhiDocumentAccessible::text(QAccessible::Text t) const
{
    MultiRhiWindow* d = document();
    FileSession* session = d != nullptr ? d->session() : nullptr;
    if (session == nullptr)
        return QString();
    if (t == QAccessible::Name)
        return session->getWindowText();
    if (t == QAccessible::Description)
        return facts(d);
    return QString();
}

QAccessible::State RhiDocumentAccessible::state() const
{
    QAccessible::State s;
    s.invisible = document() == nullptr;
    return s;
}

QRect RhiDocumentAccessible::rect() const
{
    const MultiRhiWindow* d = document();
    if (d == nullptr)
        return QRect();
    const QRect& area = d->area();
    const QPoint topLeft = d->mapToGlobal(area.topLeft(), true);
    const QPoint end = d->mapToGlobal(area.bottomRight() + QPoint(1, 1), true);
    return QRect(topLeft, end - QPoint(1, 1));
}
