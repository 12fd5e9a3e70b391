#pragma once
// HarmonicVowelPainter: the harmonic-ratio lines of a vowel chart (F1 along x, F2 up y): for 31
// intervals the line F2 = ratio x F1 in its family's colour, labelled along the line in English or
// German, and the region below the 1:1 line (F2 under F1, where no vowel lies) shaded. Both axes are
// linear or logarithmic LinLogConverters over the given ranges.
//
// Lives for one painting pass: construct with the painter and the area, optionally
// fillInvalidRegion, then draw(false). A label that would overlap one placed before is pushed along
// its own line, 10 px past the other.
//
// Threads: the painting thread of its owner.

#include "Engine/settings/LinLogConverter.h"

#include <QColor>
#include <QPolygonF>
#include <QString>

#include <utility>
#include <vector>

class QPainter;

class HarmonicVowelPainter
{
public:
    struct Label
    {
        float x = 0.0f;
        float y = 0.0f;
        float angleDegrees = 0.0f;
        QString text;
        QColor color;
    };

    /// f1Offset: pixel x of the F1 minimum; f2Pixels: rows of the F2 axis (from the top).
    HarmonicVowelPainter(int width, int height, QPainter* painter, bool useEnglishLabels, int f1Offset, int f2Pixels,
                         std::pair<double, double> f1Range, std::pair<double, double> f2Range, bool logarithmic);

    /// Resets the labels; unless clearOnly draws the 31 ratio lines and their labels.
    void draw(bool clearOnly);
    void drawRatioLine(const QColor& color, const QString& english, const QString& german, double ratio);
    /// Shades the triangle below the 1:1 line with the chart's invalid-region colour.
    void fillInvalidRegion();
    void reset();

    double x(double f1) const;
    double y(double f2) const;
    double getFontScale() const { return fontScale; }
    const std::vector<Label>& getLabels() const { return labels; }

    /// The interval table: ratio, English text, German text (empty: the English one), colour.
    struct Ratio
    {
        double ratio;
        const char* english;
        const char* german;
        QColor color;
    };
    static const std::vector<Ratio>& ratioTable();

private:
    QPolygonF labelBox(double ax, double ay, double width, double height, double angleDegrees) const;

    QPainter* painter = nullptr;
    int width = 0;
    int height = 0;
    bool useEnglishLabels = true;
    double fontScale = 1.0;
    LinLogConverter f1Axis{1.0};
    LinLogConverter f2Axis{1.0};
    std::pair<double, double> f1Range;
    std::pair<double, double> f2Range;
    int f1Offset = 0;
    int f2Pixels = 0;
    double lineAngle = -1.0;
    double lineAngleDegrees = -1.0;
    std::vector<QPolygonF> placedBoxes;
    std::vector<Label> labels;
};
