#pragma once
// VowelChartGraph: the vowel chart: F1 along x and F2 up y over the given ranges (linear or
// logarithmic), the current chart's vowels as symbols at their formants, optionally the
// harmonic-ratio lines with the region below unison shaded, and the tone generator's path nodes at
// their first two resonances, added, dragged and deleted as on any GraphWidget. A node's place is
// written back into its path node's first two resonance filters whenever it moves or is added.
//
// Threads: main thread.

#include "Engine/settings/IPAChartData.h"
#include "Engine/settings/LinLogConverter.h"
#include "views/vowelchart/GraphWidget.h"

#include <functional>
#include <vector>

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

    void setRanges(const Ranges& ranges);
    void setVowels(const std::vector<IPAChartData::Vowel>& vowels);
    void setHarmonicLines(bool shown, bool englishLabels);
    /// Called after a node's place was written into the path (moved or added).
    void setPathChangedCallback(std::function<void()> callback) { pathChanged = std::move(callback); }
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

private:
    void setUpAxes();

    Ranges ranges;
    std::vector<IPAChartData::Vowel> vowels;
    std::function<void()> pathChanged;
    bool harmonicLines = false;
    bool englishLabels = true;
    LinLogConverter f1Axis{1.0};
    LinLogConverter f2Axis{1.0};
};
