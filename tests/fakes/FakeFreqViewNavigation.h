#pragma once
// FakeFreqViewNavigation: records the frequency panes' engine requests as text lines while it is
// installed (from construction to destruction).

#include "views/frequency/FreqViewNavigation.h"

#include <QString>

#include <string>
#include <vector>

class FakeFreqViewNavigation : public FreqViewNavigation
{
public:
    FakeFreqViewNavigation() { previous = install(this); }
    ~FakeFreqViewNavigation() override { install(previous); }

    void zoomFrequencyScale(const LinLogConverter&, double anchorPixel, int pointerPixel, int delta) override
    {
        add(QStringLiteral("frequency %1 %2 %3").arg(anchorPixel).arg(pointerPixel).arg(delta));
    }
    void setFrequencyScale(const LinLogConverter&) override { add(QStringLiteral("setFrequencyScale")); }
    void zoomTimeAxis(int delta, int pixel, bool page, double) override
    {
        add(QStringLiteral("time %1 %2 %3").arg(delta).arg(pixel).arg(page ? 1 : 0));
    }
    void zoomIntensityScale(bool normalised, double, int pixel, int delta, int) override
    {
        add(QStringLiteral("level %1 %2 %3").arg(normalised ? 1 : 0).arg(pixel).arg(delta));
    }
    void scrollTime(int pixels) override { add(QStringLiteral("scrollTime %1").arg(pixels)); }
    void scrollTimeByWheel(int delta) override { add(QStringLiteral("scrollTimeByWheel %1").arg(delta)); }
    void setZoomAnchorFrame(int frame) override { anchorFrame = frame; }
    void animateVisibleRange(int frame, bool) override { add(QStringLiteral("animate %1").arg(frame)); }

    std::vector<std::string> calls;
    int anchorFrame = -2;

private:
    void add(const QString& line) { calls.push_back(line.toStdString()); }
    FreqViewNavigation* previous = nullptr;
};
