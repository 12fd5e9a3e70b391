#include "Engine/settings/ColorTable.h"

#include <atomic>

namespace ColorTableStatics {

std::atomic<double>& scaleFactor()
{
    static std::atomic<double> factor{1.0};
    return factor;
}

bool validIndex(int index)
{
    return index >= 0 && index < ColorTable::numEntries;
}

} // namespace ColorTableStatics

ColorTable::ColorTable(QObject* parent) : QObject(parent) {}

ColorTable::~ColorTable() = default;

ColorTable::ColorTableInstance& ColorTable::defaultInstance()
{
    static ColorTableInstance standard(false, false);
    return standard;
}

ColorTable::ColorTableInstance& ColorTable::currentInstance()
{
    static ColorTableInstance current(defaultInstance());
    return current;
}

ColorTable::ColorTableInstance& ColorTable::getColorArray()
{
    return currentInstance();
}

std::uint32_t ColorTable::getRgb(int index)
{
    return (currentInstance().getRawColor(index) & 0x00FFFFFFu) | 0xFF000000u;
}

std::uint32_t ColorTable::getArgb(int index)
{
    return currentInstance().getArgb(index);
}

QColor ColorTable::getColor(int index)
{
    return currentInstance().getColor(index);
}

float ColorTable::getWidth(int index)
{
    return static_cast<float>(currentInstance().getWidth(index) * displayScaleFactor());
}

float ColorTable::getWidthRaw(int index)
{
    return currentInstance().getWidth(index);
}

bool ColorTable::isHeading(int index)
{
    return (currentInstance().getFlags(index) & ColorTableEntries::Heading) != 0;
}

bool ColorTable::hasWidth(int index)
{
    return (currentInstance().getFlags(index) & ColorTableEntries::Width) != 0;
}

bool ColorTable::hasAlpha(int index)
{
    return (currentInstance().getFlags(index) & ColorTableEntries::Alpha) != 0;
}

bool ColorTable::getSwitch(int index)
{
    return currentInstance().getSwitch(index);
}

QString ColorTable::getEntryName(int index)
{
    if (!ColorTableStatics::validIndex(index))
        return QString();
    return tr(ColorTableEntries::entry(index).shownName);
}

const char* ColorTable::getXmlName(int index)
{
    if (!ColorTableStatics::validIndex(index))
        return "";
    return ColorTableEntries::entry(index).xmlName;
}

bool ColorTable::isCustomizable(int index)
{
    return ColorTableStatics::validIndex(index) && ColorTableEntries::entry(index).customizable;
}

QColor ColorTable::toQColor(std::uint32_t packed)
{
    return QColor(int(packed & 0xFFu), int((packed >> 8) & 0xFFu), int((packed >> 16) & 0xFFu));
}

QColor ColorTable::toQColorWithAlpha(std::uint32_t packed)
{
    return QColor(int(packed & 0xFFu), int((packed >> 8) & 0xFFu), int((packed >> 16) & 0xFFu),
                  int(packed >> 24));
}

std::uint32_t ColorTable::fromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return std::uint32_t(rgb.red()) | std::uint32_t(rgb.green()) << 8 | std::uint32_t(rgb.blue()) << 16;
}

ColorTable::RgbaF ColorTable::toRgbaF(std::uint32_t packed)
{
    RgbaF result;
    result.red = float(packed & 0xFFu) / 255.0f;
    result.green = float((packed >> 8) & 0xFFu) / 255.0f;
    result.blue = float((packed >> 16) & 0xFFu) / 255.0f;
    result.alpha = float(packed >> 24) / 255.0f;
    return result;
}

double ColorTable::displayScaleFactor()
{
    return ColorTableStatics::scaleFactor().load(std::memory_order_relaxed);
}

void ColorTable::setDisplayScaleFactor(double factor)
{
    ColorTableStatics::scaleFactor().store(factor, std::memory_order_relaxed);
}
