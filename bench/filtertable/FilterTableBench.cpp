// The filter-parameter table with 50 resonances (offscreen): the time and the signals of one drag
// step of a value in the open popup editor (the record written live, one filterParamChanged each),
// and updateTable with values only (the level column refreshed).
// Counters: signals_per_step (expected 1).
#include "widgets/FilterParamEditor.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"

#include "Engine/session/FilterParamEditorDataBase.h"

#include "../BenchApplication.h"

#include <QApplication>
#include <QTableWidget>

#include <benchmark/benchmark.h>

namespace {

QApplication& application()
{
    return BenchApplication::instance<QApplication>("lumarel_filtertable_bench");
}

struct Fifty : FilterParamEditorDataBase
{
    Fifty()
    {
        for (int i = 0; i < 50; ++i) {
            Options::FilterParamBase p;
            p.frequency = 100.0 + 150.0 * i;
            p.bandwidth = 80.0;
            p.enabled = true;
            p.intensity = -i;
            filterParams.push_back(p);
        }
        rebuildItems();
    }
};

void BM_FilterTableDragStep(benchmark::State& state)
{
    application();
    QTableWidget table;
    Fifty data;
    FilterParamEditor editor(&data, &table, 1);
    table.resize(500, 600);
    table.show();
    const QModelIndex cell = table.model()->index(25, 1);
    table.setCurrentIndex(cell);
    if (!editor.cellDelegate()->openEditor())
        table.edit(cell);
    NumericEditWidget* popup = editor.cellDelegate()->openEditor();
    if (!popup) {
        state.SkipWithError("no editor opened");
        return;
    }
    long emitted = 0;
    QObject::connect(&editor, &FilterParamEditor::filterParamChanged, [&emitted](int) { ++emitted; });
    double v = 1000.0;
    for (auto _ : state) {
        v = v > 5000.0 ? 1000.0 : v + 1.0;
        popup->spinBox()->setValue(v); // what a drag step of the popup slider does
    }
    state.counters["signals_per_step"] = double(emitted) / double(state.iterations());
}
BENCHMARK(BM_FilterTableDragStep);

void BM_FilterTableUpdateValuesOnly(benchmark::State& state)
{
    application();
    QTableWidget table;
    Fifty data;
    FilterParamEditor editor(&data, &table, 1);
    table.resize(500, 600);
    table.show();
    double level = 0.0;
    for (auto _ : state) {
        level -= 0.5;
        for (Options::FilterParamBase& p : data.filterParams)
            p.intensity = level;
        editor.updateTable(1, true);
    }
}
BENCHMARK(BM_FilterTableUpdateValuesOnly);

} // namespace

BENCHMARK_MAIN();
