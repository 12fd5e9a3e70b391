#pragma once
// What the frequency pane painters' tests stand on: an engine under test with one document, a
// drawing context of 200 x 100 pixels, and a stand-in for the host pane that draws one cursor line
// at `cursorColumn` and records what the painter tells it (cursor calls with their texts and
// pitch, slider draws, the visible frames, the harmonic labels).
#include "Engine/analysis/DeviceContext.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "engine/AppEngineStateTestSupport.h"
#include "rhi/LineSinkWriter.h"
#include "views/frequency/GLPainterParent.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>

#include <utility>
#include <vector>

class PainterPaneStandIn : public GLPainterParent
{
public:
    bool drawSliderOverlay() override { return false; }
    void addCursorLines(LineSinkWriter* out, bool withTexts, float pitchFrequency, float) override
    {
        out->addVerticalLine(cursorColumn);
        ++cursorCalls;
        cursorTexts = withTexts;
        cursorPitch = pitchFrequency;
    }
    bool drawSliders(bool initial) override
    {
        sliderCalls.push_back(initial);
        return false;
    }
    bool slidersVisible() override { return false; }
    const SliderSet& hoveredSliders() override { return hovered; }
    void setVisibleFrameRange(const FrameRange& frames) override { visible = frames; }
    const QRect* paneRect() override { return &rect; }
    void drawHarmonicLabel(const QPoint& point, int index, bool, const QRect&, bool) override
    {
        labels.emplace_back(index, point);
    }

    double cursorColumn = 77.0;
    int cursorCalls = 0;
    bool cursorTexts = false;
    float cursorPitch = -1.0f;
    std::vector<bool> sliderCalls;
    std::vector<std::pair<int, QPoint>> labels;
    SliderSet hovered;
    FrameRange visible;
    QRect rect{0, 0, 200, 100};
};

class PainterPaneFixture : public ::testing::Test
{
protected:
    PainterPaneFixture(const char* documentName, bool frequencyVertical)
    {
        session = engine.handle->createFileSession(false, nullptr, documentName);
        dc.frequencyVertical = frequencyVertical;
        dc.width = 200;
        dc.height = 100;
    }
    ~PainterPaneFixture() override { engine.handle->closeFileSession(session); }

    Options::AnalyzerDisplayType& display() { return *engine.handle->getOptions().analyzerDisplayType; }

    AppEngineStateTestSupport::EngineUnderTest engine;
    FileSession* session = nullptr;
    DeviceContext dc;
    PainterPaneStandIn pane;
};
