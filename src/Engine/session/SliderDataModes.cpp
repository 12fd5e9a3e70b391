// SliderData: switching between screen mode and timeline mode.
#include "Engine/session/SliderData.h"

#include <algorithm>

void SliderData::setTemporal(bool on)
{
    if (temporal == on)
        return;
    temporal = on;
    if (on) {
        if (parkedSliders.empty()) {
            // The visible screen sliders become notes at the times they covered on screen.
            const double span = visibleEnd - visibleBegin;
            const double middle = (visibleBegin + visibleEnd) / 2.0;
            for (int i = std::max(0, firstVisible); i < visibleLimit(); ++i) {
                Slider note = sliders[std::size_t(i)];
                note.begin = float((note.left - 0.5) * span + middle);
                note.end = float((note.right - 0.5) * span + middle);
                parkedSliders.push_back(note);
            }
        }
        std::swap(sliders, parkedSliders);
        computeLayout(visibleBegin, visibleEnd, nullptr, false);
    } else {
        std::swap(sliders, parkedSliders);
        const auto beginsAtOrAfter = [&](double time) {
            return int(std::find_if(parkedSliders.begin(), parkedSliders.end(),
                                    [&](const Slider& note) { return note.begin >= time; })
                       - parkedSliders.begin());
        };
        copiedFirst = beginsAtOrAfter(visibleBegin);
        copiedEnd = std::max(copiedFirst, beginsAtOrAfter(visibleEnd));
        const int count = copiedEnd - copiedFirst;
        maxSliders = count;
        firstVisible = 0;
        endVisible = count;
        sliders.assign(parkedSliders.begin() + copiedFirst, parkedSliders.begin() + copiedEnd);
        maxSliders = std::max(maxSliders, defaultMaxSliders);
        updateMatchingLines();
    }
    numSliders = int(sliders.size());
    layoutDirty = 1;
    markSlidersDirty();
}
