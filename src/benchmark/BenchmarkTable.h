#pragma once
// BenchmarkTable: one benchmark's figures as named value series over a column of x values (one
// row per x value, one value per row in every series). Kept beside the printed report; nothing
// outside the benchmarks reads it.
//
// Threads: belongs to the benchmark that fills it.

#include <string>
#include <vector>

template <typename T>
class BenchmarkTable
{
public:
    BenchmarkTable() = default;
    /// Names of the x column and of every series; one series fewer than there are names, each of
    /// rowCount zeros.
    BenchmarkTable(const std::vector<std::string>& names, int rowCount)
    {
        resize(int(names.size()) - 1, rowCount, false);
        columnNames = names;
    }

    /// xValues becomes rowCount long, columnNames one longer than seriesCount and series
    /// seriesCount vectors of rowCount values (new entries 0, surplus ones dropped). With numberRows
    /// each x value becomes its row index and firstSpare "0".
    void resize(int seriesCount, int rowCount, bool numberRows)
    {
        seriesCount = seriesCount < 0 ? 0 : seriesCount;
        rowCount = rowCount < 0 ? 0 : rowCount;
        xValues.resize(size_t(rowCount), T(0));
        columnNames.resize(size_t(seriesCount) + 1);
        series.resize(size_t(seriesCount));
        for (auto& values : series)
            values.resize(size_t(rowCount), T(0));
        if (numberRows) {
            firstSpare = "0";
            for (int i = 0; i < rowCount; ++i)
                xValues[size_t(i)] = T(i);
        }
    }

    std::vector<std::string> columnNames; ///< the x column, then one name per series
    std::string valueLabel;               ///< label of the value axis, such as "time (ms)"
    std::string title;
    std::string firstSpare;  ///< not used by the benchmarks; the row-numbering resize sets "0"
    std::string secondSpare; ///< not used by the benchmarks
    std::string numberFormat = "0.00";
    std::vector<T> xValues;
    std::vector<std::string> rowLabels;
    std::vector<std::vector<T>> series;
};
