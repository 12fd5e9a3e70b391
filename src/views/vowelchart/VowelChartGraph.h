#pragma once
// VowelChartGraph: the vowel chart: F1 along x and F2 up y over the given ranges (linear or
// logarithmic), with the F2 axis on the left and the F1 axis below the plot (ticks and labels in
// Hz, drawn as the scale panes draw theirs), the current chart's vowels as symbols at their
// formants, optionally the harmonic-ratio lines with the region below unison shaded, and the tone
// generator's path nodes at their first two resonances, added, dragged and deleted as on any
// GraphWidget. A node's place is written back into its path node's first two resonance filters
// whenever it moves or is added. A press on a vowel's symbol (the add tool off, no path node under
// the pointer) hands that vowel to the vowel callback, which plays it.
//
// The plot area (the ranges' extent) and the axes are published as the widget's accessible
// description ("plot: <left> <top> <width> <height> px; F1: <min> to <max> Hz; F2: ...; scale:
// logarithmic|linear"), widget coordinates, and the harmonic lines ("lines: off|English|German",
// the language of their labels); then what the last paint showed: "drawn: yes|no" (whether the
// chart has painted since its plot was laid out or its lines were switched) and "nodes: <x> <y>,
// <x> <y>, ... px|none" (the centres of the path nodes it drew, in the path's order, widget
// coordinates).
//
// Threads: main thread.

#include "Engine/settings/IPAChartData.h"
#include "Engine/settings/LinLogConverter.h"
#include "views/scales/ScaleValueMap.h"
#include "views/vowelchart/GraphWidget.h"

#include <functional>
#include <memory>
#include <vector>

class ScalePainter;

class VowelChartGraph : public GraphWidget
{
public:
    struct Ranges
    {
        double f1Min = 200.0; ///< Hz
        double f1Max = 1200.0;
        double f2Min = 400.0;
        double f2Max = 3000.0;
        bool logarithmic = true;
    };

    VowelChartGraph(QWidget* parent, Options::ToneGeneratorOptions* options);
    ~VowelChartGraph() override;

    void setRanges(const Ranges& ranges);
    void setVowels(const std::vector<IPAChartData::Vowel>& vowels);
    void setHarmonicLines(bool shown, bool englishLabels);
    /// Called after a node's place was written into the path (moved or added).
    void setPathChangedCallback(std::function<void()> callback) { pathChanged = std::move(callback); }
    /// Called with the vowel whose symbol was pressed.
    void setVowelPressedCallback(std::function<void(const IPAChartData::Vowel&)> callback)
    {
        vowelPressed = std::move(callback);
    }
    /// The vowel whose symbol covers a scene position (the nearest when symbols overlap), or null.
    const IPAChartData::Vowel* vowelAt(const QPointF& scenePos) const;
    /// Where the ranges lie, in widget (and scene) coordinates; the axes lie left of and below it.
    QRect plotArea() const { return plot; }
    /// Lays the chart out for the widget's size and rebuilds every node.
    void rebuild();
    /// Deletes the selected node (the last one when none is selected), then reports the changed
    /// path: the deletion selects a neighbour before it renumbers the nodes' times, so the
    /// selection's signal alone would hand on the old times.
    void deleteNode();

    QPointF resonancesToScenePos(double f1, double f2) override;
    /// The inverse: (F1, F2) in Hz of a scene position.
    std::pair<double, double> scenePosToResonances(const QPointF& pos) const;
    void nodeMoved(Node* node) override;
    void paintVowelNodeDecoration(QPainter* painter) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void setUpAxes();
    void drawAxes(QPainter* painter);
    void publishFacts();

    Ranges ranges;
    std::vector<IPAChartData::Vowel> vowels;
    std::function<void()> pathChanged;
    std::function<void(const IPAChartData::Vowel&)> vowelPressed;
    bool harmonicLines = false;
    bool englishLabels = true;
    LinLogConverter f1Axis{1.0};
    LinLogConverter f2Axis{1.0};
    QRect plot;
    /// The chart has painted since the plot was laid out (publishFacts).
    bool drawn = false;
    ScaleValueMap f1Map;
    ScaleValueMap f2Map;
    std::unique_ptr<ScalePainter> f1Scale;
    std::unique_ptr<ScalePainter> f2Scale;
};
