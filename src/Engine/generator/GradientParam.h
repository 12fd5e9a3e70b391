#pragma once
// Options::GradientParam: a curve from one value to another on one quantity ("Straight line",
// "Bell curve" or "Steps"). Values are percent unless isLog is set; then they are in the
// logarithmic unit of the row's quantity: cent for frequencies, dB for the volume (row 12),
// percent for sine amplitudes (units: 0 percent, 1 dB, 2 cent).
//
// XML attributes in order: "enabled", "type" (0-2; absent or out of range gives 0, a merge read
// keeps the value), "returnToStart", "isLog", "from", "to", "stepSize", "unit". On reading, a
// "unit" of 0-2 means the values stand as stored; without it a logarithmic volume gradient
// (row 12) is taken as percent and converted to dB. The row is not stored.
//
// Threads: plain values.

#include "Engine/generator/ModifierParam.h"

#include <utility>

namespace Options {

class GradientParam : public ModifierParam
{
public:
    enum Unit { Percent = 0, Decibel = 1, Cent = 2 };

    GradientParam() = default;
    GradientParam(bool returnToStart, bool isLog, int row, bool enabled, double from, double to, double stepSize);
    GradientParam(const GradientParam&) = default;
    GradientParam& operator=(const GradientParam&) = default;
    ~GradientParam() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    void apply(Client& client, int paramIndex) const override { client.onGradientParam(paramIndex); }

    /// Back to the new-entry values; the row is kept.
    void resetGradient();
    int unit() const;
    std::pair<double, double> valueRange() const;
    double clampToRange(double value) const;
    void setRange(double from, double to);
    /// |round((to - from) / stepSize)|, at least 1; 1 when either is 0.
    int numSteps() const;
    /// Converts from and to (and a step size) from oldUnit into unit().
    void changeUnitFrom(int oldUnit);

    static double convertUnit(int fromUnit, int toUnit, double value);
    static bool isCentParamIndex(int index) { return index == 0 || index == 2 || index == 4; }
    static double toFactor(int unit, double value);

    int row = -1; ///< row of the ModifierTargetTable; -1 until the profile assigns it
    int type = 0; ///< 0 straight line, 1 bell curve, 2 steps
    bool returnToStart = false;
    bool isLog = false;
    double from = 0.1;
    double to = 100.0;
    double stepSize = 10.0; ///< 0 means none
};

} // namespace Options
