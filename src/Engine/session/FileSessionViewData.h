#pragma once
// FileSessionViewData: everything that belongs to one window on a document rather than to the
// document: the time and frequency models the window's panes show, the two frequency converters of
// its two frequency panes, its wave outputs, its spectrogram model and analyzers, its update
// fan-out, its animation, its hover record, its layout rectangle and its listener lists. Each
// FileSession handle owns exactly one, so two windows on one document scroll, zoom and select
// independently while sharing the audio, sliders and history of the FileSessionImplementation.
//
// The members are public: the handle's accessors return them and the implementation's
// operations that concern a window work on them directly.
//
// As a MidiInputSource the view data is registered with the engine's tone dispatcher from its
// construction to its destruction, with the document as its tone owner.
//
// Ids: sessionId comes from a process-wide counter that starts at 0 and is never reused within a
// run; viewNumber is 0 while the document has one window, else 1, 2, ... (set by the
// implementation).
//
// Threads: main thread. The update threads of timeRulerEvents (once they exist) read copies of the
// models under the models' own mutexes; the render thread reads the models only while the main
// thread is blocked in the frame synchronisation.

#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/FreqViewModelSpectrum.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/FrequencyRowMap.h"
#include "Engine/generator/MidiInputSource.h"
#include "Engine/generator/Tone.h"
#include "Engine/session/Animation.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/session/ViewRange.h"
#include "Engine/session/WaveViewModel.h"
#include "Engine/session/WaveViewModelOutput.h"
#include "Engine/viewmodel/StatusbarInfo.h"
#include "Engine/settings/LinLogConverter.h"

#include <QRect>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

class FileSession;
class FileSessionImplementation;
class MainView;
class ToneSelectionOwner;
class UICursorListener;
class UICursorListener2;
class WaveViewModelDataSource;

class FileSessionViewData : public MidiInputSource
{
public:
    /// The pitch analysis of the window's cursor read-out.
    struct PitchAnalysis
    {
        WaveViewModelDataSource* source = nullptr; // not owned
        std::vector<float> buffer;
    };

    /// Builds every model over the owner's implementation (`owner` must hold one) and draws the
    /// next session id.
    explicit FileSessionViewData(FileSession* owner);
    ~FileSessionViewData() override;

    FileSessionViewData(const FileSessionViewData&) = delete;
    FileSessionViewData& operator=(const FileSessionViewData&) = delete;

    /// The output of a displayed channel: a primary lane 1..3 its extra output, a reference lane
    /// its reference output, anything else (primary lane 0 included) waveOutput.
    WaveViewModelOutput* getChannelOutput(int channel);
    /// Makes the reference outputs match the document's reference summary (one per lane).
    void rebuildReferenceOutputs();
    /// Copies the converter's settings into both frequency converters (each keeps its pixel
    /// count), remaps the spectrogram's bins, marks the frequency input dirty at level 0 and
    /// empties the draw tables.
    void applyFrequencyRange(const LinLogConverter& converter);
    /// Converter `index` (0, 1; above 1: both) gets the pixel count and display flag.
    void setConverterPixels(int pixels, int flag, int index);
    void setConverterFlags(int flag0, int flag1);
    /// The per-frame update: one animation step while the animation runs, else the update pass;
    /// `live` (a playback frame) lets that pass keep the play cursor in view.
    bool tick(bool live = false);
    /// The layout algorithm of FileSessionHandle::setUICursorState.
    bool setUICursorState(const QRect& rect, bool flag, bool flag2, int value);
    void addListener(UICursorListener* listener);
    void removeListener(UICursorListener* listener);
    void addListener(UICursorListener2* listener);
    void removeListener(UICursorListener2* listener);
    /// onUICursorMoved of every listener but the sender, in list order.
    void broadcastUICursor(UICursorListener* sender, int flags, int value, double time, double frequency);
    /// Kinds 0, 1, 2: the first, second or third notification of every UICursorListener2 but the
    /// sender; other kinds do nothing.
    void broadcastUICursor2(int kind, UICursorListener2* sender, double a, double b);
    /// The tone listener: follows a single tone with the selected slider while the engine waits.
    void onTonesChanged(ToneSelectionOwner* owner, int channel, int kind) override;
    /// Hands the spectrogram's column store and the spectrum model the panes' sizes: `columns`
    /// across the time axis, the rows of each frequency converter, the bin layout of the column
    /// cache. Only a change reaches the store (a new generation recomputes every column). Main
    /// thread, with the update threads stopped.
    void applyColumnSettings(int columns, bool showPeaks, int peaks);
    /// The draw table for `extent` rows (DrawTableSource::getDrawTable).
    const FrequencyRowMap* getDrawTable(int extent);

    FileSessionImplementation& implementation() const;

    // ---- members, in declaration order ----
    FileSession* owner;
    MainView* mainView = nullptr;
    std::array<LinLogConverter, 2> frequencyConverters{LinLogConverter(1.0), LinLogConverter(1.0)};
    std::array<int, 2> converterFlags{};
    /// The frequency-filter control layout of frequency pane 0 and 1 (FileSession::getFreqViewRangeInfo).
    std::array<FilterControlLayout, 2> freqViewRangeInfo{};
    bool deactivated = false;
    ViewRange waveRange;
    WaveViewModelOutput waveOutput;
    std::vector<std::unique_ptr<WaveViewModelOutput>> primaryLaneOutputs;
    std::vector<std::unique_ptr<WaveViewModelOutput>> referenceLaneOutputs;
    WaveViewData* referenceLaneSource = nullptr;
    FreqViewModelInput freqViewInput;
    FreqViewModelSpectrogram spectrogram{"Spectrogram"};
    /// The spectrum pane's model; before timeRulerEvents, whose spectrum thread computes into it.
    FreqViewModelSpectrum spectrum;
    std::map<int, std::unique_ptr<FrequencyRowMap>> drawTables;
    PitchAnalysis pitchAnalysis;
    std::unique_ptr<FrequencyAnalyzer> spectrumAnalyzer;
    FrequencyAnalyzer frequencyAnalyzer;
    TimeSelectionModel timeSelection;
    WaveViewModel waveModel;
    TimeRulerEventManager timeRulerEvents;
    Animation animation;
    std::vector<UICursorListener*> uiCursorListeners;   // not owned
    std::vector<UICursorListener2*> uiCursorListeners2; // not owned
    int sessionId;
    int viewNumber = 0;
    QRect layoutRect;
    bool layoutFlag = true;
    bool layoutFlag2 = true;
    int layoutValue = 0;
    StatusbarInfo hoverInfo;
    /// The opening span as it was last fitted (columns, hop and frames of the frequency panes).
    /// The window is laid out several times while it opens (the analysis set-up and panes that
    /// come later change the width); each layout fits the span again while the frequency input
    /// still holds these values. Anything else that moves or zooms the time view ends it.
    struct OpeningFit
    {
        bool active = false;
        int columns = 0;
        int hop = 0;
        FrameRange frames;
    };
    OpeningFit openingFit;
};
