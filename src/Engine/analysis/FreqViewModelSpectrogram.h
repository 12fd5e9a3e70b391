#pragma once
// FreqViewModelSpectrogram: the spectrogram model of one document window -- the audio it analyses,
// the analyzer it computes with, and its column cache, which maps the bins of each spectrum onto
// the pixel rows of the frequency axis.
//
// This is the model as far as the sessions use it today: its data source, its analysis input, its
// analyzer, and the column cache's bin layout, axis copy and current row table. The analysis
// subsystem adds the columns themselves and the update thread that fills them.
//
// Units: bins of a spectrum of binCount values at sampleRate Hz; rows are pixels of the frequency
// axis (the column cache's converter).
//
// Threads: configured on the main thread; the update threads read it under the model's own mutex
// once they exist.

#include "Engine/analysis/FrequencyRowMap.h"
#include "Engine/settings/LinLogConverter.h"

#include <string>

class FrequencyAnalyzer;
class WaveViewModelDataSource;

class FreqViewModelSpectrogram
{
public:
    /// The spectrogram's columns with the row table they are drawn with.
    class ColumnCache
    {
    public:
        ColumnCache();

        /// The sources the columns are computed from (the second may be null).
        void setAnalysisInput(WaveViewModelDataSource* source, WaveViewModelDataSource* second);
        WaveViewModelDataSource* getAnalysisInput() const { return analysisInput; }
        WaveViewModelDataSource* getSecondInput() const { return secondInput; }

        /// Spectra of `bins` values at `sampleRate` Hz; rebuilds the current table.
        void setBinLayout(int bins, double sampleRate);
        int getBinCount() const { return binCount; }
        double getSampleRate() const { return sampleRate; }

        /// Takes the axis (the window's frequency converter 1, pixel count included) and rebuilds
        /// the current table for its pixel extent.
        void setConverter(const LinLogConverter& axis);
        const LinLogConverter& getConverter() const { return converter; }

        /// The table the columns are drawn with: bins onto the converter's pixel rows.
        const FrequencyRowMap& getCurrentTable() const { return currentTable; }
        int getCurrentExtent() const { return currentExtent; }
        /// A table for `extent` rows from the cache's bin layout and axis copy.
        void buildTable(int extent, FrequencyRowMap& out) const;

    private:
        void rebuild();

        WaveViewModelDataSource* analysisInput = nullptr; // not owned
        WaveViewModelDataSource* secondInput = nullptr;   // not owned
        int binCount = 0;
        double sampleRate = 0.0;
        LinLogConverter converter{1.0};
        FrequencyRowMap currentTable;
        int currentExtent = 0;
    };

    explicit FreqViewModelSpectrogram(const std::string& name = std::string());

    void setName(const std::string& value) { name = value; }
    const std::string& getName() const { return name; }
    /// The audio the spectrogram reads (not owned; may be null).
    void setDataSource(WaveViewModelDataSource* source) { dataSource = source; }
    WaveViewModelDataSource* getDataSource() const { return dataSource; }
    /// The analyzer the columns are computed with (not owned).
    void setAnalyzer(FrequencyAnalyzer* value) { analyzer = value; }
    FrequencyAnalyzer* getAnalyzer() const { return analyzer; }

    ColumnCache& getColumnCache() { return columnCache; }
    const ColumnCache& getColumnCache() const { return columnCache; }

private:
    std::string name;
    WaveViewModelDataSource* dataSource = nullptr; // not owned
    FrequencyAnalyzer* analyzer = nullptr;         // not owned
    ColumnCache columnCache;
};
