#include "views/document/PaneLayouter.h"

#include "Engine/settings/NoteMath.h"
#include "Engine/settings/WindowLayout.h"
#include "views/document/PaneLayoutMetrics.h"
#include "views/framework/WindowLayoutManager.h"

#include <algorithm>
#include <cmath>

namespace PaneLayouterDetail {

// A size that always reaches the far edge of its part.
constexpr int full = 1 << 28;
constexpr int none = -1;

// A share read from the settings file is used only when it is a number inside its range.
double checkedShare(double value, double low, double high, double fallback)
{
    return std::isfinite(value) && value >= low && value <= high ? value : fallback;
}

} // namespace PaneLayouterDetail

using PaneLayouterDetail::full;
using PaneLayouterDetail::none;

PaneLayouter::PaneLayouter(const PaneLayoutInputs& inputs, Options::WindowLayout& options)
    : m_in(inputs), m_options(options)
{
    const double s = inputs.scale;
    m_unit = NoteMath::roundToInt(5.0 * s);
    m_gap = NoteMath::roundToInt(m_unit * 0.618);
    m_keyboard = static_cast<int>(70.0 * s);
    refreshLayoutMetrics(s);
}

void PaneLayouter::checkPaneShares(Options::WindowLayout& options)
{
    using PaneLayouterDetail::checkedShare;
    const Options::WindowLayout defaults;
    // Past 0.9 the waveform lane or the time ruler would leave the analyzer too little room to
    // be laid out at all.
    options.waveViewHeight2 = checkedShare(options.waveViewHeight2, 0.0, 0.9, defaults.waveViewHeight2);
    options.timeRulerHeight2 = checkedShare(options.timeRulerHeight2, 0.0, 0.9, defaults.timeRulerHeight2);
    options.secondarySpectrumWidth =
        checkedShare(options.secondarySpectrumWidth, 0.05, 0.95, defaults.secondarySpectrumWidth);
    options.clampPaneHeights();
}

std::pair<int, int> PaneLayouter::refreshLayoutMetrics(double s)
{
    PaneLayoutMetrics& m = PaneLayoutMetrics::shared();
    m.keyboardWidth = static_cast<int>(70.0 * s);
    m.constantTwo = 2;
    m.scaleFactor = static_cast<int>(s);
    m.timeScaleOffset = static_cast<int>(12.0 * s);
    m.timeScaleSecond = static_cast<int>(2.0 * s);
    m.rulerTimeScaleOffset = m.timeScaleOffset;
    m.rulerTimeScaleSecond = m.timeScaleSecond;
    return {m.timeScaleSecond, m.timeScaleOffset};
}

void PaneLayouter::setFlag(int bit, bool on)
{
    if (on)
        m_flags |= 1u << bit;
    else
        m_flags &= ~(1u << bit);
}

void PaneLayouter::split(int node, char dir, int size, int splitter, int parent, bool second, int first, int other,
                         int handle)
{
    m_manager->splitOff(node, dir == 'X', size, splitter, parent, second, first, other, handle);
}

void PaneLayouter::splitP(int node, char dir, double fraction, int splitter, int parent, bool second, int first,
                          int other, int handle)
{
    m_manager->splitOffProportional(node, dir == 'X', fraction, splitter, parent, second, first, other, handle);
}

QRect PaneLayouter::part(int node, bool second) const
{
    QRect a, b;
    if (!m_manager->getWindowRects(node, &a, &b))
        return QRect();
    return second ? b : a;
}

QRect PaneLayouter::itemRect(int id) const
{
    return m_manager->item(id).rect;
}

void PaneLayouter::orient(int id, bool vertical)
{
    WindowLayoutManager::Item& item = m_manager->item(id);
    item.orientationGiven = true;
    item.vertical = vertical;
}

std::uint32_t PaneLayouter::run(WindowLayoutManager& manager)
{
    m_manager = &manager;
    m_flags = m_in.flags;
    m_channels = std::clamp(m_in.channels, 1, 4);
    const int mode = m_in.displayMode;
    m_spectrumOnly = mode == 1;
    const bool hasTimeAxis = mode != 1;
    const bool hasSpectrum = mode == 1 || mode == 3;
    m_secondary = mode == 3;
    m_sideScales = m_secondary || m_spectrumOnly;

    // 1. The flags as this mode can show them.
    if (!hasTimeAxis)
        setFlag(2, false);
    setFlag(19, flag(7));
    if (!hasSpectrum)
        setFlag(5, flag(2));

    // 2. Saved shares are checked before they place anything.
    checkPaneShares(m_options);

    m_rulerAmplitude = flag(15) ? m_in.rulerAmplitudeWidth : 0;
    m_frequencyWidth = 0;
    if (flag(6)) {
        m_frequencyWidth = m_in.frequencyScaleWidth;
        if (flag(19))
            m_frequencyWidth = std::max(m_frequencyWidth, m_in.waveAmplitudeWidth);
    }
    m_keyboardShown = m_spectrumOnly ? flag(21) : flag(0);
    m_staffShown = m_spectrumOnly ? flag(22) : flag(1);

    // 3. to 6.
    QRect area = m_in.area.normalized();
    manager.reset(area, 93);
    timeRulerArea();
    timeRulerChannels();
    const bool onTop = m_in.timeRulerOnTop;
    splitP(6, 'X', 1.0, none, 18, onTop, 31, none, 0);

    // 7. The pass for the two orientations.
    const bool spectrogramVertical = m_options.spectrogramFrequencyVertical;
    const bool spectrumVertical = m_options.spectrumFrequencyVertical;
    if (m_spectrumOnly) {
        if (spectrumVertical)
            verticalPass(6, true, false, 0);
        else
            horizontalPass();
    } else if (!spectrogramVertical) {
        horizontalPass();
    } else if (m_secondary && !spectrumVertical) {
        stackedPass();
    } else {
        verticalPass(6, false, spectrumVertical && m_secondary, 0);
    }
    finishingPass();
    return m_flags;
}

void PaneLayouter::timeRulerArea()
{
    const bool shown = flag(3);
    const double share = m_options.timeRulerHeight2;
    if (!m_in.timeRulerOnTop) {
        splitP(18, 'Y', shown ? -share : 1.0, none, none, false, 14, none, 0);
        split(26, 'Y', m_unit, 8, 18, true, 24, 45, 1);
    } else {
        splitP(18, 'Y', shown ? share : 0.0, none, none, false, none, 14, 0);
        split(26, 'Y', -m_unit, 8, 18, false, 45, 24, 2);
    }
}

void PaneLayouter::channelBands(int parent, int width, const int* leftItems, const int* rightItems, int nodeBase)
{
    // Band c gets H / n pixels, one more for each of the first H mod n bands; the last band takes
    // what is left.
    const int height = heightOf(part(parent, false));
    const int n = m_channels;
    int from = parent;
    bool fromSecond = false;
    for (int c = 0; c < n; ++c) {
        int bandParent = from;
        bool bandSecond = fromSecond;
        if (c < n - 1) {
            const int h = height / n + (c < height % n ? 1 : 0);
            split(nodeBase + c, 'Y', h, none, from, fromSecond, none, none, 0);
            bandParent = nodeBase + c;
            bandSecond = false;
            from = nodeBase + c;
            fromSecond = true;
        }
        split(nodeBase + 10 + c, 'X', width, none, bandParent, bandSecond, leftItems[c], rightItems[c], 0);
        WindowLayoutManager::Item& scale = m_manager->item(leftItems[c]);
        scale.axisLength = heightOf(itemRect(rightItems[c]));
        scale.orientationGiven = true;
        scale.vertical = false;
    }
}

void PaneLayouter::timeRulerChannels()
{
    const bool rulerSecond = !m_in.timeRulerOnTop;
    const int tm = m_in.timeScaleHeight;
    const bool canShrink = flag(20) && tm >= 1 && 3 * tm <= heightOf(itemRect(45));
    split(36, 'Y', 0, none, 26, rulerSecond, none, none, 0);
    if (m_channels == 1) {
        split(22, 'X', m_rulerAmplitude, none, 36, true, 23, none, 0);
        split(32, 'Y', canShrink ? -tm : full, none, 22, true, 6, 34, 0);
        WindowLayoutManager::Item& scale = m_manager->item(23);
        scale.orientationGiven = true;
        scale.vertical = false;
        return;
    }
    split(32, 'Y', canShrink ? -tm : full, none, 36, true, none, none, 0);
    static const int amplitudes[4] = {23, 60, 61, 62};
    static const int rulers[4] = {6, 57, 58, 59};
    channelBands(32, m_rulerAmplitude, amplitudes, rulers, 100);
    if (canShrink)
        split(22, 'X', m_rulerAmplitude, none, 32, true, none, 34, 0);
}

void PaneLayouter::waveformLane(int parent, int amplitudeWidth)
{
    if (!flag(7))
        return;
    const bool hasTimeScale = flag(4);
    const int tm = m_in.timeScaleHeight;
    const int extra = std::max(0, heightOf(part(parent, true)) - (hasTimeScale ? tm : 0));
    split(47, 'Y', (hasTimeScale ? tm : 0) + extra, none, parent, true, none, none, 0);
    split(45, 'Y', 0, none, 47, false, 47, none, 0);
    if (m_channels == 1) {
        split(46, 'X', amplitudeWidth, none, 45, true, 48, none, 0);
        split(48, 'Y', hasTimeScale ? -tm : full, none, 46, true, 52, 56, 0);
        WindowLayoutManager::Item& scale = m_manager->item(48);
        scale.axisLength = heightOf(itemRect(52));
        scale.orientationGiven = true;
        scale.vertical = false;
        return;
    }
    split(48, 'Y', hasTimeScale ? -tm : full, none, 45, true, none, none, 0);
    static const int amplitudes[4] = {48, 49, 50, 51};
    static const int waves[4] = {52, 53, 54, 55};
    channelBands(48, amplitudeWidth, amplitudes, waves, 140);
    if (hasTimeScale)
        split(46, 'X', amplitudeWidth, none, 48, true, none, 56, 0);
}

void PaneLayouter::setHandleUnion(int splitterId, int itemId, int growY)
{
    QRect united;
    bool any = false;
    for (int i = 1; i < m_manager->entryCount(); ++i) {
        const WindowLayoutManager::SplitEntry& e = m_manager->entry(i);
        if (e.splitterKey != splitterId || (e.kind != 1 && e.kind != 2))
            continue;
        const QRect handle = e.kind == 1 ? e.rectA : e.rectB;
        if (isEmptyItem(handle))
            continue;
        united = any ? united.united(handle) : handle;
        any = true;
    }
    WindowLayoutManager::Item& item = m_manager->item(itemId);
    if (!any) {
        item.rect = QRect();
        return;
    }
    united.setTop(united.top() - growY);
    united.setBottom(united.bottom() + growY);
    const QRect& area = m_manager->client();
    united.setLeft(std::max(united.left(), area.left()));
    united.setTop(std::max(united.top(), area.top()));
    united.setRight(std::min(united.right(), area.right()));
    united.setBottom(std::min(united.bottom(), area.bottom()));
    item.rect = united;
}

void PaneLayouter::verticalPass(int parent, bool spectrumOnly, bool beside, int splitterOffset)
{
    orient(0, false);
    for (int id : {8, 7, 56, 34})
        orient(id, true);
    const bool sideScales = spectrumOnly || beside;
    const int intensityItem = sideScales && flag(5) ? 8 : none;
    const int hw = sideScales ? m_in.harmonicWidth : 0;
    const int tsRow = ((flag(5) && sideScales) || flag(2)) ? m_in.timeScaleHeight : 0;
    const int staff = m_staffShown ? m_in.staffWidth[0] : 0;
    const int keyboard = m_keyboardShown ? m_keyboard : 0;

    splitP(21, 'Y', flag(7) ? m_options.waveViewHeight2 : 0.0, none, parent, false, none, none, 0);
    split(30, 'Y', -m_unit, 6 + splitterOffset, 21, false, none, 33, 2);
    split(3, 'Y', tsRow ? -tsRow : full, none, 21, true, none, none, 0);
    split(28, 'Y', 0, none, 3, false, none, none, 0);
    split(1, 'X', staff, 5, 28, true, 5, none, 0);
    split(11, 'X', keyboard, none, 1, true, 4, none, 0);
    split(8, 'X', m_frequencyWidth, none, 11, true, 0, none, 0);
    split(86, 'X', full, none, 8, true, none, none, 0);
    split(91, 'X', hw ? -hw : full, none, 86, false, 13, 28, 0);
    int reserved = 0;
    if (!beside) {
        splitP(13, 'X', 1.0, none, 91, false, 2, none, 0);
    } else {
        splitP(13, 'X', m_options.secondarySpectrumWidth, none, 91, false, 2, none, 0);
        split(14, 'X', m_unit, 9, 13, true, 27, 3, 1);
        reserved = widthOf(itemRect(3)) + hw + m_unit;
    }

    // The waveform lane above the analyzer: its amplitude scale lines up with the frequency scale.
    split(12, 'X', reserved ? -reserved : full, none, 30, false, none, none, 0);
    split(10, 'X', keyboard + staff, none, 12, false, 9, none, 0);
    waveformLane(10, m_frequencyWidth);
    split(77, 'X', flag(7) ? m_gap : 0, none, 12, true, 79, none, 0);
    split(71, 'Y', full, none, 77, true, 10, none, 0);

    // The bottom row: the time scale, or the intensity scale beside a spectrum.
    split(87, 'X', hw ? -hw : full, none, 3, true, none, 91, 0);
    if (!beside) {
        split(9, 'X', intensityItem != none ? 0 : full, none, 87, false, 7, none, 0);
        split(35, 'X', 0, 9, 9, true, 36, intensityItem, 1);
    } else {
        split(9, 'X', -(widthOf(itemRect(3)) + m_unit), none, 87, false, 7, none, 0);
        split(35, 'X', m_unit, 9, 9, true, 36, intensityItem, 1);
        setHandleUnion(9, 37, static_cast<int>(m_in.scale));
    }
    if (beside)
        m_manager->item(3).partner = 28;
    else if (spectrumOnly)
        m_manager->item(2).partner = 28;
}

void PaneLayouter::horizontalPass()
{
    int iw = 0;
    if (flag(2) || flag(5)) {
        setFlag(2, true);
        setFlag(5, true);
        iw = flag(19) ? std::max(0, m_in.waveAmplitudeWidth) : 0;
        iw = std::max(iw, m_in.timeScaleWidth);
        iw = std::max(iw, m_in.intensityScaleWidth);
    }
    const int hh = m_sideScales ? m_in.harmonicHeight : 0;
    const int staff = m_staffShown ? m_in.staffWidth[0] : 0;

    splitP(21, 'Y', flag(7) ? m_options.waveViewHeight2 : 0.0, none, 6, false, none, none, 0);
    split(30, 'Y', -m_unit, 6, 21, false, none, 33, 2);
    split(10, 'X', 0, none, 30, false, none, none, 0);
    waveformLane(10, iw);

    split(92, 'Y', hh, none, 21, true, none, none, 0);
    split(93, 'X', iw, none, 92, false, 30, 29, 0);
    split(3, 'X', iw, none, 92, true, none, none, 0);
    split(1, 'Y', m_staffShown ? -staff : full, 4, 3, true, none, 5, 0);
    split(11, 'Y', m_keyboardShown ? -m_keyboard : full, none, 1, false, none, 4, 0);
    split(8, 'Y', flag(6) ? -m_in.frequencyScaleHeight[0] : full, none, 11, false, 13, 0, 0);
    splitP(13, 'Y', m_secondary ? -m_options.secondarySpectrumWidth : 0.0, none, 8, false, none, 2, 0);
    split(39, 'Y', -m_unit, 11, 13, false, 3, 27, 2);

    // The left column: the intensity scale beside the secondary, the time scale beside the
    // primary.
    if (!m_secondary) {
        split(27, 'Y', full, none, 3, false, none, m_sideScales ? 7 : none, 0);
        split(29, 'Y', m_sideScales ? -m_unit : full, 11, 27, false, m_sideScales ? 8 : 7, 35, 2);
    } else {
        split(27, 'Y', flag(5) ? heightOf(itemRect(3)) + m_unit : full, none, 3, false, none, 7, 0);
        split(29, 'Y', -m_unit, 11, 27, false, 8, 35, 2);
    }
    orient(7, false);
    m_manager->item(7).axisLength = heightOf(itemRect(2));
    orient(0, true);
    orient(8, false);
    if (m_secondary) {
        setHandleUnion(11, 37, 0);
        m_manager->item(3).partner = 29;
    } else {
        m_manager->item(2).partner = 29;
    }
}

void PaneLayouter::stackedPass()
{
    const bool below = m_options.horzSpectrumStacked;
    const int left = (m_keyboardShown ? m_keyboard : 0) + (m_staffShown ? m_in.staffWidth[0] : 0) + m_frequencyWidth;
    const double frac = (widthOf(itemRect(31)) - left) * m_options.secondarySpectrumWidth;
    if (below) {
        splitP(38, 'Y', m_options.secondarySpectrumWidth, none, 6, false, 32, none, 0);
        split(39, 'Y', m_unit, 12, 38, true, 37, none, 1);
    } else {
        split(38, 'X', left + NoteMath::roundToInt(frac), none, 6, false, none, none, 0);
        split(39, 'X', m_unit, 10, 38, true, 37, none, 1);
    }
    verticalPass(38, false, false, below ? 1 : 0);
    orient(8, false);
    orient(1, true);

    const int hhFull = m_in.harmonicHeight;
    split(88, 'X', full, none, 39, true, none, below ? none : 89, 0);
    const int hh = 4 * hhFull <= heightOf(part(88, false)) ? hhFull : 0;
    const int iw2 = flag(5) ? m_in.intensityScaleWidth : 0;
    split(92, 'Y', hh, none, 88, false, none, none, 0);
    split(93, 'X', iw2, none, 92, false, 30, 29, 0);
    split(40, 'X', iw2, none, 92, true, 8, none, 0);
    split(42, 'Y', flag(22) ? -m_in.staffWidth[1] : full, none, 40, true, none, 42, 0);
    split(43, 'Y', flag(21) ? -m_keyboard : full, none, 42, false, none, 41, 0);
    split(41, 'Y', flag(6) ? -m_in.frequencyScaleHeight[1] : full, none, 43, false, 3, 1, 0);
    m_manager->item(3).partner = 29;
}

void PaneLayouter::finishingPass()
{
    const QRect& area = m_manager->client();
    const QRect primary = itemRect(2);
    const int offset = primary.left() - area.left();
    WindowLayoutManager::Item& time = m_manager->item(7);
    time.axisOffset = offset;
    time.axisLength = std::max(0, heightOf(primary));
    WindowLayoutManager::Item& intensity = m_manager->item(8);
    intensity.axisOffset = m_secondary ? 0 : offset;
    intensity.axisLength = m_secondary ? heightOf(itemRect(3)) : heightOf(primary);
    WindowLayoutManager::Item& rulerTime = m_manager->item(34);
    rulerTime.axisOffset = static_cast<int>(12.0 * m_in.scale);
    rulerTime.secondValue = static_cast<int>(2.0 * m_in.scale);
    m_manager->item(17).axisOffset = primary.left();
    m_manager->item(23).axisLength = heightOf(itemRect(6));
}
