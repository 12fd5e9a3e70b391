#include "Engine/settings/AnalyzerData.h"

#include "Engine/settings/XmlIntInRange.h"
#include "platform/xml/XmlValues.h"

#include <algorithm>
#include <cmath>

namespace Options {

namespace AnalyzerDataDetail {

// x kept in lo..hi; NaN counts as lo.
double kept(double x, double lo, double hi)
{
    if (!(x >= lo))
        return lo;
    return x > hi ? hi : x;
}

} // namespace AnalyzerDataDetail

AnalyzerData::~AnalyzerData() = default;

std::string AnalyzerData::getElementName() const
{
    return entryElementName;
}

void AnalyzerData::setWindowSizeType(int m)
{
    WindowSizeCalculator::setMode(m);
    hdCalculator.setMode(m);
}

void AnalyzerData::setWindowSizeTypeIfValid(unsigned int m)
{
    if (m <= 2)
        setWindowSizeType(static_cast<int>(m));
}

void AnalyzerData::setMode(int m)
{
    setWindowSizeType(m);
}

void AnalyzerData::setModeIfValid(unsigned int m)
{
    setWindowSizeTypeIfValid(m);
}

void AnalyzerData::setAnalysisDefaults()
{
    // Copy the defaults of a fresh record over the analysis part only; the schema part stays.
    const AnalyzerData defaults;
    static_cast<WindowSizeCalculator&>(*this) = defaults;
    numPointsPerTransform = defaults.numPointsPerTransform;
    numPointsPerHDTransform = defaults.numPointsPerHDTransform;
    hdCalculator = defaults.hdCalculator;
    linkWindowSizes = defaults.linkWindowSizes;
    colorMapTop = defaults.colorMapTop;
    colorMapRange = defaults.colorMapRange;
    normalizedSpectrumRange = defaults.normalizedSpectrumRange;
    windowFunction = defaults.windowFunction;
    pitchUpdatesPerSecond = defaults.pitchUpdatesPerSecond;
    pitchThreshold = defaults.pitchThreshold;
    avgPitchDuration = defaults.avgPitchDuration;
    freqDisplayDigits = defaults.freqDisplayDigits;
    ltasDuration = defaults.ltasDuration;
    ltasTimeResolution = defaults.ltasTimeResolution;
    calculatePeaks = defaults.calculatePeaks;
    lowestFrequency = defaults.lowestFrequency;
    highestFrequency = defaults.highestFrequency;
    minimumClarity = defaults.minimumClarity;
    minimumIntensity = defaults.minimumIntensity;
    useHighPassFilterBeforePitch = defaults.useHighPassFilterBeforePitch;
    preferHarmonicFundamental = defaults.preferHarmonicFundamental;
    vibratoTimeResolution = defaults.vibratoTimeResolution;
    resonanceIntensityTop = defaults.resonanceIntensityTop;
    resonanceIntensityRange = defaults.resonanceIntensityRange;
    numSpectrogramPeaks = defaults.numSpectrogramPeaks;
    minPeakIntensity = defaults.minPeakIntensity;
    minPeakFrequency = defaults.minPeakFrequency;
    maxPeakFrequency = defaults.maxPeakFrequency;
    useSmoothedCurvesForPeaks = defaults.useSmoothedCurvesForPeaks;
    dynamicSmoothingRadius = defaults.dynamicSmoothingRadius;
    smoothedCurveRadiusPercent = defaults.smoothedCurveRadiusPercent;
    smoothedCurveRadiusHz = defaults.smoothedCurveRadiusHz;
}

// ---- transform sizes ----

int AnalyzerData::validTransformSize(int n)
{
    if (n <= minNumPoints)
        return minNumPoints;
    if (n >= maxNumPoints)
        return maxNumPoints;
    int size = minNumPoints;
    while (size < n)
        size *= 2;
    return size;
}

void AnalyzerData::setNumPointsPerTransform(int n)
{
    numPointsPerTransform = validTransformSize(n);
    if (numPointsPerHDTransform < numPointsPerTransform)
        numPointsPerHDTransform = numPointsPerTransform;
}

void AnalyzerData::setNumPointsPerHDTransform(int n)
{
    numPointsPerHDTransform = validTransformSize(n);
}

void AnalyzerData::getTransformSizeExponentRange(int& lowest, int& highest)
{
    lowest = minTransformSizeExponent;
    highest = maxTransformSizeExponent;
}

int AnalyzerData::getNumPointsPerTransform(int sampleRate, bool hd) const
{
    if (!hd || linkWindowSizes)
        return WindowSizeCalculator::getNumPoints(sampleRate, std::min(numPointsPerTransform, numPointsPerHDTransform));
    return hdCalculator.getNumPoints(sampleRate, numPointsPerHDTransform);
}

double AnalyzerData::getWindowInfo(int sampleRate, double& ms, int& points, bool hd) const
{
    points = getNumPointsPerTransform(sampleRate, hd);
    ms = points * (1000.0 / sampleRate);
    return 1000.0 / ms;
}

double AnalyzerData::getFrequencyResolution(int sampleRate, bool hd, int* points) const
{
    const int n = hd && !linkWindowSizes ? numPointsPerHDTransform : numPointsPerTransform;
    if (points)
        *points = n;
    return static_cast<double>(sampleRate) / n;
}

// ---- display ranges ----

void AnalyzerData::setColorMapTop(double x)
{
    colorMapTop = AnalyzerDataDetail::kept(x, -50.0, 0.0);
}

void AnalyzerData::setColorMapRange(double x)
{
    colorMapRange = AnalyzerDataDetail::kept(x, 5.0, 200.0);
}

void AnalyzerData::setNormalizedSpectrumRange(double x)
{
    normalizedSpectrumRange = AnalyzerDataDetail::kept(x, 5.0, 200.0);
}

// ---- pitch ----

void AnalyzerData::setPitchUpdatesPerSecond(double x)
{
    pitchUpdatesPerSecond = AnalyzerDataDetail::kept(x, 5.0, 1000.0);
}

void AnalyzerData::setPitchUpdatesFromBlockSize(int blockSize, int sampleRate)
{
    if (blockSize > 0 && sampleRate > 0)
        setPitchUpdatesPerSecond(static_cast<double>(sampleRate) / blockSize);
}

int AnalyzerData::pitchBlockExponent(int sampleRate) const
{
    // The pitch analyzers allocate blocks of this size; a rate read unchecked from a file (0, a
    // tiny or negative value) must not make it unbounded.
    const double rate = AnalyzerDataDetail::kept(pitchUpdatesPerSecond, 5.0, 1000.0);
    const double ratio = sampleRate / rate;
    if (!(ratio > 1.0))
        return 0;
    return static_cast<int>(std::ceil(std::log2(ratio)));
}

int AnalyzerData::getPitchBlockSize(int sampleRate, int* exponent) const
{
    const int k = pitchBlockExponent(sampleRate);
    if (exponent)
        *exponent = k;
    return 1 << k;
}

void AnalyzerData::getPitchBlockSizeExponentRange(int sampleRate, int& lowest, int& highest)
{
    const long shortest = sampleRate / 200;
    const long longest = sampleRate / 5;
    if (shortest >= 1) {
        lowest = static_cast<int>(std::ceil(std::log2(static_cast<double>(shortest))));
        highest = static_cast<int>(std::floor(std::log2(static_cast<double>(longest))));
        if (highest - lowest >= 3)
            return;
    }
    lowest = minTransformSizeExponent;
    highest = maxTransformSizeExponent;
}

void AnalyzerData::configureForPitch(int sampleRate)
{
    setWindowSizeType(0);
    windowFunction = pitchWindowFunction;
    numPointsPerTransform = maxNumPoints;
    if (numPointsPerHDTransform < maxNumPoints)
        numPointsPerHDTransform = maxNumPoints;
    // The spectrum window is twice the pitch block.
    const double block = std::ldexp(1.0, pitchBlockExponent(sampleRate));
    setValue(sampleRate / block / 2.0);
}

bool AnalyzerData::pitchSettingsEqual(const AnalyzerData& other) const
{
    return pitchUpdatesPerSecond == other.pitchUpdatesPerSecond && pitchThreshold == other.pitchThreshold &&
           avgPitchDuration == other.avgPitchDuration && lowestFrequency == other.lowestFrequency &&
           highestFrequency == other.highestFrequency && minimumClarity == other.minimumClarity &&
           minimumIntensity == other.minimumIntensity &&
           preferHarmonicFundamental == other.preferHarmonicFundamental &&
           vibratoTimeResolution == other.vibratoTimeResolution;
}

// ---- smoothing ----

double AnalyzerData::getSmoothedCurveRadius() const
{
    return dynamicSmoothingRadius ? smoothedCurveRadiusPercent : smoothedCurveRadiusHz;
}

void AnalyzerData::setSmoothedCurveRadius(double x)
{
    (dynamicSmoothingRadius ? smoothedCurveRadiusPercent : smoothedCurveRadiusHz) = x;
}

bool AnalyzerData::operator==(const AnalyzerData& other) const
{
    return numPointsPerTransform == other.numPointsPerTransform &&
           numPointsPerHDTransform == other.numPointsPerHDTransform && factor == other.factor &&
           value == other.value && colorMapTop == other.colorMapTop && colorMapRange == other.colorMapRange &&
           normalizedSpectrumRange == other.normalizedSpectrumRange && windowFunction == other.windowFunction &&
           mode == other.mode && pitchSettingsEqual(other) && freqDisplayDigits == other.freqDisplayDigits &&
           ltasDuration == other.ltasDuration && ltasTimeResolution == other.ltasTimeResolution &&
           calculatePeaks == other.calculatePeaks &&
           useHighPassFilterBeforePitch == other.useHighPassFilterBeforePitch;
}

// ---- XML ----

void AnalyzerData::readXML(const XmlElement& element)
{
    if (!LoadableFromXML::mergeMode)
        setAnalysisDefaults();
    SchemaBase::readXML(element);

    getXmlDouble(value, element, "updatesPerSecond");
    getXmlDouble(factor, element, "fundamentalPeriodFactor");
    getXmlIntInRange(mode, element, "windowSizeType", 3, 0);
    bool maximumResolution = false;
    if (getXmlBool(maximumResolution, element, "useMaximumFreqResolution") && maximumResolution)
        mode = 2;

    // The point counts always go through their setters: sizes are allocated from them.
    int points = 1024;
    getXmlInt(points, element, "numPointsPerTransform");
    setNumPointsPerTransform(points);
    points = 32768;
    getXmlInt(points, element, "numPointsPerHDTransform");
    setNumPointsPerHDTransform(points);

    getXmlBool(linkWindowSizes, element, "linkWindowSizes");
    getXmlIntInRange(hdCalculator.mode, element, "windowSizeTypeHD", 3, 0);
    getXmlDouble(hdCalculator.value, element, "updatesPerSecondHD");
    getXmlDouble(hdCalculator.factor, element, "fundamentalPeriodFactorHD");
    getXmlDouble(colorMapTop, element, "colorMapTop");
    getXmlDouble(colorMapRange, element, "colorMapRange");
    getXmlDouble(normalizedSpectrumRange, element, "normalizedSpectrumRange");
    getXmlIntInRange(windowFunction, element, "windowFunction2", windowFunctionCount, defaultWindowFunction);

    getXmlDouble(pitchUpdatesPerSecond, element, "pitchUpdatesPerSecond");
    getXmlDouble(pitchThreshold, element, "pitchThreshold");
    getXmlDouble(avgPitchDuration, element, "avgPitchDuration");
    getXmlInt(freqDisplayDigits, element, "freqDisplayDigits");
    getXmlDouble(ltasDuration, element, "ltasDuration");
    getXmlDouble(ltasTimeResolution, element, "ltasTimeResolution");
    getXmlBool(calculatePeaks, element, "calculatePeaks");
    getXmlDouble(lowestFrequency, element, "lowestFrequency");
    getXmlDouble(highestFrequency, element, "highestFrequency");
    getXmlDouble(minimumClarity, element, "minimumClarity");
    getXmlDouble(minimumIntensity, element, "minimumIntensity");
    useHighPassFilterBeforePitch = false;
    getXmlBool(preferHarmonicFundamental, element, "preferHarmonicFundamental");

    getXmlDouble(vibratoTimeResolution, element, "vibratoTimeResolution");
    getXmlDouble(resonanceIntensityTop, element, "resonanceIntensityTop");
    getXmlDouble(resonanceIntensityRange, element, "resonanceIntensityRange");
    getXmlInt(numSpectrogramPeaks, element, "numSpectrogramPeaks");
    getXmlDouble(minPeakIntensity, element, "minPeakIntensity");
    getXmlDouble(minPeakFrequency, element, "minPeakFrequency");
    getXmlDouble(maxPeakFrequency, element, "maxPeakFrequency");
    getXmlBool(useSmoothedCurvesForPeaks, element, "useSmoothedCurvesForPeaks");
    getXmlBool(dynamicSmoothingRadius, element, "dynamicSmoothingRadius");
    getXmlDouble(smoothedCurveRadiusPercent, element, "smoothedCurveRadiusPercent");
    getXmlDouble(smoothedCurveRadiusHz, element, "smoothedCurveRadiusHz");
}

void AnalyzerData::writeXML(XmlElement element)
{
    SchemaBase::writeXML(element);
    setXmlDouble(element, "fundamentalPeriodFactor", factor);
    setXmlDouble(element, "updatesPerSecond", value);
    setXmlInt(element, "numPointsPerTransform", numPointsPerTransform);
    setXmlInt(element, "numPointsPerHDTransform", numPointsPerHDTransform);
    setXmlDouble(element, "colorMapTop", colorMapTop);
    setXmlDouble(element, "colorMapRange", colorMapRange);
    setXmlDouble(element, "normalizedSpectrumRange", normalizedSpectrumRange);
    setXmlInt(element, "windowFunction2", windowFunction);
    setXmlInt(element, "windowSizeType", mode);
    setXmlBool(element, "linkWindowSizes", linkWindowSizes);
    setXmlInt(element, "windowSizeTypeHD", hdCalculator.mode);
    setXmlDouble(element, "updatesPerSecondHD", hdCalculator.value);
    setXmlDouble(element, "fundamentalPeriodFactorHD", hdCalculator.factor);
    setXmlDouble(element, "pitchUpdatesPerSecond", pitchUpdatesPerSecond);
    setXmlDouble(element, "pitchThreshold", pitchThreshold);
    setXmlDouble(element, "avgPitchDuration", avgPitchDuration);
    setXmlInt(element, "freqDisplayDigits", freqDisplayDigits);
    setXmlDouble(element, "ltasDuration", ltasDuration);
    setXmlDouble(element, "ltasTimeResolution", ltasTimeResolution);
    setXmlBool(element, "calculatePeaks", calculatePeaks);
    setXmlDouble(element, "lowestFrequency", lowestFrequency);
    setXmlDouble(element, "highestFrequency", highestFrequency);
    setXmlDouble(element, "minimumClarity", minimumClarity);
    setXmlDouble(element, "minimumIntensity", minimumIntensity);
    setXmlBool(element, "useHighPassFilterBeforePitch", useHighPassFilterBeforePitch);
    setXmlBool(element, "preferHarmonicFundamental", preferHarmonicFundamental);
    setXmlDouble(element, "vibratoTimeResolution", vibratoTimeResolution);
    setXmlDouble(element, "resonanceIntensityTop", resonanceIntensityTop);
    setXmlDouble(element, "resonanceIntensityRange", resonanceIntensityRange);
    setXmlInt(element, "numSpectrogramPeaks", numSpectrogramPeaks);
    setXmlDouble(element, "minPeakIntensity", minPeakIntensity);
    setXmlDouble(element, "minPeakFrequency", minPeakFrequency);
    setXmlDouble(element, "maxPeakFrequency", maxPeakFrequency);
    setXmlBool(element, "useSmoothedCurvesForPeaks", useSmoothedCurvesForPeaks);
    setXmlBool(element, "dynamicSmoothingRadius", dynamicSmoothingRadius);
    setXmlDouble(element, "smoothedCurveRadiusPercent", smoothedCurveRadiusPercent);
    setXmlDouble(element, "smoothedCurveRadiusHz", smoothedCurveRadiusHz);
}

} // namespace Options
