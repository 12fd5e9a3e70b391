#pragma once
// One colour stop of a colour map (XML element "Slider"): a position in the gradient and a colour
// as red, green and blue fractions.
//
// XML: reading takes "pos" (float), then "color" (a packed colour as a decimal integer) when it is
// present and not empty, else "r", "g", "b" (floats); a missing or empty value reads as 0.
// Writing gives "pos", "r", "g", "b" (setXmlFloat), e.g. <Slider pos="0.5" r="1.0" g="0.5" b="0.0"/>.
// Threads: a plain value; owned by one thread at a time with its colour map.

#include <cstdint>

class XmlElement;

struct ColorGradientStop
{
    /// Position in the gradient, 0 to 1.
    float pos = 0.0f;
    /// Colour channels, 0 to 1. Values outside wrap when packed (only the low 8 bits are kept).
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    /// Rectangle of the stop's handle as last drawn by the gradient editor, borders included
    /// (view state, never stored).
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    /// Centre row of that handle (view state).
    int centre = 0;

    ColorGradientStop() = default;
    /// A stop at `position` with a packed colour (red in bits 0-7, green 8-15, blue 16-23).
    ColorGradientStop(float position, std::uint32_t packed);
    ColorGradientStop(float position, float red, float green, float blue);

    /// Sets r, g, b to the packed colour's bytes / 255.
    void setColor(std::uint32_t packed);
    /// The colour as a packed value with alpha 0.
    std::uint32_t color() const { return toPackedColor(r, g, b); }

    /// Each channel becomes trunc(x * 255 + 0.5), of which the low 8 bits are kept; alpha 0.
    static std::uint32_t toPackedColor(float red, float green, float blue);

    /// Reads the stop from a "Slider" element (see above). A null element changes nothing.
    void readXML(const XmlElement& element);
    /// Writes "pos", "r", "g", "b" into the element.
    void writeXML(XmlElement element) const;
};
