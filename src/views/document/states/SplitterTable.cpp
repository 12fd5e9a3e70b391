// The splitter descriptions of the document view. Proportional splitters keep their pane between
// 10 % and 90 % of the extent they divide; the voice-range chart's splitters write its staff
// width and stave distance in logical pixels.
#include "views/document/states/SplitterTable.h"

#include "Engine/settings/WindowLayout.h"
#include "views/document/PaneLayouter.h"
#include "views/document/TarveloView.h"
#include "views/document/states/StateInfo.h"
#include "views/framework/CDPI.h"
#include "views/framework/WindowLayoutManager.h"

#include <algorithm>
#include <cmath>

namespace SkarnelViewStates {
namespace {

constexpr int gap = StateInfo::halfGap;

int W(const WindowLayoutManager& m, int item)
{
    return PaneLayouter::widthOf(m.item(item).rect);
}

int H(const WindowLayoutManager& m, int item)
{
    return PaneLayouter::heightOf(m.item(item).rect);
}

// The height of the whole laid-out area.
int A(const WindowLayoutManager& m)
{
    return std::max(0, m.client().bottom() - m.client().top());
}

double clampShare(double r)
{
    return std::clamp(r, 0.1, 0.9);
}

int proportional(int distance, int extent)
{
    const double r = extent > 0 ? static_cast<double>(distance) / extent : 0.0;
    return static_cast<int>(clampShare(r) * extent);
}

double pixelRatio()
{
    const double r = CDPI::devicePixelRatio();
    return r > 0.0 ? r : 1.0;
}

// A share measured from the far edge: 1 - (extent + gap) / total, 1 without room.
double farShare(int extent, int total)
{
    return total > 0 ? 1.0 - static_cast<double>(extent + gap) / total : 1.0;
}

class ResizeTimeRulerHeightInfo final : public StateInfo
{
public:
    int clampExtent(const TarveloView& view, int distance) const override
    {
        return proportional(distance, A(view.layout()));
    }
    void applyExtent(const WindowLayoutManager& trial, Options::WindowLayout& s, int extent) const override
    {
        const int a = A(trial);
        s.timeRulerHeight2 = a > 0 ? static_cast<double>(extent + gap) / a : 0.0;
    }
};

// The waveform lane's height as a share of the item it divides (31 beside a vertical analyzer,
// 32 when spectrogram and spectrum are stacked).
class ResizeWaveViewHeightInfo final : public StateInfo
{
public:
    explicit ResizeWaveViewHeightInfo(int item) : m_item(item) {}
    int clampExtent(const TarveloView& view, int distance) const override
    {
        return proportional(distance, H(view.layout(), m_item));
    }
    void applyExtent(const WindowLayoutManager& trial, Options::WindowLayout& s, int extent) const override
    {
        const int h = H(trial, m_item);
        s.waveViewHeight2 = h > 0 ? static_cast<double>(extent + gap) / h : 0.0;
    }

private:
    int m_item;
};

class ResizeAmbitusViewWidthInfo final : public StateInfo
{
public:
    void applyExtent(const WindowLayoutManager&, Options::WindowLayout& s, int extent) const override
    {
        s.maxStaffWidth = std::clamp(static_cast<int>(extent / pixelRatio()), 5, Options::WindowLayout::maxStaffWidthLimit);
    }
};

class ResizeAmbitusViewHeightInfo final : public StateInfo
{
public:
    // The chart's height moves in whole staves of 50 pixels.
    static int staves(int distance) { return static_cast<int>(distance / 50.0 + 0.5); }
    int clampExtent(const TarveloView&, int distance) const override { return 50 * staves(distance); }
    void applyExtent(const WindowLayoutManager&, Options::WindowLayout& s, int extent) const override
    {
        s.staveDistance = std::clamp(static_cast<int>(staves(extent) / pixelRatio()), 1, 12);
    }
};

class ResizeSecondarySpectrumWidthInfo final : public StateInfo
{
public:
    int clampExtent(const TarveloView& view, int distance) const override
    {
        return proportional(distance, W(view.layout(), 13));
    }
    void applyExtent(const WindowLayoutManager& trial, Options::WindowLayout& s, int extent) const override
    {
        s.secondarySpectrumWidth = farShare(extent, W(trial, 13));
    }
};

// With the frequency along x the spectrum's share is of the analyzer row without the voice-range
// chart, the keyboard and the frequency scale in front of it.
class ResizeSecondarySpectrumWidthHorzInfo final : public StateInfo
{
public:
    static int front(const WindowLayoutManager& m) { return W(m, 5) + W(m, 4) + W(m, 0); }
    int clampExtent(const TarveloView& view, int distance) const override
    {
        const WindowLayoutManager& m = view.layout();
        const int c = front(m);
        const int room = W(m, 31) - c;
        const double r = room > 0 ? static_cast<double>(distance - c) / room : 0.0;
        return c + static_cast<int>(std::round(clampShare(r) * room));
    }
    void applyExtent(const WindowLayoutManager& trial, Options::WindowLayout& s, int extent) const override
    {
        const int c = front(trial);
        const int room = W(trial, 31) - c;
        s.secondarySpectrumWidth = room > 0 ? static_cast<double>(extent - c - gap) / room : 0.0;
    }
};

class ResizeSecondarySpectrumHeightInfo final : public StateInfo
{
public:
    int clampExtent(const TarveloView& view, int distance) const override
    {
        return proportional(distance, H(view.layout(), 13));
    }
    void applyExtent(const WindowLayoutManager& trial, Options::WindowLayout& s, int extent) const override
    {
        s.secondarySpectrumWidth = farShare(extent, H(trial, 13));
    }
};

class ResizeSecondarySpectrumHeightHorzStackedInfo final : public StateInfo
{
public:
    int clampExtent(const TarveloView& view, int distance) const override
    {
        return proportional(distance, H(view.layout(), 31));
    }
    void applyExtent(const WindowLayoutManager& trial, Options::WindowLayout& s, int extent) const override
    {
        const int h = H(trial, 31);
        s.secondarySpectrumWidth = h > 0 ? static_cast<double>(extent - gap) / h : 0.0;
    }
};

// The video panel: without room in item 14 the settings keep their value (a share of nothing
// would be infinite).
class ResizeAuxPanelWidthInfo final : public StateInfo
{
public:
    int clampExtent(const TarveloView& view, int distance) const override
    {
        return proportional(distance, W(view.layout(), 14));
    }
    void applyExtent(const WindowLayoutManager& trial, Options::WindowLayout& s, int extent) const override
    {
        const int w = W(trial, 14);
        if (w > 0)
            s.videoViewWidth = farShare(extent, w);
    }
};

class ResizeVideoHeightInfo final : public StateInfo
{
public:
    int clampExtent(const TarveloView& view, int distance) const override
    {
        return proportional(distance, H(view.layout(), 14));
    }
    void applyExtent(const WindowLayoutManager& trial, Options::WindowLayout& s, int extent) const override
    {
        const int h = H(trial, 14);
        if (h > 0)
            s.videoViewHeight = static_cast<double>(extent - gap) / h;
    }
};

template <typename T, typename... Args>
const StateInfo* instanceOf(Args... args)
{
    static const T* info = new T(args...); // lives until the process ends
    return info;
}

} // namespace

bool SplitterTable::lookup(int splitterId, bool timeRulerOnTop, Entry* out)
{
    Entry e;
    switch (splitterId) {
    case 4:
        e = {1, true, 4, instanceOf<ResizeAmbitusViewHeightInfo>()};
        break;
    case 5:
        e = {1, false, 5, instanceOf<ResizeAmbitusViewWidthInfo>()};
        break;
    case 6: {
        static const StateInfo* info = new ResizeWaveViewHeightInfo(31);
        e = {21, false, 4, info};
        break;
    }
    case 7: {
        static const StateInfo* info = new ResizeWaveViewHeightInfo(32);
        e = {21, false, 4, info};
        break;
    }
    case 8:
        e = {18, !timeRulerOnTop, 4, instanceOf<ResizeTimeRulerHeightInfo>()};
        break;
    case 9:
        e = {13, true, 5, instanceOf<ResizeSecondarySpectrumWidthInfo>()};
        break;
    case 10:
        e = {39, false, 5, instanceOf<ResizeSecondarySpectrumWidthHorzInfo>()};
        break;
    case 11:
        e = {13, false, 4, instanceOf<ResizeSecondarySpectrumHeightInfo>()};
        break;
    case 12:
        e = {39, false, 4, instanceOf<ResizeSecondarySpectrumHeightHorzStackedInfo>()};
        break;
    case 13:
        e = {20, true, 5, instanceOf<ResizeAuxPanelWidthInfo>()};
        break;
    case 14:
        e = {19, false, 4, instanceOf<ResizeVideoHeightInfo>()};
        break;
    case 15:
        e = {95, false, 4, instanceOf<ResizeVideoHeightInfo>()};
        break;
    case 16:
        e = {97, true, 5, instanceOf<ResizeAuxPanelWidthInfo>()};
        break;
    default:
        return false;
    }
    if (out != nullptr)
        *out = e;
    return true;
}

} // namespace SkarnelViewStates
