#include "rhi/SliderDrawContextRhi.h"

#include "rhi/LineSinkRhi.h"

#include <QRectF>

SliderDrawContextRhi::SliderDrawContextRhi(LineSinkRhi* lines)
    : m_lines(lines)
{
}

SliderDrawContextRhi::~SliderDrawContextRhi() = default;

void SliderDrawContextRhi::drawRect(float x0, float y0, float x1, float y1)
{
    m_lines->addRectF(QRectF(double(x0), double(y0), double(x1) - double(x0), double(y1) - double(y0)), m_color);
}

void SliderDrawContextRhi::drawFrame(float x0, float y0, float x1, float y1, float width)
{
    (void)x0, (void)y0, (void)x1, (void)y1, (void)width;
}

void SliderDrawContextRhi::drawVerticalLine(float x, float y0, float y1)
{
    (void)x, (void)y0, (void)y1;
}

void SliderDrawContextRhi::drawHorizontalLine(float y, float x0, float x1)
{
    (void)y, (void)x0, (void)x1;
}

void SliderDrawContextRhi::setColor(std::uint32_t packed)
{
    (void)packed;
}

void SliderDrawContextRhi::setLineWidth(float width)
{
    (void)width;
}

void SliderDrawContextRhi::setFillColor(int red, int green, int blue, int alpha)
{
    (void)red, (void)green, (void)blue, (void)alpha;
}

void SliderDrawContextRhi::setLineColor(int red, int green, int blue, int alpha)
{
    m_color = (std::uint32_t(red) & 0xffu) | (std::uint32_t(green) & 0xffu) << 8 |
              (std::uint32_t(blue) & 0xffu) << 16 | (std::uint32_t(alpha) & 0xffu) << 24;
}
