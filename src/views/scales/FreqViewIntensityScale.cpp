#include "views/scales/FreqViewIntensityScale.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/StatusbarInfo.h"
#include "views/framework/GuiControllerQt.h"

namespace FreqViewIntensityScaleDetail {

constexpr int waitIndex = 0;
constexpr int helpKind = 11;
constexpr int pinchKind = 3;
constexpr unsigned levelGone = 2;
constexpr unsigned levelPixel = 8;
constexpr unsigned levelValue = 16;

Options::SkarnelOptions& options()
{
    return Options::SkarnelOptions::getInstance();
}

bool normalized()
{
    return options().analyzerDisplayType->getNormalizeSpectrum();
}

AppEngine* engineOf(const FreqViewIntensityScale* scale)
{
    FileSession* session = scale->getFileSession();
    AppEngine* engine = session != nullptr ? session->getAppEngine() : nullptr;
    return engine != nullptr && engine->hasImplementation() ? engine : nullptr;
}

/// The views refresh after a level change.
void refreshViews(const FreqViewIntensityScale* scale)
{
    if (AppEngine* engine = engineOf(scale))
        engine->requestUpdate(1, false);
}

/// One wheel step on the scale's level axis: the engine zooms the spectrum's level range around
/// the level under the pointer, accumulated over the gesture.
void wheelStep(FreqViewIntensityScale* scale, bool normalizedRange, int delta, int coordinate)
{
    AppEngine* engine = engineOf(scale);
    if (engine == nullptr)
        return;
    const int c = scale->levelCoordinate(coordinate);
    const double extent = scale->isHorizontal() ? scale->geometry().width() : scale->verticalExtent();
    engine->zoomIntensityScale(normalizedRange, scale->valueAtPixel(c), c, delta, extent);
}

} // namespace FreqViewIntensityScaleDetail


class FreqViewIntensityScale::RegularSpectrumType : public SubType
{
public:
    using SubType::SubType;
    bool matchesSettings() const override { return !FreqViewIntensityScaleDetail::normalized(); }
    double topValue() const override { return FreqViewIntensityScaleDetail::options().analyzerData.colorMapTop; }
    double draggedValue(double s, double distance) const override { return s + distance; }
    bool storeValue(double value) override
    {
        Options::AnalyzerData& a = FreqViewIntensityScaleDetail::options().analyzerData;
        const double before = a.colorMapTop;
        a.setColorMapTop(value);
        if (a.colorMapTop == before)
            return false;
        FreqViewIntensityScaleDetail::options().notifyOutputZoomChanged();
        return true;
    }
    void wheelZoom(int delta, int coordinate) override
    {
        FreqViewIntensityScaleDetail::wheelStep(scale, false, delta, coordinate);
    }
    void updateRange() override
    {
        const Options::AnalyzerData& a = FreqViewIntensityScaleDetail::options().analyzerData;
        scale->rangeLow = a.colorMapTop - a.colorMapRange;
        scale->rangeHigh = a.colorMapTop;
    }
};

class FreqViewIntensityScale::NormalizedSpectrumType : public SubType
{
public:
    using SubType::SubType;
    bool matchesSettings() const override { return FreqViewIntensityScaleDetail::normalized(); }
    double topValue() const override { return FreqViewIntensityScaleDetail::options().analyzerData.normalizedSpectrumRange; }
    double draggedValue(double s, double distance) const override { return s - distance; }
    bool storeValue(double value) override
    {
        Options::AnalyzerData& a = FreqViewIntensityScaleDetail::options().analyzerData;
        const double before = a.normalizedSpectrumRange;
        a.setNormalizedSpectrumRange(value);
        if (a.normalizedSpectrumRange == before)
            return false;
        FreqViewIntensityScaleDetail::options().notifyNormalizedZoomChanged();
        return true;
    }
    void wheelZoom(int delta, int coordinate) override
    {
        FreqViewIntensityScaleDetail::wheelStep(scale, true, delta, coordinate);
    }
    void updateRange() override
    {
        scale->rangeLow = -FreqViewIntensityScaleDetail::options().analyzerData.normalizedSpectrumRange;
        scale->rangeHigh = 0.0;
    }
};

FreqViewIntensityScale::FreqViewIntensityScale(FileSession* session, MultiRhiWindow* parent, int paneId)
    : ScaleWindow(session, nullptr, nullptr, FreqViewIntensityScaleDetail::waitIndex, parent, paneId)
{
    scalePainter.axisKind = ScaleAxisKind::Intensity;
    scalePainter.timeLabels = false;
    valuesDownward = false;
    refreshSubType();
}

FreqViewIntensityScale::~FreqViewIntensityScale() = default;

void FreqViewIntensityScale::refreshSubType()
{
    if (!subType || !subType->matchesSettings()) {
        if (FreqViewIntensityScaleDetail::normalized())
            subType = std::make_unique<NormalizedSpectrumType>(this);
        else
            subType = std::make_unique<RegularSpectrumType>(this);
    }
    subType->updateRange();
    setBitmapValid(false);
}

void FreqViewIntensityScale::onResize(int width, int height)
{
    ScaleWindow::onResize(width, height);
    refreshSubType();
}

int FreqViewIntensityScale::levelCoordinate(int coordinate) const
{
    return horizontal ? coordinate : verticalExtent() - coordinate;
}

double FreqViewIntensityScale::pixelToValue(QPoint point)
{
    hoverLevel = valueAtPixel(levelCoordinate(horizontal ? point.x() : point.y()));
    return hoverLevel;
}

void FreqViewIntensityScale::fillStatusbarInfo(StatusbarInfo* info)
{
    info->setLevelDb(hoverLevel);
}

void FreqViewIntensityScale::dragTo(Qt::KeyboardModifiers modifiers, int coordinate, double startValue)
{
    (void)modifiers;
    const QPoint a = controller()->anchor();
    const double distance = (horizontal ? a.x() - coordinate : coordinate - a.y()) * valueMap.valuesPerPixel;
    if (subType->storeValue(subType->draggedValue(startValue, distance)))
        FreqViewIntensityScaleDetail::refreshViews(this);
}

void FreqViewIntensityScale::autoScrollBy(int pixels)
{
    int e = NoteMath::roundToInt(pixels * valueMap.valuesPerPixel);
    if (!horizontal)
        e = -e;
    if (subType->storeValue(subType->draggedValue(subType->topValue(), e)))
        FreqViewIntensityScaleDetail::refreshViews(this);
}

void FreqViewIntensityScale::wheelZoom(Qt::KeyboardModifiers modifiers, int delta, int coordinate)
{
    (void)modifiers;
    subType->wheelZoom(delta, coordinate);
    FreqViewIntensityScaleDetail::refreshViews(this);
}

void FreqViewIntensityScale::scrollByPixels(double dx, double dy)
{
    const double n = horizontal ? -dx : dy;
    if (subType->storeValue(subType->draggedValue(subType->topValue(), n * valueMap.valuesPerPixel)))
        FreqViewIntensityScaleDetail::refreshViews(this);
}

void FreqViewIntensityScale::pinchZoomKinds(int* h, int* v) const
{
    *h = FreqViewIntensityScaleDetail::pinchKind;
    *v = FreqViewIntensityScaleDetail::pinchKind;
}

void FreqViewIntensityScale::gestureHelpKinds(int* h, int* v) const
{
    *h = horizontal ? FreqViewIntensityScaleDetail::helpKind : 0;
    *v = horizontal ? 0 : FreqViewIntensityScaleDetail::helpKind;
}

void FreqViewIntensityScale::clearUICursor()
{
    if (fileSession != nullptr && fileSession->getMainView() != nullptr)
        fileSession->broadcastUICursor(this, FreqViewIntensityScaleDetail::levelGone, -1, 0.0, 0.0);
}

void FreqViewIntensityScale::broadcastUICursor()
{
    if (fileSession == nullptr || fileSession->getMainView() == nullptr)
        return;
    const int pixel = horizontal ? cursorPixel - startMargin : cursorPixel;
    fileSession->broadcastUICursor(this, FreqViewIntensityScaleDetail::levelPixel | FreqViewIntensityScaleDetail::levelValue, pixel, 0.0, hoverLevel);
}

void FreqViewIntensityScale::onUICursorMoved(unsigned flags, unsigned pixel, double value1, double value2)
{
    (void)pixel;
    (void)value1;
    if (flags & FreqViewIntensityScaleDetail::levelGone) {
        hideCursor();
        return;
    }
    if (!(flags & FreqViewIntensityScaleDetail::levelValue))
        return;
    hoverLevel = value2;
    const int p = NoteMath::roundToInt(pixelAtValue(value2));
    cursorPixel = horizontal ? p + startMargin : verticalExtent() - p;
    requestUpdate();
}
