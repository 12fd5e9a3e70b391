#pragma once
// A DeviceContext for tests of model drawing code: a linear frequency axis of one pixel per Hz
// (frequency 0 at the pane's low end) and a recorder of everything drawn.
//
// With a horizontal time axis (frequencyVertical, the default) a frequency f lies at
// y = height - 1 - f; otherwise at x = f. Texts measure 6 pixels per byte (7 in bold) by 12.
// Handle and box rectangles are squares of half-size 8 around their point, as a pane at display
// scale 1 draws them.
#include "Engine/analysis/DeviceContext.h"
#include "Engine/settings/LinLogConverter.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FakeDeviceContext : public DeviceContext
{
public:
    struct Segment
    {
        std::uint32_t colour;
        float start;
        float length;
        float frequency;
    };
    struct Label
    {
        QRect box;
        QString text;
        std::uint32_t colour;
        bool highlighted;
        bool bold;
    };
    struct Boundary
    {
        std::uint32_t colour;
        float position;
    };

    explicit FakeDeviceContext(int width_ = 400, int height_ = 1000, bool frequencyVertical_ = true,
                               bool inverted_ = false)
        : axis(std::make_unique<LinLogConverter>(1.0))
    {
        const int frequencyPixels = frequencyVertical_ ? height_ : width_;
        axis->setScaleMode(LinLogConverter::linearMode, false);
        axis->setRange(false, 0.0, frequencyPixels);
        axis->setNumPixels(frequencyPixels);
        axis->setCountFromEnd(frequencyVertical_);
        converter = axis.get();
        width = width_;
        height = height_;
        frequencyVertical = frequencyVertical_;
        inverted = inverted_;
    }

    void drawLines(std::uint32_t, std::uint32_t colour, float position) override
    {
        boundaries.push_back({colour, position});
    }
    int toPixelFrequency(std::uint32_t style, std::uint32_t colour, float start, float length, float frequency) override
    {
        segments.push_back({colour, start, length, frequency});
        return DeviceContext::toPixelFrequency(style, colour, start, length, frequency);
    }
    QRect toPixelRect(int offset, int, std::uint32_t fill, std::uint32_t, float position, float frequency) override
    {
        boxFills.push_back(fill);
        QRect rect;
        rectAround(offset, &rect, 8, position, frequency);
        return rect;
    }
    QRect markerRect(int offset, int, float position, float frequency) override
    {
        QRect rect;
        rectAround(offset, &rect, 8, position, frequency);
        return rect;
    }
    QSize textSize(const char*, int length, int font) override { return QSize(length * (font == 1 ? 7 : 6), 12); }
    QSize textHeight(const QString& text, int font) override
    {
        return QSize(int(text.toUtf8().size()) * (font == 1 ? 7 : 6), 12);
    }
    void clearSink() override { ++sinkClears; }
    void resetTextFlow() override { ++labelPasses; }
    int drawText(const QRect& box, int* outPos, const QString& text, std::uint32_t colour, bool highlighted, bool,
                 bool bold) override
    {
        labels.push_back({box, text, colour, highlighted, bold});
        const int position = int(labels.size());
        if (outPos)
            *outPos = position;
        return position;
    }

    /// The label drawn with this text, or null.
    const Label* label(const QString& text) const
    {
        for (const Label& l : labels)
            if (l.text == text)
                return &l;
        return nullptr;
    }

    std::vector<Segment> segments;
    std::vector<Label> labels;
    std::vector<Boundary> boundaries;
    std::vector<std::uint32_t> boxFills;
    int sinkClears = 0;
    int labelPasses = 0;

private:
    std::unique_ptr<LinLogConverter> axis;
};
