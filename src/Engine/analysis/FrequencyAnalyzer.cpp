#include "Engine/analysis/FrequencyAnalyzer.h"

#include "Engine/analysis/AnalyzerColumnContext.h"
#include "Engine/analysis/FrequencyRowMap.h"
#include "Engine/analysis/SpectralPeakExtractor.h"
#include "Engine/analysis/WindowFunctionCache.h"
#include "Engine/settings/AnalyzerData.h"
#include "core/Logger.h"
#include "platform/vector/VectorComplex.h"
#include "platform/vector/VectorLevels.h"
#include "platform/vector/VectorMath.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace FrequencyAnalyzerImpl {

// Coefficients of the fitted dB reference per window number: slope = a0 + a1 L + a2 L^2 and
// intercept = b0 + b1 L + b2 L^2 with L = ln(points); reference = ln(frames) slope + intercept.
// Fitted to what the 440 Hz calibration gives for each window over the analysis sizes.
struct ReferenceFit
{
    double a0, a1, a2, b0, b1, b2;
};

constexpr ReferenceFit referenceFits[] = {
    {-8.689958131522864, 0.002798811276485382, -0.0002179837397677115, 6.075487991369675, -0.02704600555172034, 0.001963791151953317},
    {-8.751330179389715, 0.01186553691705216, -0.000547080131132131, 11.81286294551258, -0.0770577672530078, 0.003459887155096697},
    {-8.761602082111905, 0.01336650253470034, -0.0006006985176070538, 12.54556458202601, -0.08523628416280257, 0.003695427667052054},
    {-8.762926886575471, 0.01363105888308764, -0.0006138786013229211, 15.05331078018275, -0.08701322162511743, 0.003783436254883362},
    {-8.761884158108305, 0.01342768325323563, -0.0006039481932476875, 15.5035877572508, -0.08566289467630504, 0.00371812840328986},
    {-8.763481746482261, 0.01344580614562815, -0.0005923056366917757, 12.55828605521061, -0.08544663607012547, 0.003610698625353273},
    {-8.76181114386785, 0.0134166767689732, -0.0006035364857100256, 15.31441938175254, -0.08560112472866382, 0.003716163268696927},
    {-8.761876796914443, 0.01342686291052629, -0.0006039325923578691, 15.43104007606444, -0.08565883734293271, 0.003718126820681626},
    {-8.752037052823985, 0.01151529101532688, -0.0005109297211846343, 15.29985555237969, -0.07298159465172241, 0.003107618373752967},
    {-8.777513950903815, 0.01713145195326421, -0.0008049973500933526, 19.97605054668113, -0.1137558094402951, 0.00519420877032124},
    {-8.657652952373708, -0.008663072040101772, 0.0005500777256654428, 16.33561403587623, 0.06414624290528263, -0.004112387042252932},
    {-8.761904889895167, 0.01343227990239107, -0.0006041965339848752, 24.56587418820083, -0.08569574851527186, 0.003719906782703746},
};

constexpr float powerFloor = FLT_MIN;

// Scratch of the 440 Hz calibration, one pair per thread so that analyzers on different threads
// may calibrate at once.
aligned_vector<float>& calibrationTone()
{
    thread_local aligned_vector<float> v;
    return v;
}

aligned_vector<float>& calibrationMagnitudes()
{
    thread_local aligned_vector<float> v;
    return v;
}

// (int) of a double that may be NaN or out of range: 0 for NaN, clamped otherwise.
int toIntSaturated(double x)
{
    if (std::isnan(x))
        return 0;
    return static_cast<int>(std::clamp(x, -2147483648.0, 2147483647.0));
}

} // namespace FrequencyAnalyzerImpl


FrequencyAnalyzer::FrequencyAnalyzer()
{
    windowSizeCalculator.reset();
}

FrequencyAnalyzer::~FrequencyAnalyzer() = default;

int FrequencyAnalyzer::transformSize(int requested)
{
    if (requested < 2)
        return 0;
    int size = 2;
    while (size <= requested / 2 && size < maxPoints)
        size *= 2;
    return size;
}

bool FrequencyAnalyzer::hasTransform() const
{
    return points >= 2 && ipp.fft && ipp.fft->getSize() == points;
}

double FrequencyAnalyzer::fittedReference(int type, int transformPoints, int frames)
{
    const int fitCount = static_cast<int>(std::size(FrequencyAnalyzerImpl::referenceFits));
    if (type < 0 || type >= fitCount || transformPoints < 1 || frames < 1)
        return 0.0;
    const FrequencyAnalyzerImpl::ReferenceFit& fit = FrequencyAnalyzerImpl::referenceFits[type];
    const double l = std::log(static_cast<double>(transformPoints));
    const double slope = fit.a0 + fit.a1 * l + fit.a2 * l * l;
    const double intercept = fit.b0 + fit.b1 * l + fit.b2 * l * l;
    if (slope == 0.0 || intercept == 0.0)
        return 0.0;
    return std::log(static_cast<double>(frames)) * slope + intercept;
}

void FrequencyAnalyzer::init(int requestedPoints, int frames, int type, double rate, double dBReference)
{
    sampleRate = rate;
    points = transformSize(requestedPoints);
    frameCount = std::clamp(frames, 0, points);

    windowSizeCalculator.reset();

    binWidth = points > 0 ? sampleRate / points : 0.0;
    binsPerHz = points > 0 ? points / sampleRate : 0.0;
    halfPoints = points / 2;

    windowType = type;
    window.assign(static_cast<size_t>(frameCount), 1.0f);
    WindowFunctionCache::instance().getWindow(windowType, window);

    fftInput.clear();
    fftInput.resize(static_cast<size_t>(points) + 2, 0.0f);

    ipp.setup(points, sampleRate);

    // The fit is for the window as it is applied: frameCount samples (a frames argument above the
    // transform size is cut to it, and a reference for the longer window would read low).
    if (dBReference == 0.0)
        dBReference = fittedReference(windowType, points, frameCount);
    if (dBReference == 0.0)
        dBReference = calibrateReference();
    ipp.dBReference = dBReference;
    ipp.harmonicProbe.dBOffset = static_cast<float>(dBReference);

    logf(LogLevel::Debug, "Initializing FrequencyAnalyzer to %.1f Hz, %i Points, %i Frames/Buffer", sampleRate,
         points, frames);
}

double FrequencyAnalyzer::calibrateReference()
{
    if (!hasTransform() || frameCount <= 0)
        return 0.0;
    aligned_vector<float>& tone = FrequencyAnalyzerImpl::calibrationTone();
    aligned_vector<float>& magnitudes = FrequencyAnalyzerImpl::calibrationMagnitudes();
    tone.resize(static_cast<size_t>(frameCount));
    magnitudes.resize(static_cast<size_t>(halfPoints));

    // The bin centre nearest 440 Hz; a sample rate that is not a positive number gives bin 0.
    const double nearest = std::max(binsPerHz * 440.0, 0.0) + 0.5;
    const int bin = std::min(halfPoints - 1, FrequencyAnalyzerImpl::toIntSaturated(nearest));
    vec::tone(tone.data(), frameCount, 1.0f, static_cast<double>(bin) / points, 0.0f);

    vec::mul(window.data(), tone.data(), fftInput.data(), frameCount);
    vec::zero(fftInput.data() + frameCount, points - frameCount);
    ipp.fft->forward(fftInput.data(), ipp.spectrum.data());
    vec::magnitude(ipp.spectrum.data(), magnitudes.data(), halfPoints);
    float peak = 0.0f;
    int index = 0;
    vec::maxIndex(magnitudes.data(), halfPoints, &peak, &index);
    if (!(peak > 0.0f) || !std::isfinite(peak))
        return 0.0;
    return 20.0 * std::log(1.0 / peak) / 2.302585092994046;
}

void FrequencyAnalyzer::configure(const Options::AnalyzerData& settings, int index, double rate)
{
    const bool hd = index != 0;
    const int transformPoints = hd ? settings.getNumPointsPerHDTransform() : settings.getNumPointsPerTransform();
    const int frames = settings.getNumPointsPerTransform(FrequencyAnalyzerImpl::toIntSaturated(rate), hd);
    init(transformPoints, frames, settings.windowFunction, rate, 0.0);
    windowSizeCalculator = settings.linkWindowSizes ? static_cast<const Options::WindowSizeCalculator&>(settings)
                                                    : settings.hdCalculator;
}

void FrequencyAnalyzer::copyConfiguration(const FrequencyAnalyzer& other)
{
    const bool same = sampleRate == other.sampleRate && frameCount == other.frameCount && points == other.points
        && halfPoints == other.halfPoints && windowType == other.windowType && binWidth == other.binWidth
        && ipp.dBReference == other.ipp.dBReference && windowSizeCalculator.equals(other.windowSizeCalculator);
    if (same)
        return;
    init(other.points, other.frameCount, other.windowType, other.points * other.binWidth, other.ipp.dBReference);
    ipp.levelScale = other.ipp.levelScale;
    ipp.levelOffset = other.ipp.levelOffset;
    windowSizeCalculator.mode = other.windowSizeCalculator.mode;
    windowSizeCalculator.value = other.windowSizeCalculator.value;
    windowSizeCalculator.factor = other.windowSizeCalculator.factor;
}

void FrequencyAnalyzer::setLevelRange(double top, double range)
{
    const double low = top - range;
    const double span = top - low;
    const double mid = (low + top) * 0.5;
    const double s = span == 0.0 ? 0.0 : 1.0 / span;
    ipp.levelScale = IntelIPP_s::dBPerNeper * s;
    ipp.levelOffset = (ipp.dBReference - mid) * s + 0.5;
}

void FrequencyAnalyzer::prepareInput(const float* input, int zeroBefore, int zeroFrom)
{
    float* x = fftInput.data();
    vec::mul(window.data(), input, x, frameCount);
    if (zeroBefore != 0 || zeroFrom != 0) {
        if (zeroBefore >= 0)
            vec::zero(x, std::min(zeroBefore, frameCount));
        if (zeroFrom >= 0 && zeroFrom < frameCount)
            vec::zero(x + zeroFrom, frameCount - zeroFrom);
    }
    vec::zero(x + frameCount, points - frameCount);
}

void FrequencyAnalyzer::transformToPower()
{
    ipp.fft->forwardMagnitudeInPlace(fftInput.data(), ipp.spectrum.data());
}

void FrequencyAnalyzer::computeLevelSpectrum(const float* input, float* output)
{
    computePowerSpectrum(input, output);
    if (!hasTransform())
        return;
    vec::lnScaled(output, output, halfPoints, FrequencyAnalyzerImpl::powerFloor, IntelIPP_s::dBPerNeperFloat,
                  static_cast<float>(ipp.dBReference));
}

void FrequencyAnalyzer::computePowerSpectrum(const float* input, float* output)
{
    if (!hasTransform())
        return;
    prepareInput(input, 0, 0);
    transformToPower();
    vec::thresholdLT(ipp.spectrum.data(), output, halfPoints, FrequencyAnalyzerImpl::powerFloor);
}

void FrequencyAnalyzer::computePowerSpectrumInternal(const float* input)
{
    if (!hasTransform())
        return;
    prepareInput(input, 0, 0);
    transformToPower();
    vec::thresholdLT(ipp.spectrum.data(), halfPoints, FrequencyAnalyzerImpl::powerFloor);
}

void FrequencyAnalyzer::powerToDb(float* values, int count, bool normalised)
{
    if (normalised)
        vec::lnScaled(values, values, count, FrequencyAnalyzerImpl::powerFloor, static_cast<float>(ipp.levelScale),
                      static_cast<float>(ipp.levelOffset));
    else
        vec::lnScaled(values, values, count, FrequencyAnalyzerImpl::powerFloor, IntelIPP_s::dBPerNeperFloat,
                      static_cast<float>(ipp.dBReference));
}

void FrequencyAnalyzer::powerToDbDouble(double* values, int count)
{
    vec::thresholdLT(values, count, static_cast<double>(FLT_MIN));
    vec::ln(values, count);
    vec::mulC(values, IntelIPP_s::dBPerNeper, count);
    vec::addC(values, ipp.dBReference, count);
}

HarmonicLevelProbe* FrequencyAnalyzer::getHarmonicProbe()
{
    return &ipp.harmonicProbe;
}

void FrequencyAnalyzer::clearBuffers()
{
    vec::zero(ipp.spectrum.data(), std::min(points, static_cast<int>(ipp.spectrum.size())));
    vec::zero(fftInput.data(), static_cast<int>(fftInput.size()));
}

int FrequencyAnalyzer::analyze(const float* input, float* output, AnalyzerColumnContext& context)
{
    return analyzeSegment(input, output, context);
}

int FrequencyAnalyzer::analyzeSegment(const float* input, float* output, AnalyzerColumnContext& context)
{
    const FrequencyRowMap* map = context.rowMap;
    if (!map)
        return 0;
    if (!hasTransform() || map->getRequiredBinCount() > halfPoints) {
        // The map was built for bins this analyzer does not compute: show silence rather than
        // read past the spectrum.
        const float silence = static_cast<float>(ipp.toLevel(0.0));
        vec::set(silence, output, map->getPointCount());
        return map->getPointCount();
    }
    prepareInput(input, context.zeroBefore, context.zeroFrom);
    // Only the bins the row map reads need their power (a logarithmic axis reads a fraction),
    // unless a peak extractor looks at the whole spectrum.
    ipp.fft->forward(fftInput.data(), ipp.spectrum.data());
    const int bins = context.peakExtractor ? halfPoints : map->getRequiredBinCount();
    vec::powerSpectrum(ipp.spectrum.data(), ipp.spectrum.data(), bins);
    if (context.peakExtractor && context.extra && map->getExtraCount() > 0) {
        const int centre = int(std::lround((double(context.window.start) + double(context.window.end)) / 2.0));
        context.peakExtractor->findPeaks(ipp.spectrum.data(), halfPoints, centre, context.extra, map->getExtraCount() / 2);
    }
    const int rows = map->mapSpectrum(ipp.spectrum.data(), output);
    vec::lnScaled(output, output, rows, FrequencyAnalyzerImpl::powerFloor, static_cast<float>(ipp.levelScale),
                  static_cast<float>(ipp.levelOffset));
    return map->extrapolateEnds(output);
}

void FrequencyAnalyzer::transformUnwindowed(const float* input, float* output, bool magnitude)
{
    if (!hasTransform())
        return;
    ipp.fft->forward(input, ipp.spectrum.data());
    if (magnitude)
        vec::magnitude(ipp.spectrum.data(), output, halfPoints);
    else
        vec::copy(ipp.spectrum.data(), output, points);
}
