// SliderData: the edits of the slider set (insert, delete, space, sort, re-tune, move).
#include "Engine/session/SliderData.h"

#include "Engine/settings/FrequencyConverter.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace SliderDataEdits {

/// Length of the sort animation, seconds.
constexpr double sortAnimationSeconds = 2.0;

} // namespace SliderDataEdits

bool SliderData::insertSlider(int numOvertones, double from, double to, float f0)
{
    Slider slider;
    if (f0 > 0.0f)
        slider.setFrequency(false, f0);
    if (numOvertones != 0)
        slider.setNumOvertones(numOvertones);
    slider.rebuildLines(labelFlags());
    if (temporal) {
        slider.begin = float(from);
        slider.end = float(to);
        slider.timesToPositions(transform);
        sliders.push_back(slider);
    } else {
        ++maxSliders;
        const double span = visibleEnd - visibleBegin;
        const double l = span != 0.0 ? (from - visibleBegin) / span : 0.0;
        const double r = span != 0.0 ? (to - visibleBegin) / span : 1.0;
        slider.left = float(std::max(l, 0.0));
        slider.right = float(std::min(r, 1.0));
        slider.positionsToTimes(transform);
        const int firstUncounted = std::max(0, numSliders);
        if (firstUncounted < int(sliders.size()))
            sliders[std::size_t(firstUncounted)] = slider;
        else
            sliders.push_back(slider);
    }
    numSliders = std::min(numSliders + 1, int(sliders.size()));
    firstVisible = 0;
    endVisible = numSliders;
    normalize();
    return true;
}

void SliderData::deleteSlider(const Slider* slider)
{
    const int index = indexOf(slider);
    if (index < 0)
        return;
    sliders.erase(sliders.begin() + index);
    numSliders = std::min(numSliders - 1, int(sliders.size()));
    firstVisible = 0;
    endVisible = numSliders;
    normalize();
}

void SliderData::deleteSelected()
{
    const auto isSelected = [](const Slider& slider) { return slider.selected; };
    if (std::none_of(sliders.begin(), sliders.end(), isSelected))
        return;
    const std::size_t before = sliders.size();
    sliders.erase(std::remove_if(sliders.begin(), sliders.end(), isSelected), sliders.end());
    const int removed = int(before - sliders.size());
    selectedSliders.clear();
    selectionRatios.clear();
    numSliders = std::min(numSliders - removed, int(sliders.size()));
    firstVisible = 0;
    endVisible = numSliders;
    normalize();
}

void SliderData::spaceEvenly()
{
    updateSelectedSliders();
    if (selectedSliders.empty())
        return;
    const double step = (spacingEnd - spacingBegin) / double(selectedSliders.size());
    for (std::size_t k = 0; k < selectedSliders.size(); ++k) {
        Slider& slider = sliders[std::size_t(selectedSliders[k])];
        slider.begin = float(spacingBegin + double(k) * step);
        slider.end = float(double(slider.begin) + step);
        if (!temporal)
            slider.timesToPositions(transform);
    }
    normalize();
}

void SliderData::sortByPitch(const std::function<void()>& repaint)
{
    updateSelectedSliders();
    if (selectedSliders.empty())
        return;
    // The slots of the selected sliders, and which slider goes to which slot: the lowest pitch to
    // the first slot, and so on.
    struct Place
    {
        float left, right, begin, end;
    };
    std::vector<Place> places;
    for (int index : selectedSliders) {
        const Slider& s = sliders[std::size_t(index)];
        places.push_back({s.left, s.right, s.begin, s.end});
    }
    std::vector<int> order = selectedSliders;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return sliders[std::size_t(a)].lowestFrequency() < sliders[std::size_t(b)].lowestFrequency();
    });

    if (repaint) {
        std::vector<float> starts;
        for (int index : order)
            starts.push_back(sliders[std::size_t(index)].left);
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            const double remaining = SliderDataEdits::sortAnimationSeconds - timer.nsecsElapsed() / 1e9;
            if (remaining <= 0.0)
                break;
            for (std::size_t j = 0; j < order.size(); ++j) {
                const float target = places[j].left;
                sliders[std::size_t(order[j])].moveLeftTo(
                    target - (target - starts[j]) * float(remaining / SliderDataEdits::sortAnimationSeconds));
            }
            repaint();
            QThread::msleep(1);
        }
    }
    for (std::size_t j = 0; j < order.size(); ++j) {
        Slider& slider = sliders[std::size_t(order[j])];
        slider.left = places[j].left;
        slider.right = places[j].right;
        slider.begin = places[j].begin;
        slider.end = places[j].end;
    }
    normalize();
}

void SliderData::swapUndertoneWithFundamental(Slider* slider)
{
    if (slider) {
        slider->swapUndertoneWithFundamental();
    } else {
        for (Slider& each : sliders) {
            if (each.selected)
                each.swapUndertoneWithFundamental();
        }
    }
    normalize();
}

void SliderData::setFromFrequencies(const std::vector<float>& frequencies)
{
    if (temporal)
        setTemporal(false);
    const int n = int(std::min<std::size_t>(frequencies.size(), defaultMaxSliders));
    setNumSliders(n, false);
    firstVisible = 0;
    endVisible = n;
    for (int i = 0; i < n && i < int(sliders.size()); ++i) {
        Slider& slider = sliders[std::size_t(i)];
        slider.setFrequency(false, frequencies[std::size_t(i)]);
        slider.left = float(i) / float(n);
        slider.right = float(i + 1) / float(n);
        slider.positionsToTimes(transform);
    }
    normalize();
}

void SliderData::setSliderFrequency(Slider& slider, bool snap, float hz)
{
    slider.setFrequency(snap, std::max(hz, 1.0f));
    rebuildKeepingDirty(slider);
    updateMatchingLines();
}

void SliderData::setLineFrequency(const SliderHit& hit, bool snap, float hz)
{
    if (!hit.slider)
        return;
    updateSelectedSliders();
    if (hit.slider->selected && selectedSliders.size() >= 2) {
        const float target = snap ? float(FrequencyConverter::getInstance().roundToNoteFrequency(hz)) : hz;
        const float current = getLineFrequency(hit);
        if (current > 0.0f) {
            Slider& first = sliders[std::size_t(selectedSliders.front())];
            const double fundamental = double(first.fundamental) * target / current;
            for (std::size_t i = 0; i < selectedSliders.size(); ++i) {
                Slider& slider = sliders[std::size_t(selectedSliders[i])];
                slider.fundamental = float(selectionRatios[i] * fundamental);
                rebuildKeepingDirty(slider);
            }
        }
    } else {
        SliderHit target = hit;
        target.setLineFrequency(snap, hz);
        rebuildKeepingDirty(*hit.slider);
    }
    updateMatchingLines();
}

void SliderData::setOvertoneLimit(Slider& slider, float hz)
{
    slider.setNumOvertonesFromFrequency(std::max(hz, 1.0f));
    rebuildKeepingDirty(slider);
    updateMatchingLines();
}

void SliderData::setUndertoneLimit(Slider& slider, float hz)
{
    slider.setNumUndertonesFromFrequency(std::max(hz, 1.0f));
    rebuildKeepingDirty(slider);
    updateMatchingLines();
}

void SliderData::clearOvertones(Slider& slider)
{
    slider.clearOvertones();
    rebuildKeepingDirty(slider);
    updateMatchingLines();
}

void SliderData::clearUndertones(Slider& slider)
{
    slider.clearUndertones();
    rebuildKeepingDirty(slider);
    updateMatchingLines();
}

void SliderData::moveSlider(const SliderHit& hit, bool snap, const DeviceContext& axis, float position)
{
    Slider* moved = hit.slider;
    if (!moved)
        return;
    updateSelectedSliders();
    if (moved->selected && selectedSliders.size() >= 2) {
        const double shift = (double(position) - (moved->left + moved->right) / 2.0) * transform.width;
        for (int index : selectedSliders) {
            Slider& slider = sliders[std::size_t(index)];
            slider.begin = float(slider.begin + shift);
            slider.end = float(slider.end + shift);
            slider.timesToPositions(transform);
        }
        return;
    }
    moved->moveCentreTo(position);
    if (snap)
        snapSliderToEdges(*moved, axis);
    moved->positionsToTimes(transform);
}

float SliderData::dragEdges(bool snap, const DeviceContext& axis, float position)
{
    if (snap)
        position = snapEdge(axis, position);
    for (int i = std::max(0, firstVisible); i < visibleLimit(); ++i) {
        Slider& slider = sliders[std::size_t(i)];
        if (slider.edgeDrag == Slider::leftEdgeDrag || slider.edgeDrag == Slider::rightEdgeDrag)
            slider.dragEdge(transform, position);
    }
    return position;
}

void SliderData::pinLabelFormat(Slider* slider)
{
    if (slider)
        slider->pinLabelFormat(labelFlags());
}

void SliderData::clearEdgeStates()
{
    for (Slider& slider : sliders) {
        slider.edgeDrag = 0;
        slider.interactionFlags &= ~(1u << 5);
    }
}

void SliderData::setInteractionBit3(Slider& slider, bool on)
{
    slider.interactionFlags = on ? slider.interactionFlags | (1u << 3) : slider.interactionFlags & ~(1u << 3);
}

void SliderData::setInteractionBit4(Slider& slider, bool on)
{
    slider.interactionFlags = on ? slider.interactionFlags | (1u << 4) : slider.interactionFlags & ~(1u << 4);
}

void SliderData::setDragPreview(const Slider* slider, int handle)
{
    hoveredIndex = indexOf(slider);
    hoveredHandle = handle;
}
