#pragma once
// FilterParamEditorData: the parameter table's working copies taken from a file session (its free
// rulers, frequency filters and note sliders, as the kinds mask selects) or from the tone
// generator's resonance list. The table edits the copies; the owner writes single entries back
// (applyRuler, applyFrequencyFilter, applySliderFrequency) or takes the resonances back
// (getNodes). A write-back is refused when the session's list no longer has the copies' length,
// so an entry is never written onto a different one. A ruler, a frequency filter or a slider
// frequency written back is one undoable edit of the document (none when the row did not change;
// for a ruler, when its frequency did not).
// updateLevels shows each row's level in the session's current spectrum.
//
// Threads: GUI thread only.
#include "Engine/generator/FilterParam.h"
#include "Engine/session/FilterParamEditorDataBase.h"

#include <vector>

class FileSession;

class FilterParamEditorData : public FilterParamEditorDataBase
{
public:
    /// Bits of the kinds mask.
    static constexpr int rulerKind = 1;
    static constexpr int frequencyFilterKind = 2;
    static constexpr int sliderKind = 4;

    FilterParamEditorData() = default;

    /// Empties everything, remembers the session and copies the kinds the mask selects: the
    /// session's free rulers (the engine's when rulers are shared by all files), its frequency
    /// filters, and, in screen mode only, its sliders in use. Rebuilds the rows and their levels.
    void loadFromSession(FileSession* fileSession, int kinds);
    /// Each row's level becomes the current spectrum's level at its frequency; nothing without a
    /// session or a spectrum of the analyzer's bin count.
    void updateLevels();
    void applyRuler(int i);
    void applyFrequencyFilter(int i);
    void applySliderFrequency(int i);

    /// Empties everything and takes the resonances and their mode.
    void setNodes(const std::vector<Options::FilterParam>& nodes, int mode);
    /// Writes the resonances back: a target no longer than the copies becomes them (and the mode
    /// goes to `mode` when given); a longer one takes their values in its first entries and has the
    /// rest switched off.
    void getNodes(std::vector<Options::FilterParam>& target, int* mode = nullptr) const;

    FileSession* session = nullptr;
};
