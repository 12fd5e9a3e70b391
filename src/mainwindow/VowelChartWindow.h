#pragma once
// VowelChartWindow: the vowel chart as a tool window of the main window. The control panel on
// top lists the tone-generator profiles (the choice is kept in the option vowelChartProfile and
// loads that profile's resonance path into the tone generator); below it the chart shows F1 along
// x and F2 up y over the options' vowel-chart ranges, the current chart's vowels, the harmonic
// lines while they are switched on, and the tone generator's path nodes, which are edited in place.
// A press on a vowel's symbol plays the vowel on the tone generator (AppEngine::playVowel).
// Every edit of the path tells the engine that the tone generator changed; a change told by
// anyone else places the nodes anew. A right click on the
// chart shows the main window's vowel-chart context menu.
//
// Threads: main thread.

#include "Engine/audio/AppEngineListener.h"
#include "Engine/filestore/CustomUIListener.h"

#include <QWidget>

class AppEngine;
class MainWindowBase;
class VowelChartGraph;
class VowelChartPanel;

class VowelChartWindow : public QWidget, public CustomUIListener, public AppEngineListener
{
public:
    VowelChartWindow(QWidget* parent, const MainWindowBase* window, AppEngine& engine);
    ~VowelChartWindow() override;

    VowelChartGraph* graph() const { return chart; }
    VowelChartPanel* panel() const { return controls; }

    /// Ranges, scale, harmonic lines and vowels from the options and the engine, then a rebuild.
    void customUIChanged() override;
    /// Lists the tone-generator profiles; the one named by vowelChartProfile is selected.
    void fillProfileList();
    /// The path changed elsewhere (the resonance page's table, its spectrum match, a loaded
    /// profile): the nodes are placed anew, except in the middle of a drag on the chart.
    void onToneGeneratorChanged(bool flag) override;

protected:
    /// A switched interface language retitles the window and the panel, renames the listed
    /// profiles and relabels the harmonic lines.
    void changeEvent(QEvent* event) override;

private:
    void chooseProfile(int row);
    void pathEdited();

    AppEngine& engine;
    VowelChartPanel* controls = nullptr;
    VowelChartGraph* chart = nullptr;
};
