#pragma once
// A FilterDrawContext that records every call as one line of text, e.g. "fill 250 250 255 250",
// "rect 10 97 20 101" (numbers in the shortest form that reads back exactly), so tests can see
// what model code asked to be drawn.
#include "Engine/analysis/FilterDrawContext.h"

#include <sstream>
#include <string>
#include <vector>

class FakeFilterDrawContext : public FilterDrawContext
{
public:
    std::vector<std::string> calls;

    void drawRect(float x0, float y0, float x1, float y1) override { record("rect", {x0, y0, x1, y1}); }
    void drawFrame(float x0, float y0, float x1, float y1, float width) override
    {
        record("frame", {x0, y0, x1, y1, width});
    }
    void drawVerticalLine(float x, float y0, float y1) override { record("vline", {x, y0, y1}); }
    void drawHorizontalLine(float y, float x0, float x1) override { record("hline", {y, x0, x1}); }
    void setColor(std::uint32_t packed) override { record("color", {double(packed)}); }
    void setLineWidth(float width) override { record("width", {width}); }
    void setFillColor(int r, int g, int b, int a) override { record("fill", {double(r), double(g), double(b), double(a)}); }
    void setLineColor(int r, int g, int b, int a) override { record("line", {double(r), double(g), double(b), double(a)}); }

private:
    void record(const char* what, std::initializer_list<double> values)
    {
        std::ostringstream text;
        text << what;
        for (double v : values)
            text << ' ' << v;
        calls.push_back(text.str());
    }
};
