#include "Engine/session/SliderHit.h"

#include "Engine/session/Slider.h"
#include "Engine/settings/FrequencyConverter.h"

#include <algorithm>

bool SliderHit::init(int index, Slider* slider_, int number, Line* line)
{
    sliderIndex = index;
    slider = slider_;
    lineNumber = number;
    if (line)
        lineNumber = line->harmonic;
    lineSet = line != nullptr || (slider && slider->findLine(number) != nullptr);
    return lineSet;
}

void SliderHit::initTopLine(Slider* slider_, int index)
{
    init(index, slider_, slider_ ? slider_->numOvertones : 0);
}

void SliderHit::topLineHit(const SliderHit& other)
{
    initTopLine(other.slider, other.sliderIndex);
}

void SliderHit::set(int index, Slider* slider_, int number, int code_, int distance_)
{
    sliderIndex = index;
    slider = slider_;
    lineNumber = number;
    code = code_;
    distance = distance_;
    lineSet = false;
    filter = nullptr;
    filterPart = 0;
}

void SliderHit::setFilterHit(int code_, FrequencyFilter* filter_, int part, int index)
{
    set(index, nullptr, 0, code_, 0);
    filter = code_ == 10 ? filter_ : nullptr;
    filterPart = code_ == 10 ? part : 0;
}

Line* SliderHit::getLine() const
{
    return lineSet && slider ? slider->findLine(lineNumber) : nullptr;
}

void SliderHit::setLineFrequency(bool snap, float hz)
{
    if (!slider)
        return;
    float target = std::max(hz, 1.0f);
    if (snap)
        target = float(FrequencyConverter::getInstance().roundToNoteFrequency(target));
    const int k = lineNumber;
    if (k > 0)
        slider->fundamental = target / float(k + 1);
    else if (k < 0)
        slider->fundamental = target * float(1 - k);
    else
        slider->fundamental = target;
    slider->dirty = true;
}

void SliderHit::setLineSelected(bool on)
{
    if (Line* line = getLine())
        slider->setLineSelected(*line, on);
}

void SliderHit::toggleLineSelected()
{
    if (Line* line = getLine())
        slider->setLineSelected(*line, !line->active);
}

bool SliderHit::isLineSelected() const
{
    const Line* line = getLine();
    return line && line->active;
}

int SliderHit::crosshairFlags() const
{
    static constexpr int table[16] = {3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 3, 0, 0};
    return code >= 0 && code < 16 ? table[code] : 0;
}
