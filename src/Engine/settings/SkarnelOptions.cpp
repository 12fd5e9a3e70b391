#include "Engine/settings/SkarnelOptions.h"
#include "core/ListenerLists.h"

#include "Engine/audio/OptionsChangeListener.h"
#include "Engine/generator/FormantPathNode.h"
#include "Engine/settings/AmplitudeChangeListener.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/AuxWindowLayout.h"
#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ExpansionState.h"
#include "Engine/settings/OutputZoomListener.h"
#include "Engine/settings/SearchHistoryData.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace SkarnelOptionsImpl {

// The extensions of the default file formats, by index.
const std::array<const char*, 5> fileExtensions = {"wav", "flac", "mp3", "ogg", "mp4"};

// Calls `call` for each listener of a snapshot of the list that is still in the live list, so a
// listener that an earlier call removed (perhaps destroyed) is skipped.
template <typename Listener, typename Call>
void notifyEach(const std::vector<Listener*>& list, Call call)
{
    const std::vector<Listener*> snapshot = list;
    for (Listener* listener : snapshot) {
        if (std::find(list.begin(), list.end(), listener) != list.end())
            call(listener);
    }
}

// Equality of a speed with a preset, relative to the smaller magnitude.
bool isPresetSpeed(double speed, double preset)
{
    return std::fabs(speed - preset) * 1e12 <= std::min(std::fabs(speed), preset);
}

} // namespace SkarnelOptionsImpl

namespace Options {

SkarnelOptions* SkarnelOptions::globalInstance = nullptr;

SkarnelOptions::SkarnelOptions(bool registerGlobal)
    : expansionState(std::make_unique<ExpansionState>()),
      colorGradient(std::make_unique<ColorGradientModel>(true)),
      analyzerDisplayType(std::make_unique<AnalyzerDisplayType>()),
      searchHistory(std::make_unique<SearchHistoryData>()),
      auxWindowLayout(std::make_unique<AuxWindowLayout>()),
      builtInDefaultFormantNode(std::make_unique<FormantPathNode>()),
      defaultFormantNode(std::make_unique<FormantPathNode>())
{
    setDefaults(false);
    if (registerGlobal && !globalInstance)
        globalInstance = this;
}

SkarnelOptions::~SkarnelOptions()
{
    if (globalInstance == this)
        globalInstance = nullptr;
}

SkarnelOptions& SkarnelOptions::getInstance()
{
    if (globalInstance)
        return *globalInstance;
    static SkarnelOptions fallback(false);
    return fallback;
}

std::string SkarnelOptions::getElementName() const
{
    return "Options";
}

void SkarnelOptions::setSafeMode(bool on)
{
    safeMode = on;
    if (on)
        forceSafeModeOptionsOff();
}

void SkarnelOptions::forceSafeModeOptionsOff()
{
    reopenLastSession = false;
    autoShowVideoOnRecord = false;
    videoHardwareDecoding = false;
    enableLevelMeter = false;
    autoCheckUpdates = false;
    autoStartRecording = false;
}

// ---- listeners ----

void SkarnelOptions::addOutputZoomListener(OutputZoomListener* listener)
{
    ListenerLists::addOnce(outputZoomListeners, listener);
}

void SkarnelOptions::removeOutputZoomListener(OutputZoomListener* listener)
{
    ListenerLists::removeFirst(outputZoomListeners, listener);
}

void SkarnelOptions::addOptionsChangeListener(OptionsChangeListener* listener)
{
    ListenerLists::addOnce(optionsChangeListeners, listener);
}

void SkarnelOptions::removeOptionsChangeListener(OptionsChangeListener* listener)
{
    ListenerLists::removeFirst(optionsChangeListeners, listener);
}

void SkarnelOptions::addAmplitudeChangeListener(AmplitudeChangeListener* listener)
{
    ListenerLists::addOnce(amplitudeScaleListeners, listener);
}

void SkarnelOptions::removeAmplitudeChangeListener(AmplitudeChangeListener* listener)
{
    ListenerLists::removeFirst(amplitudeScaleListeners, listener);
}

void SkarnelOptions::notifyOutputZoomChanged()
{
    SkarnelOptionsImpl::notifyEach(outputZoomListeners, [](OutputZoomListener* l) { l->onOutputZoomChanged(); });
}

void SkarnelOptions::notifyOutputZoomSlot1()
{
    SkarnelOptionsImpl::notifyEach(outputZoomListeners, [](OutputZoomListener* l) { l->onOutputZoomSlot1(); });
}

void SkarnelOptions::notifyNormalizedZoomChanged()
{
    SkarnelOptionsImpl::notifyEach(outputZoomListeners, [](OutputZoomListener* l) { l->onNormalizedZoomChanged(); });
}

void SkarnelOptions::notifyOptionsChanged(OptionsChangeListener* sender)
{
    SkarnelOptionsImpl::notifyEach(optionsChangeListeners, [sender](OptionsChangeListener* l) {
        if (l != sender)
            l->optionsChanged();
    });
}

void SkarnelOptions::notifyAmplitudeScaleChanged()
{
    SkarnelOptionsImpl::notifyEach(amplitudeScaleListeners, [](AmplitudeChangeListener* l) { l->onAmplitudeScaleChanged(); });
}

// ---- other operations ----

void SkarnelOptions::setPlaybackSpeed(double speed)
{
    playbackSpeed = speed;
    using SkarnelOptionsImpl::isPresetSpeed;
    if (!isPresetSpeed(speed, 0.5) && !isPresetSpeed(speed, 1.0) && !isPresetSpeed(speed, 2.0))
        lastCustomPlaybackSpeed = speed;
}

void SkarnelOptions::setLevelMeterUpdateFreq(int n)
{
    levelMeterUpdateFreq = std::clamp(n, 1, 10);
}

int SkarnelOptions::getLogLevel() const
{
    return (logLevel2 >= 0 && logLevel2 <= 7) ? logLevel2 : 3;
}

std::string SkarnelOptions::getDefaultFileExtension() const
{
    const auto& extensions = SkarnelOptionsImpl::fileExtensions;
    if (defaultFileFormat >= 0 && defaultFileFormat < static_cast<int>(extensions.size()))
        return extensions[static_cast<std::size_t>(defaultFileFormat)];
    return extensions[1];
}

void SkarnelOptions::setDefaultFileFormatByExtension(const std::string& extension)
{
    const auto& extensions = SkarnelOptionsImpl::fileExtensions;
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        if (extension == extensions[i]) {
            defaultFileFormat = static_cast<int>(i);
            return;
        }
    }
}

void SkarnelOptions::setMidiExport(int value)
{
    if (value == 0 || value == 1)
        midiExport = value;
}

void SkarnelOptions::setFrequencyFilterSize(int n)
{
    // 2^30 is the largest power of two an int holds.
    constexpr unsigned int largest = 1u << 30;
    const unsigned int wanted = n < 1 ? 1u : static_cast<unsigned int>(n);
    frequencyFilterSize = static_cast<int>(wanted >= largest ? largest : std::bit_ceil(wanted));
}

void SkarnelOptions::resetAmplitudeScale()
{
    maxAmplitude = 1.0;
    normalizeToDB = -0.5;
    dbFloor = -60.0;
    dbRange = 55.0;
}

void SkarnelOptions::setSyncRulersAcrossWindows(bool flag)
{
    if (flag == syncRulersAcrossWindows)
        return;
    syncRulersAcrossWindows = flag;
    notifyOptionsChanged(nullptr);
}

void SkarnelOptions::setDefaultFormantNode(const FormantPathNode& node)
{
    *defaultFormantNode = node;
}

void SkarnelOptions::resetDefaultFormantNode()
{
    *defaultFormantNode = *builtInDefaultFormantNode;
}

int SkarnelOptions::nextSnapMode() const
{
    return (snapMode >= 0 && snapMode <= 3) ? (snapMode ^ 2) : snapMode;
}

int SkarnelOptions::resolveSnapMode() const
{
    return (snapMode == 1 || snapMode == 3) ? 3 : 0;
}

int SkarnelOptions::effectiveSnapMode(bool flip) const
{
    if (!flip)
        return snapMode;
    return (snapMode >= 0 && snapMode <= 3) ? nextSnapMode() : 0;
}

void SkarnelOptions::syncVibratoBit()
{
    const bool on = vibratoDisplaySettings.showRate ? true : vibratoDisplaySettings.showExtent;
    windowLayout.windowVisibility.setVibratoView(on);
}

void SkarnelOptions::clearVibratoShowRate()
{
    vibratoDisplaySettings.showRate = false;
}

unsigned int SkarnelOptions::bitForIndex(int n)
{
    if (n <= 0 || n > 32)
        return 0;
    return 1u << (n - 1);
}

} // namespace Options
