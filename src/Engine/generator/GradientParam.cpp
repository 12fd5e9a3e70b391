#include "Engine/generator/GradientParam.h"

#include "Engine/generator/ModifierTargetTable.h"
#include "platform/xml/XmlValues.h"

#include <algorithm>
#include <cmath>

namespace Options {

namespace {
constexpr int unitTable[5] = {2, 0, 2, 0, 2};
constexpr double minTable[5] = {-2400, 0, -2400, 0, -2400};
constexpr double maxTable[5] = {2400, 1000, 2400, 1000, 2400};
constexpr int volumeRow = 12;

double percentToDb(double v)
{
    return v <= 0.0 ? -150.0 : 20.0 * std::log10(v / 100.0);
}
} // namespace

GradientParam::GradientParam(bool back, bool log, int rowIn, bool on, double fromIn, double toIn, double step)
    : ModifierParam(on), row(rowIn), returnToStart(back), isLog(log), from(fromIn), to(toIn), stepSize(step)
{
}

GradientParam::~GradientParam() = default;

void GradientParam::readXML(const XmlElement& element)
{
    ModifierParam::readXML(element);
    int t = type;
    if (getXmlInt(t, element, "type"))
        type = (t >= 0 && t <= 2) ? t : 0;
    else if (!LoadableFromXML::mergeMode)
        type = 0;
    getXmlBool(returnToStart, element, "returnToStart");
    getXmlBool(isLog, element, "isLog");
    getXmlDouble(from, element, "from");
    getXmlDouble(to, element, "to");
    getXmlDouble(stepSize, element, "stepSize");
    int storedUnit = -1;
    getXmlInt(storedUnit, element, "unit");
    if (storedUnit < 0 || storedUnit > 2) {
        if (isLog && row == volumeRow) {
            from = percentToDb(from);
            to = percentToDb(to);
        }
    }
}

void GradientParam::writeXML(XmlElement element)
{
    ModifierParam::writeXML(element);
    setXmlInt(element, "type", type);
    setXmlBool(element, "returnToStart", returnToStart);
    setXmlBool(element, "isLog", isLog);
    setXmlDouble(element, "from", from);
    setXmlDouble(element, "to", to);
    setXmlDouble(element, "stepSize", stepSize);
    setXmlInt(element, "unit", unit());
}

void GradientParam::resetGradient()
{
    enabled = false;
    type = 0;
    returnToStart = false;
    isLog = false;
    from = 0.1;
    to = 100.0;
    stepSize = 10.0;
}

int GradientParam::unit() const
{
    if (!isLog)
        return Percent;
    if (row == volumeRow)
        return Decibel;
    if (ModifierTargetTable::isValidRow(row)) {
        const int index = ModifierTargetTable::rows[row].paramIndex;
        if (index >= 0 && index <= 4)
            return unitTable[index];
    }
    return Percent;
}

std::pair<double, double> GradientParam::valueRange() const
{
    if (!isLog)
        return {0.0, 1000.0};
    if (row == volumeRow)
        return {-150.0, 0.0};
    if (ModifierTargetTable::isValidRow(row)) {
        const int index = ModifierTargetTable::rows[row].paramIndex;
        if (index >= 0 && index <= 4)
            return {minTable[index], maxTable[index]};
    }
    return {0.0, 1000.0};
}

double GradientParam::clampToRange(double value) const
{
    const auto [lo, hi] = valueRange();
    return std::clamp(value, lo, hi);
}

void GradientParam::setRange(double fromIn, double toIn)
{
    from = clampToRange(fromIn);
    to = clampToRange(toIn);
}

int GradientParam::numSteps() const
{
    if (stepSize == 0.0 || to - from == 0.0)
        return 1;
    const double q = std::fabs(std::round((to - from) / stepSize));
    return std::max(1, q > 1e9 ? 1000000000 : static_cast<int>(q));
}

void GradientParam::changeUnitFrom(int oldUnit)
{
    const int newUnit = unit();
    if (oldUnit == newUnit)
        return;
    from = clampToRange(convertUnit(oldUnit, newUnit, from));
    to = clampToRange(convertUnit(oldUnit, newUnit, to));
    if (stepSize != 0.0) {
        const double step = convertUnit(oldUnit, newUnit, stepSize);
        stepSize = clampToRange(from + step) - from;
    }
}

double GradientParam::convertUnit(int fromUnit, int toUnit, double v)
{
    if (fromUnit == toUnit)
        return v;
    if (fromUnit == Percent && toUnit == Decibel)
        return percentToDb(v);
    if (fromUnit == Percent && toUnit == Cent)
        return v <= 0.0 ? -2400.0 : 1200.0 * std::log2(v / 100.0);
    if (fromUnit == Decibel && toUnit == Percent)
        return v <= -150.0 ? 0.0 : 100.0 * std::pow(10.0, v / 20.0);
    if (fromUnit == Decibel && toUnit == Cent)
        return v <= -150.0 ? -2400.0 : 1200.0 * std::log2(std::pow(10.0, v / 20.0));
    if (fromUnit == Cent && toUnit == Percent)
        return 100.0 * std::exp2(v / 1200.0);
    if (fromUnit == Cent && toUnit == Decibel)
        return percentToDb(100.0 * std::exp2(v / 1200.0));
    return v;
}

double GradientParam::toFactor(int unitIn, double v)
{
    if (unitIn == Cent)
        return std::exp2(v / 1200.0);
    if (unitIn == Decibel)
        return v <= -150.0 ? 0.0 : std::pow(10.0, v / 20.0);
    return v / 100.0;
}

} // namespace Options
