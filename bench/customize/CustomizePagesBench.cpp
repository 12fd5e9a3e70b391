// The customisation pages' costs the user feels: one drag step on the colour-map editor with the
// editor and the map combo's preview repainted (aim: well under one frame, 16 ms), and one
// rebuild of the hotkey tree (every profile switch and every "Add Key"). Offscreen platform.
#include "Engine/settings/SchemaTables.h"
#include "dialogs/customize/ColorSchemeDialog.h"
#include "dialogs/customize/CustomizeHotkeysCtrl.h"

#include "../BenchApplication.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

QApplication& app()
{
    return BenchApplication::instance<QApplication>("lumarel_customize_bench");
}

void BM_GradientDragStep(benchmark::State& state)
{
    app();
    ColorGradientModel map(true);
    map.readOnly = false;
    map.isDefault = false;
    colorGradientSchemaTable.schemas["Bench"] = map;
    colorGradientSchemaTable.setCurrentSchema("Bench");
    ColorSchemeDialog page;
    page.resize(760, 520);
    page.show();
    ColorGradientEditor* editor = page.gradientEditor();
    ColorGradientModel& model = editor->model;
    // An inner stop to drag.
    model.appendStop(ColorGradientStop(0.5f, 0x00FF00u));
    model.selectedStop = &model.stops.back();
    double position = 0.2;
    for (auto _ : state) {
        position = position > 0.8 ? 0.2 : position + 0.001;
        model.moveSelectedStop(position);
        page.gradientChanged();
        // grab() paints whether or not the offscreen window was exposed.
        benchmark::DoNotOptimize(editor->grab());
        benchmark::DoNotOptimize(page.schemeList->grab());
    }
}
BENCHMARK(BM_GradientDragStep)->Unit(benchmark::kMicrosecond);

void BM_HotkeyTreeRebuild(benchmark::State& state)
{
    app();
    CustomizeHotkeysCtrl control;
    control.resize(500, 600);
    control.show();
    HotkeySchema schema;
    for (auto _ : state)
        control.setHotkeyTable(schema);
}
BENCHMARK(BM_HotkeyTreeRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
