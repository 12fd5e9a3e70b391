#include "rhi/FilterDrawContextRhi.h"

#include "rhi/ThickFrameSinkRhi.h"

namespace {
std::uint32_t packFilterColor(int red, int green, int blue, int alpha)
{
    return (std::uint32_t(red) & 0xffu) | (std::uint32_t(green) & 0xffu) << 8 | (std::uint32_t(blue) & 0xffu) << 16 |
           (std::uint32_t(alpha) & 0xffu) << 24;
}
} // namespace

FilterDrawContextRhi::FilterDrawContextRhi(ThickFrameSinkRhi* frames, LineSinkRhi* lines)
    : m_frames(frames)
    , m_writer(lines, false)
{
    if (m_frames != nullptr)
        m_frames->clear();
}

FilterDrawContextRhi::~FilterDrawContextRhi() = default;

void FilterDrawContextRhi::drawRect(float x0, float y0, float x1, float y1)
{
    (void)x0;
    (void)y0;
    (void)x1;
    (void)y1;
}

void FilterDrawContextRhi::drawFrame(float x0, float y0, float x1, float y1, float width)
{
    if (m_frames == nullptr)
        return;
    const double half = double(width) / 2.0;
    m_frames->addFrame(double(x0) - half, double(y0) - half, double(x1) - double(x0) + double(width),
                       double(y1) - double(y0) + double(width), m_writer.color, false, width);
}

void FilterDrawContextRhi::drawVerticalLine(float x, float y0, float y1)
{
    if (m_writer.sink != nullptr)
        m_writer.addVerticalPixelSegment(x, y0, y1);
}

void FilterDrawContextRhi::drawHorizontalLine(float y, float x0, float x1)
{
    if (m_writer.sink != nullptr)
        m_writer.addHorizontalPixelSegment(y, x0, x1);
}

void FilterDrawContextRhi::setColor(std::uint32_t packed)
{
    m_writer.color = packed;
}

void FilterDrawContextRhi::setLineWidth(float width)
{
    m_writer.halfWidth = width / 2.0f;
}

void FilterDrawContextRhi::setFillColor(int red, int green, int blue, int alpha)
{
    m_writer.color = packFilterColor(red, green, blue, alpha);
}

void FilterDrawContextRhi::setLineColor(int red, int green, int blue, int alpha)
{
    m_secondColor = packFilterColor(red, green, blue, alpha);
}
