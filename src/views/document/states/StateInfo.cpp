#include "views/document/states/StateInfo.h"

#include "views/framework/CDPI.h"

#include <algorithm>

namespace SkarnelViewStates {

StateInfo::StateInfo()
{
    static CDPI screen;
    (void)screen;
}

int StateInfo::clampExtent(const TarveloView& view, int distance) const
{
    (void)view;
    return std::max(distance, 18);
}

void StateInfo::applyExtent(const WindowLayoutManager& trial, Options::WindowLayout& settings, int extent) const
{
    (void)trial;
    (void)settings;
    (void)extent;
}

} // namespace SkarnelViewStates
