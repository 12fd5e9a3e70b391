#include "Engine/session/FileSessionViewData.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/UICursorListener.h"
#include "Engine/audio/UICursorListener2.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/MainView.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/ListenerLists.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace FileSessionViewDataIds {
std::atomic<int> nextSessionId{0};
}

FileSessionViewData::FileSessionViewData(FileSession* owner_)
    : MidiInputSource(&owner_->getAppEngine()->getToneDispatcher(), owner_->getImplementation())
    , owner(owner_)
    , waveOutput(&owner_->getImplementation()->getPrimaryWaveData(), 0)
    , spectrumAnalyzer(std::make_unique<FrequencyAnalyzer>())
    , timeSelection(&freqViewInput, &waveRange)
    , waveModel(&owner_->getImplementation()->getPrimaryWaveData())
    , timeRulerEvents(owner_, &timeSelection, &waveModel, &freqViewInput, &spectrogram, &spectrum, &waveRange,
                      &waveOutput, &owner_->getImplementation()->getOptions())
    , animation(owner_->getAppEngine(), owner_)
    , sessionId(FileSessionViewDataIds::nextSessionId.fetch_add(1))
{
    // New windows start with the settings of the engine's frequency scale.
    const LinLogConverter& scale = owner->getAppEngine()->getLinLogConverter();
    for (LinLogConverter& converter : frequencyConverters)
        converter.assignKeepingPixels(scale);
    timeRulerEvents.setConverter(&frequencyConverters[0]);
    spectrogram.setAnalyzer(spectrumAnalyzer.get());
    spectrogram.setSpectrumModel(&spectrum);
    spectrogram.getColumnCache().setConverter(frequencyConverters[1]);
    WaveViewData* primary = &owner->getImplementation()->getPrimaryWaveData();
    for (int lane = 1; lane <= 3; ++lane)
        primaryLaneOutputs.push_back(std::make_unique<WaveViewModelOutput>(primary, lane));
}

FileSessionViewData::~FileSessionViewData() = default;

FileSessionImplementation& FileSessionViewData::implementation() const
{
    return *owner->getImplementation();
}

WaveViewModelOutput* FileSessionViewData::getChannelOutput(int channel)
{
    const FileSessionImplementation& document = implementation();
    const int track = document.getTrackOfChannel(channel);
    const int lane = document.getChannelInTrack(channel);
    const bool displayed = channel >= 0 && channel < document.getNumVisibleChannels();
    if (!displayed)
        return &waveOutput;
    if (track == 0 && lane >= 1 && lane <= 3)
        return primaryLaneOutputs[static_cast<size_t>(lane - 1)].get();
    if (track == 1 && lane >= 0 && lane < static_cast<int>(referenceLaneOutputs.size()))
        return referenceLaneOutputs[static_cast<size_t>(lane)].get();
    return &waveOutput;
}

void FileSessionViewData::rebuildReferenceOutputs()
{
    WaveViewData* summary = implementation().getReferenceWaveData();
    const int lanes = summary ? summary->getNumLanes() : 0;
    if (summary == referenceLaneSource && static_cast<int>(referenceLaneOutputs.size()) == lanes) {
        waveModel.setReference(summary);
        return;
    }
    referenceLaneSource = summary;
    while (!referenceLaneOutputs.empty())
        referenceLaneOutputs.pop_back();
    for (int lane = 0; lane < lanes; ++lane)
        referenceLaneOutputs.push_back(std::make_unique<WaveViewModelOutput>(summary, lane));
    waveModel.setReference(summary);
}

void FileSessionViewData::applyFrequencyRange(const LinLogConverter& converter)
{
    for (LinLogConverter& own : frequencyConverters)
        own.assignKeepingPixels(converter);
    spectrogram.getColumnCache().setConverter(frequencyConverters[1]);
    freqViewInput.markDirty(0);
    drawTables.clear();
}

void FileSessionViewData::setConverterPixels(int pixels, int flag, int index)
{
    for (int i = 0; i < 2; ++i) {
        if (index != i && index <= 1)
            continue;
        LinLogConverter& converter = frequencyConverters[static_cast<size_t>(i)];
        converter.setNumPixels(pixels);
        // The flag is the pane's orientation: a frequency axis running upward counts its pixels
        // from the end.
        converter.setCountFromEnd(flag != 0);
        converterFlags[static_cast<size_t>(i)] = flag;
    }
    drawTables.clear();
}

void FileSessionViewData::setConverterFlags(int flag0, int flag1)
{
    converterFlags[0] = flag0;
    converterFlags[1] = flag1;
    frequencyConverters[0].setCountFromEnd(flag0 != 0);
    frequencyConverters[1].setCountFromEnd(flag1 != 0);
    drawTables.clear();
}

bool FileSessionViewData::tick(bool live)
{
    if (animation.targetCursor >= 0)
        return animation.tick();
    return timeRulerEvents.update(live);
}

bool FileSessionViewData::setUICursorState(const QRect& rect, bool flag, bool flag2, int value)
{
    bool result = true;
    if (rect == layoutRect && flag == layoutFlag && flag2 == layoutFlag2)
        result = value != layoutValue;
    layoutRect = rect;
    layoutFlag = flag;
    layoutFlag2 = flag2;
    layoutValue = value;
    if (flag && result && mainView)
        return mainView->relayout(true, flag, flag2, value, rect);
    return result;
}

void FileSessionViewData::addListener(UICursorListener* listener)
{
    ListenerLists::addOnce(uiCursorListeners, listener);
}

void FileSessionViewData::removeListener(UICursorListener* listener)
{
    ListenerLists::removeFirst(uiCursorListeners, listener);
}

void FileSessionViewData::addListener(UICursorListener2* listener)
{
    ListenerLists::addOnce(uiCursorListeners2, listener);
}

void FileSessionViewData::removeListener(UICursorListener2* listener)
{
    ListenerLists::removeFirst(uiCursorListeners2, listener);
}

void FileSessionViewData::broadcastUICursor(UICursorListener* sender, int flags, int value, double time,
                                            double frequency)
{
    // A copy: a listener may unregister itself (or another) while it is told.
    const std::vector<UICursorListener*> listeners = uiCursorListeners;
    for (UICursorListener* listener : listeners)
        if (listener != sender)
            listener->onUICursorMoved(static_cast<unsigned>(flags), static_cast<unsigned>(value), time, frequency);
}

void FileSessionViewData::broadcastUICursor2(int kind, UICursorListener2* sender, double a, double b)
{
    if (kind < 0 || kind > 2)
        return;
    const std::vector<UICursorListener2*> listeners = uiCursorListeners2;
    for (UICursorListener2* listener : listeners) {
        if (listener == sender)
            continue;
        if (kind == 0)
            listener->onCursorUpdate0(a, b);
        else if (kind == 1)
            listener->onCursorUpdate1(a, b);
        else
            listener->onCursorUpdate2(a, b);
    }
}

void FileSessionViewData::onTonesChanged(ToneSelectionOwner* current, int channel, int kind)
{
    (void)current;
    (void)kind;
    AppEngine* engine = owner->getAppEngine();
    // Before its first state the engine is idle too.
    if (engine->getCurrentState() && !engine->isWaiting())
        return;
    FileSessionImplementation& document = implementation();
    const Options::SkarnelOptions& options = document.getOptions();
    SliderData& sliders = document.getSliderData();
    ToneDispatcher& hub = engine->getToneDispatcher();
    auto singleTone = [&hub](int ch) {
        const std::vector<Tone>& tones = hub.getTones(nullptr, ch);
        return tones.size() == 1 ? tones.front().frequency : 0.0f;
    };
    if (engine->getActiveFileSession() == owner && channel == 0 && options.pianoSetsActiveSlider) {
        // A key played alone sets the selected slider (or the first one).
        const std::vector<Tone>& tones = hub.getTones(nullptr, 0);
        Slider* slider = sliders.getSelectedSlider();
        if (!slider)
            slider = sliders.getSlider(0);
        if (tones.size() == 1 && slider) {
            sliders.setSliderFrequency(*slider, false, tones.front().frequency);
            document.redrawViews();
        }
        return;
    }
    // Another window plays: a document with a single slider follows its tone.
    if (!options.remoteControlSingleSlider || !deactivated || sliders.sliders.size() != 1)
        return;
    const float f = singleTone(0);
    float g = singleTone(1);
    if (f != 0.0f && !(g > 0.0f && f > g))
        g = f;
    if (g > 0.0f) {
        sliders.setSliderFrequency(sliders.sliders.front(), false, g);
        document.redrawViews();
    }
}

namespace FileSessionViewDataDetail {

bool sameColumns(const SpectrogramColumnSettings& a, const SpectrogramColumnSettings& b)
{
    const LinLogConverter& x = a.axis;
    const LinLogConverter& y = b.axis;
    return a.orientation == b.orientation && a.width == b.width && a.pixelRows == b.pixelRows && a.bins == b.bins &&
           a.sampleRate == b.sampleRate && a.fixedValuesPerColumn == b.fixedValuesPerColumn &&
           a.extraPerColumn == b.extraPerColumn && x.getScaleMode() == y.getScaleMode() &&
           x.getMinValue() == y.getMinValue() && x.getMaxValue() == y.getMaxValue() &&
           x.getPixelLength() == y.getPixelLength() && x.getPixelOrigin() == y.getPixelOrigin() &&
           x.getCountFromEnd() == y.getCountFromEnd();
}

} // namespace FileSessionViewDataDetail

void FileSessionViewData::applyColumnSettings(int columns, bool showPeaks, int peaks)
{
    const FreqViewModelSpectrogram::ColumnCache& cache = spectrogram.getColumnCache();
    SpectrogramColumnSettings settings;
    settings.bins = cache.getBinCount();
    settings.sampleRate = cache.getSampleRate();
    settings.width = std::max(columns, 0);

    settings.orientation = converterFlags[0];
    settings.pixelRows = static_cast<int>(std::lround(frequencyConverters[0].getPixelLength()));
    settings.axis = frequencyConverters[0];
    settings.extraPerColumn = showPeaks ? 2 * std::max(peaks, 0) : 0;
    if (!FileSessionViewDataDetail::sameColumns(settings, spectrogram.getColumnStore().getSettings()))
        spectrogram.setColumnSettings(settings, true);

    settings.orientation = converterFlags[1];
    settings.pixelRows = static_cast<int>(std::lround(frequencyConverters[1].getPixelLength()));
    settings.axis = frequencyConverters[1];
    settings.extraPerColumn = 0;
    if (!FileSessionViewDataDetail::sameColumns(settings, spectrum.getSettings()))
        spectrum.setColumnSettings(settings);
}

const FrequencyRowMap* FileSessionViewData::getDrawTable(int extent)
{
    const FreqViewModelSpectrogram::ColumnCache& cache = spectrogram.getColumnCache();
    if (extent == cache.getCurrentExtent())
        return &cache.getCurrentTable();
    auto found = drawTables.find(extent);
    if (found != drawTables.end())
        return found->second.get();
    auto table = std::make_unique<FrequencyRowMap>();
    cache.buildTable(extent, *table);
    return drawTables.emplace(extent, std::move(table)).first->second.get();
}
