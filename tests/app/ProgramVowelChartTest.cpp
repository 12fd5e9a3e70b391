// The vowel chart of the real program on the test display, every step by real X input: Edit > Open
// Sound Generator, its Resonances tab, Show Vowel Chart.
//
// On the chart's pictures, compared by regions: every vowel of the built-in current chart is drawn
// where its F1 (along x) and F2 (up y) put it over the built-in ranges, logarithmic and, after the
// chart's context menu switched the scale, linear, and no symbol is drawn anywhere else. With Show
// Harmonic Vowels from the same menu the ratio lines run where F2 = ratio x F1 in their family's
// colour and the region below unison is shaded; Toggle Language relabels the lines in German (only
// label pixels change) and back in English (the first picture again).
//
// Then the resonance path: the chart's profile list loads "Default Settings" (its resonances
// applied), three nodes are put with the add-node tool, the second dragged elsewhere, the first
// deleted by the toolbar; and on the Resonances tab the timeline is pressed off its nodes and
// dragged into the transition between them, which hands the path's resonances there to the tone
// generator. The settings the program writes when it ends name the chosen profile and hold the
// two nodes at the places they were put, at times 0 and 0.5, and the generator's resonances half
// way between theirs.
//
// The chart's context menu "Delete All Resonance Path Nodes" takes every node off the chart and
// the path. Nodes put with no profile chosen are drawn again after a restart.
//
// Synthetic vowels opened in the program: matched by their smoothed spectrum, and hovered over in
// the spectrogram and spectrum (each test says more).
//
// Pictures are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set, written there.
#include "AccessibleMenus.h"
#include "AccessibleWidgets.h"
#include "PointerMenus.h"
#include "PrivateSoundDevices.h"
#include "ProgramKeyboardPanes.h"
#include "ProgramRun.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "StatusBarTexts.h"
#include "VowelChartOpening.h"
#include "VowelWav.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "XmlFind.h"

#include "Engine/settings/IPAChartTable.h"
#include "platform/xml/XmlDocument.h"
#include "views/vowelchart/HarmonicVowelPainter.h"
#include "common/MissingService.h"
#include "common/ToneFrequency.h"

#include <sys/stat.h>

#include <QDataStream>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace ProgramVowelChartTest_detail {

using namespace ProgramWalk;

// The built-in vowel-chart ranges (Hz).
constexpr double f1Min = 200.0, f1Max = 1200.0, f2Min = 400.0, f2Max = 3000.0;
const QRgb background = qRgb(0x2A, 0x2A, 0x2A);
const QRgb invalidRegion = qRgb(0x17, 0x17, 0x17);

/// The chart's plot area in its window (inside the axes), as the chart publishes it; empty when
/// it is not told.
QRect chartArea(ProgramRun& run, X11Windows& x, xcb_window_t chart)
{
    return VowelChartOpening::plotArea(run.accessible(), x, chart).value_or(QRect());
}

struct Axes
{
    QRect area;
    bool logarithmic = true;

    static double fraction(double f, double low, double high, bool log)
    {
        return log ? std::log(f / low) / std::log(high / low) : (f - low) / (high - low);
    }
    /// Window pixel of (F1, F2).
    QPointF at(double f1, double f2) const
    {
        return QPointF(area.left() + fraction(f1, f1Min, f1Max, logarithmic) * (area.width() - 1),
                       area.top() + (area.height() - 1) * (1.0 - fraction(f2, f2Min, f2Max, logarithmic)));
    }
    /// (F1, F2) of a window pixel.
    std::pair<double, double> resonances(QPointF p) const
    {
        const double u = (p.x() - area.left()) / (area.width() - 1);
        const double v = 1.0 - (p.y() - area.top()) / (area.height() - 1);
        if (logarithmic)
            return {f1Min * std::pow(f1Max / f1Min, u), f2Min * std::pow(f2Max / f2Min, v)};
        return {f1Min + u * (f1Max - f1Min), f2Min + v * (f2Max - f2Min)};
    }
};

/// A vowel symbol's pixels: the label is drawn in light grey on the dark chart.
bool symbolInk(QRgb c)
{
    return qRed(c) >= 140 && qGreen(c) >= 140 && qBlue(c) >= 140;
}

/// The box a vowel's symbol is drawn in around its place (the label stands centred over it).
QRect symbolBox(QPointF place)
{
    const QPoint p = place.toPoint();
    return QRect(p.x() - 11, p.y() - 15, 23, 21);
}

int countIn(const QImage& shot, QRect box, bool (*wanted)(QRgb))
{
    int n = 0;
    box = box.intersected(shot.rect());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += wanted(shot.pixel(x, y)) ? 1 : 0;
    return n;
}

/// Every vowel's symbol in its box, and no symbol pixel of the chart outside all boxes.
void expectVowelsAt(const QImage& shot, const Axes& axes, const IPAChartData& chart, const char* what)
{
    std::vector<QRect> boxes;
    for (const IPAChartData::Vowel& vowel : chart.vowels) {
        boxes.push_back(symbolBox(axes.at(vowel.f1, vowel.f2)));
        EXPECT_GE(countIn(shot, boxes.back(), symbolInk), 6)
            << what << ": " << vowel.symbol.toStdString() << " at F1 " << vowel.f1 << ", F2 " << vowel.f2;
    }
    int stray = 0;
    for (int y = axes.area.top(); y <= axes.area.bottom(); ++y)
        for (int x = axes.area.left(); x <= axes.area.right(); ++x) {
            if (!symbolInk(shot.pixel(x, y)))
                continue;
            bool inside = false;
            for (const QRect& box : boxes)
                inside = inside || box.contains(x, y);
            stray += inside ? 0 : 1;
        }
    EXPECT_EQ(stray, 0) << what << ": symbol pixels away from every vowel's place";
}

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

/// The share of points along the line F2 = ratio x F1 (inside the chart, away from its edges) that
/// have a pixel within 1 px nearer the line's colour than the chart's background.
double lineCoverage(const QImage& shot, const Axes& axes, const HarmonicVowelPainter::Ratio& ratio)
{
    int points = 0;
    int drawn = 0;
    for (double f1 = f1Min * 1.05; f1 < f1Max * 0.95; f1 *= 1.04) {
        const double f2 = ratio.ratio * f1;
        if (f2 < f2Min * 1.05 || f2 > f2Max * 0.95)
            continue;
        const QPoint p = axes.at(f1, f2).toPoint();
        ++points;
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx) {
                const QRgb c = shot.pixel(p.x() + dx, p.y() + dy);
                found = distance(c, ratio.color.rgb()) < distance(c, background);
            }
        drawn += found ? 1 : 0;
    }
    return points == 0 ? 1.0 : double(drawn) / points;
}

/// The median colour of the 5 x 5 pixels around `p`, by grey level.
QRgb medianAround(const QImage& shot, QPoint p)
{
    std::vector<QRgb> seen;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            seen.push_back(shot.pixel(p.x() + dx, p.y() + dy));
    std::nth_element(seen.begin(), seen.begin() + 12, seen.end(),
                     [](QRgb a, QRgb b) { return qGray(a) < qGray(b); });
    return seen[12];
}

int differingPixels(const QImage& a, const QImage& b, QRect area, QRect* where = nullptr)
{
    int n = 0;
    QRect spread;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++n;
                spread |= QRect(x, y, 1, 1);
            }
    if (where)
        *where = spread;
    return n;
}

/// The first two resonance frequencies of a path node element (its filters in the written order).
std::pair<double, double> firstTwo(const XmlElement& node)
{
    std::vector<double> f;
    for (const XmlElement& filter : node.findChild("Filters").childElements("Filter"))
        if (filter.findAttribute("enabled").value() != "false")
            f.push_back(std::atof(filter.findAttribute("frequency").value().c_str()));
    std::sort(f.begin(), f.end());
    return f.size() >= 2 ? std::make_pair(f[0], f[1]) : std::make_pair(0.0, 0.0);
}

/// The place on the screen of `seconds` and `hz` in `kind`'s pane of `document` (time along x,
/// frequency up; without a time half way across), through the axes the pane drew with; nothing
/// when the pane is not shown so or the place lies off it.
std::optional<QPoint> panePoint(const ProgramState::Document& document, const QString& kind,
                                std::optional<double> seconds, double hz)
{
    const ProgramState::Pane* pane = document.pane(kind);
    if (pane == nullptr || pane->facts.text(QStringLiteral("frequency axis")) != QStringLiteral("vertical"))
        return std::nullopt;
    const double low = pane->facts.number(QStringLiteral("frequency low"));
    const double high = pane->facts.number(QStringLiteral("frequency high"));
    const bool log = pane->facts.text(QStringLiteral("frequency scale")) == QStringLiteral("logarithmic");
    const double up = log ? std::log(hz / low) / std::log(high / low) : (hz - low) / (high - low);
    const double start = pane->facts.number(QStringLiteral("time start"));
    const double end = pane->facts.number(QStringLiteral("time end"));
    const double across = seconds ? (*seconds - start) / (end - start) : 0.5;
    if (!(up > 0.0 && up < 1.0 && across > 0.0 && across < 1.0))
        return std::nullopt;
    const QRect& r = pane->rect;
    return QPoint(r.left() + int(across * r.width()), r.top() + int((1.0 - up) * r.height()));
}

struct ChartRun
{
    QProcess* program = nullptr;
    xcb_window_t window = 0; ///< the main window
    xcb_window_t generator = 0;
    xcb_window_t chart = 0;
};

/// The program of `run` started on a new recording, and its vowel chart shown (the way of
/// VowelChartOpening). Nothing when a window does not show (`why` says what was seen).
std::optional<ChartRun> startWithVowelChart(X11Windows& x, ProgramRun& run, std::string& why)
{
    ChartRun started;
    ProgramState& state = run.state();
    if (!run.stateBusStarted()) {
        why = "the private bus the program's state is read on did not start";
        return std::nullopt;
    }
    started.program = &run.start({}, true);
    const std::optional<xcb_window_t> main =
        waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
    if (!main) {
        why = "no new recording\n" + titles(x, run);
        return std::nullopt;
    }
    started.window = *main;
    // The menu bar is read from the window's picture: the window drawn with its new recording.
    if (!state.settle(90000)) {
        why = "the new recording never settled: " + state.report();
        return std::nullopt;
    }
    const std::optional<VowelChartOpening::Windows> opened = VowelChartOpening::openVowelChart(x, run, *main, why);
    if (!opened)
        return std::nullopt;
    started.generator = opened->generator;
    started.chart = opened->chart;
    return started;
}

/// The settings file the program wrote at its end in `run`; an empty document when it cannot be read.
XmlDocument writtenSettings(const ProgramRun& run)
{
    QFile file(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    return file.open(QIODevice::ReadOnly) ? XmlDocument::parse(file.readAll().toStdString()) : XmlDocument();
}

/// The tone generator's record in a settings file the program wrote (null when there is none).
XmlElement writtenToneRecord(const XmlDocument& settings)
{
    XmlElement tone;
    for (const XmlElement& child : settings.root().childElements("ToneGeneratorOptions"))
        tone = child;
    return tone;
}

/// As above for a run of startWithVowelChart; true once it ended with 0.
bool endWithoutSaving(X11Windows& x, const ProgramRun& run, const ChartRun& started)
{
    return ProgramWalk::endWithoutSaving(x, run, *started.program, started.window, 30000) &&
           started.program->exitStatus() == QProcess::NormalExit && started.program->exitCode() == 0;
}

/// What the chart published of its last paint (VowelChartGraph): its scale and harmonic lines,
/// whether it has painted them, and the centres of the path nodes it drew, in the chart window's
/// pixels.
struct ChartFacts
{
    QString scale; ///< "logarithmic" or "linear"
    QString lines; ///< "off", "English" or "German"
    bool drawn = false;
    std::vector<QPointF> nodes;

    std::string describe() const
    {
        std::string out = (scale + QStringLiteral(", lines ") + lines).toStdString();
        out += drawn ? ", drawn, nodes:" : ", not drawn, nodes:";
        for (QPointF n : nodes)
            out += " " + std::to_string(n.x()) + "," + std::to_string(n.y());
        return out;
    }
    /// Whether a node was drawn within `pixels` of `at`.
    bool nodeAt(QPointF at, double pixels = 3.0) const
    {
        return std::any_of(nodes.begin(), nodes.end(), [&](QPointF n) { return QLineF(n, at).length() <= pixels; });
    }
};

/// The chart's facts as it published them (VowelChartOpening::readChartNode); nothing while the
/// chart is not in the tree.
std::optional<ChartFacts> readChart(AccessibleTexts& bus, X11Windows& x, xcb_window_t chart)
{
    const std::optional<VowelChartOpening::ChartNode> node = VowelChartOpening::readChartNode(bus, x, chart);
    if (!node)
        return std::nullopt;
    ChartFacts read;
    read.scale = node->facts.text(QStringLiteral("scale"));
    read.lines = node->facts.text(QStringLiteral("lines"));
    read.drawn = node->facts.text(QStringLiteral("drawn")) == QStringLiteral("yes");
    QString nodes = node->facts.text(QStringLiteral("nodes"));
    if (nodes != QStringLiteral("none")) {
        nodes.chop(3); // " px"
        for (const QString& place : nodes.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            const QStringList xy = place.split(QLatin1Char(' '));
            if (xy.size() == 2)
                read.nodes.push_back(QPointF(node->origin) + QPointF(xy[0].toDouble(), xy[1].toDouble()));
        }
    }
    return read;
}

/// The chart's facts once `holds` accepts them (read again for at most `ms`); the last read
/// otherwise (an empty one when the chart was never found).
ChartFacts waitForChart(ProgramRun& run, X11Windows& x, xcb_window_t chart, const std::function<bool(const ChartFacts&)>& holds,
                        int ms = 20000)
{
    ChartFacts last;
    ProgramRun::waitUntil([&] {
        const std::optional<ChartFacts> read = readChart(run.accessible(), x, chart);
        if (read)
            last = *read;
        return read && holds(*read);
    }, ms);
    return last;
}

/// Until the chart has painted its plot; the facts then.
ChartFacts waitForChartDrawn(ProgramRun& run, X11Windows& x, xcb_window_t chart)
{
    return waitForChart(run, x, chart, [](const ChartFacts& c) { return c.drawn; });
}

/// A picture of the chart, kept as `name`, once the chart has painted its plot on the `scale`
/// with the harmonic `lines` (its facts): for the checks of the picture itself (where its
/// symbols, lines and labels are drawn).
QImage chartShot(ProgramRun& run, X11Windows& x, xcb_window_t chart, const QString& scale, const QString& lines,
                 const QString& name)
{
    const ChartFacts painted = waitForChart(run, x, chart, [&](const ChartFacts& c) {
        return c.drawn && c.scale == scale && c.lines == lines;
    });
    EXPECT_TRUE(painted.drawn && painted.scale == scale && painted.lines == lines)
        << name.toStdString() << ": the chart painted " << painted.describe();
    return keepShot(x, chart, run, name);
}

/// The entry named `entry` of the chart's context menu, by a right click on the chart's empty
/// upper left (PointerMenus::chooseFromContextMenu: tried up to three times, the entry clicked
/// where the program's accessibility places it), once the menu has closed as the program took the
/// click, and the entry acted with it. False, with `why` saying what was seen, when no try chose it.
bool chooseChartMenuEntry(X11Windows& x, ProgramRun& run, xcb_window_t chart, const QString& entry, std::string& why,
                          const QString& shotPrefix = QStringLiteral("vowelchart-menu"))
{
    if (!PointerMenus::chooseFromContextMenu(x, run, VowelChartOpening::screenPoint(x, chart, QPoint(30, 80)), entry,
                                             nullptr, shotPrefix, &why))
        return false;
    if (!ProgramRun::waitUntil([&] { return !AccessibleMenus::shownMenu(run.accessible()); }, 10000)) {
        why = "the chart's menu stayed open after the click on " + entry.toStdString();
        return false;
    }
    return true;
}

/// Path nodes put on the chart with its add-node tool (on, a click at each place, off).
void putNodes(X11Windows& x, ProgramRun& run, xcb_window_t chart, std::initializer_list<QPointF> places)
{
    const auto tool = [&] {
        return VowelChartOpening::clickNamed(x, run, chart, QStringLiteral("Vowel Chart"), VowelChartOpening::addNodesButton);
    };
    ASSERT_TRUE(tool());
    for (const QPointF& at : places)
        ASSERT_TRUE(VowelChartOpening::clickIn(x, chart, at));
    ASSERT_TRUE(tool()); // the tool off
}

TEST(ProgramVowelChart, VowelsLinesAndLabelsWhereTheyBelongAndPathEditsWriteTheProfile)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    IPAChartTable charts;
    ASSERT_TRUE(charts.loadFromFile(":/res/DefaultSettings.hv", "IPAChartTable"));
    ASSERT_NE(charts.current(), nullptr);
    const IPAChartData& vowels = *charts.current();
    ASSERT_GE(vowels.vowels.size(), 10u);

    ProgramRun run(QStringLiteral("walk-vowelchart"));
    X11Keys keys;
    std::string why;

    // ---- Edit > Open Sound Generator..., the Resonances tab, Show Vowel Chart
    const std::optional<ChartRun> started = startWithVowelChart(x, run, why);
    ASSERT_TRUE(started.has_value()) << why << "\n" << run.diagnostics();
    const xcb_window_t window = started->window;
    const xcb_window_t generator = started->generator;
    const xcb_window_t chart = started->chart;
    const auto screen = [&](xcb_window_t on, QPointF at) { return VowelChartOpening::screenPoint(x, on, at); };
    const auto click = [&](xcb_window_t on, QPointF at) { return VowelChartOpening::clickIn(x, on, at); };
    keepShot(x, generator, run, QStringLiteral("vowelchart-resonances.png"));

    // A picture of the chart once it has painted on that scale with those lines.
    const auto painted = [&](const QString& scale, const QString& lines, const QString& name) {
        return chartShot(run, x, chart, scale, lines, name);
    };
    const QString logarithmic = QStringLiteral("logarithmic"), linear = QStringLiteral("linear");
    const QString off = QStringLiteral("off"), inEnglish = QStringLiteral("English"), inGerman = QStringLiteral("German");
    // An entry of the chart's context menu.
    const auto menuEntry = [&](const char* entry) {
        return chooseChartMenuEntry(x, run, chart, QString::fromLatin1(entry), why);
    };

    // ---- the vowels, logarithmic (the built-in scale), then linear
    Axes axes{chartArea(run, x, chart), true};
    ASSERT_TRUE(waitForChartDrawn(run, x, chart).drawn) << "the chart painted its plot";
    const QImage logShot = painted(logarithmic, off, QStringLiteral("vowelchart-log.png"));
    ASSERT_GT(axes.area.height(), 300) << "the chart fills the window below its control strip";
    expectVowelsAt(logShot, axes, vowels, "logarithmic");

    ASSERT_TRUE(menuEntry("Logarithmic Scale")) << why; // off: linear
    const QImage linearShot = painted(linear, off, QStringLiteral("vowelchart-linear.png"));
    axes.logarithmic = false;
    EXPECT_GT(differingPixels(logShot, linearShot, axes.area), 100) << "the scale changed";
    expectVowelsAt(linearShot, axes, vowels, "linear");

    // ---- harmonic lines, English, German, English again
    ASSERT_TRUE(menuEntry("Show Harmonic Vowels")) << why;
    const QImage english = painted(linear, inEnglish, QStringLiteral("vowelchart-lines-en.png"));
    for (const HarmonicVowelPainter::Ratio& ratio : HarmonicVowelPainter::ratioTable())
        EXPECT_GE(lineCoverage(english, axes, ratio), 0.6) << ratio.english;
    EXPECT_LT(lineCoverage(linearShot, axes, HarmonicVowelPainter::ratioTable()[1]), 0.3)
        << "no octave line before the lines were switched on";
    // Below unison (F2 under F1) the chart is shaded; above it, between the lines, it is not.
    for (const auto& [f1, f2] : {std::pair{1100.0, 500.0}, {1000.0, 700.0}, {700.0, 480.0}}) {
        EXPECT_EQ(medianAround(english, axes.at(f1, f2).toPoint()), invalidRegion) << f1 << " / " << f2;
        EXPECT_EQ(medianAround(linearShot, axes.at(f1, f2).toPoint()), background) << f1 << " / " << f2;
    }
    // Toggle Language by its key on the main window; the chart's picture once it has painted its
    // lines labelled in `lines`. A toggle saves the user settings first (the file is replaced), so
    // the key is seen taken by the file, also where it changes nothing on the chart.
    const QString settingsFile = run.dataFolder() + QStringLiteral("UserSettings.hv");
    const auto settingsWrite = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(settingsFile).constData(), &st) == 0
                   ? std::tuple{st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec}
                   : std::tuple{ino_t(0), time_t(0), long(0)};
    };
    const auto toggleLanguage = [&](const QString& name, const QString& lines) {
        const auto written = settingsWrite();
        const auto toggled = [&] { return settingsWrite() != written; };
        // A key given at once after the focus moved can be lost (as in ProgramTake): given again
        // while its effect has not come.
        bool done = false;
        for (int attempt = 0; attempt < 3 && !done; ++attempt) {
            keys.focus(window);
            XdoTool::keys({QStringLiteral("ctrl+shift+l")});
            done = ProgramRun::waitUntil(toggled, 15000);
        }
        EXPECT_TRUE(done) << name.toStdString() << ": the toggle saved the user settings";
        return painted(linear, lines, name);
    };
    // The first toggle leaves the system's language (English on the test display) for English,
    // the second picks German, the third English again. A chart drawn anew may set a few single
    // pixels of its aliased lines otherwise; the relabelling changes thousands.
    const QImage stillEnglish = toggleLanguage(QStringLiteral("vowelchart-lines-en-chosen.png"), inEnglish);
    const QImage german = toggleLanguage(QStringLiteral("vowelchart-lines-de.png"), inGerman);
    const QImage englishAgain = toggleLanguage(QStringLiteral("vowelchart-lines-en-again.png"), inEnglish);
    const int relabelled = differingPixels(english, german, axes.area);
    EXPECT_GT(relabelled, 2000) << "the labels read in German";
    EXPECT_LT(differingPixels(english, stillEnglish, axes.area), relabelled / 20) << "English chosen: the same labels";
    EXPECT_LT(differingPixels(english, englishAgain, axes.area), relabelled / 20) << "the English labels came back";
    for (const HarmonicVowelPainter::Ratio& ratio : HarmonicVowelPainter::ratioTable())
        EXPECT_GE(lineCoverage(german, axes, ratio), 0.6) << ratio.german;
    ASSERT_TRUE(menuEntry("Show Harmonic Vowels")) << why; // lines off again

    // ---- the chart's profile list: "Default Settings" loads its resonances into the generator, whose Apply resonances is then checked.
    AccessibleTexts& a11y = run.accessible();
    const auto applyChecked = [&] {
        const std::optional<AccessibleWidgets::Found> box = AccessibleWidgets::shown(
            a11y, QStringLiteral("Generate Sound"), QStringLiteral("Apply resonances"), QStringLiteral("check box"));
        return box && AccessibleWidgets::checked(a11y, box->ref);
    };
    ASSERT_TRUE(VowelChartOpening::chooseChartProfile(x, run, chart, QStringLiteral("Default Settings"), why)) << why;
    EXPECT_TRUE(ProgramRun::waitUntil(applyChecked, 10000)) << "Apply resonances is checked";
    keepShot(x, generator, run, QStringLiteral("vowelchart-applied.png"));

    // ---- the path: three nodes put, the second dragged, the first deleted
    const QPointF first = axes.at(400, 2600), second = axes.at(600, 900), moved = axes.at(800, 1900),
                  third = axes.at(1000, 1500);
    putNodes(x, run, chart, {first, second, third});
    if (HasFatalFailure())
        return;
    x.grab(chart);
    // The program takes the drag, the click and the button in order.
    ASSERT_TRUE(XdoTool::drag(screen(chart, second), screen(chart, moved)));
    ASSERT_TRUE(click(chart, first));
    ASSERT_TRUE(VowelChartOpening::clickNamed(x, run, chart, QStringLiteral("Vowel Chart"), VowelChartOpening::deleteNodeButton));
    // Two nodes are left, drawn at the moved and the third place; none where the first was.
    const ChartFacts path = waitForChart(run, x, chart, [&](const ChartFacts& c) {
        return c.nodes.size() == 2 && c.nodeAt(moved) && c.nodeAt(third);
    });
    keepShot(x, chart, run, QStringLiteral("vowelchart-path.png"));
    EXPECT_EQ(path.nodes.size(), 2u);
    EXPECT_TRUE(path.nodeAt(moved));
    EXPECT_TRUE(path.nodeAt(third));
    EXPECT_FALSE(path.nodeAt(first));

    // ---- the timeline on the Resonances tab: pressed off the nodes and dragged back into the
    // transition from the first node to the second. The nodes stand at 0 and 0.5 of the sound;
    // with the built-in smoothness the transition to the second runs from 0.5 to 0.65, and the
    // drag ends in its middle, at 0.575.
    const QImage before = keepShot(x, generator, run, QStringLiteral("vowelchart-timeline-before.png"));
    // The strip where the program's accessibility places it; its drawn edges along a row above
    // its nodes, the presses below them, above the scale.
    const std::optional<AccessibleWidgets::Found> timeline = AccessibleWidgets::shown(
        run.accessible(), QStringLiteral("Generate Sound"), QStringLiteral("Resonance path timeline"), QString());
    const std::optional<QRect> timelineOnScreen = timeline ? run.accessible().extentsOf(timeline->ref) : std::nullopt;
    const std::optional<QRect> generatorOnScreen = x.rectOf(generator);
    ASSERT_TRUE(timelineOnScreen && !timelineOnScreen->isEmpty() && generatorOnScreen)
        << "the Resonances page's timeline: "
        << run.accessible().namesBelow(QStringLiteral("Generate Sound")).join(QStringLiteral(" | ")).toStdString();
    const QRect strip = timelineOnScreen->translated(-generatorOnScreen->topLeft()) & before.rect();
    const int edgeRow = strip.top() + 5;
    const int stripRow = strip.top() + 34;
    int left = strip.left();
    while (left < strip.right() && before.pixel(left, edgeRow) != background)
        ++left;
    int right = left;
    while (right < strip.right() && before.pixel(right + 1, edgeRow) == background)
        ++right;
    const int track = right - left + 1 - 31; // the strip's margins: 15 px left, 16 px right
    ASSERT_GT(track, 200) << "the timeline strip from " << left << " to " << right;
    const auto atFraction = [&](double f) { return QPoint(left + 15 + int(std::lround(f * track)), stripRow); };
    x.grab(generator);
    ASSERT_TRUE(XdoTool::drag(screen(generator, atFraction(0.9)), screen(generator, atFraction(0.575))));
    // For the developer: the strip after the drag (the program takes the close below after the
    // drag in any case; what the drag did is read from the settings it writes).
    keepShot(x, generator, run, QStringLiteral("vowelchart-timeline-after.png"));

    ASSERT_TRUE(endWithoutSaving(x, run, *started)) << run.diagnostics();

    // ---- what the program wrote
    const XmlDocument settings = writtenSettings(run);
    const XmlElement tone = writtenToneRecord(settings);
    ASSERT_FALSE(tone.isNull()) << "the tone generator's record";
    const std::vector<XmlElement> nodes = tone.findChild("Nodes").childElements("Node");
    ASSERT_EQ(nodes.size(), 2u);
    // One pixel of the linear axes is about 2 Hz of F1 and 5 Hz of F2.
    const auto expectPlace = [&](const XmlElement& node, QPointF place, const char* what) {
        const auto [f1, f2] = firstTwo(node);
        const auto [wantF1, wantF2] = axes.resonances(place);
        EXPECT_NEAR(f1, wantF1, 6.0) << what;
        EXPECT_NEAR(f2, wantF2, 16.0) << what;
    };
    expectPlace(nodes[0], moved, "the dragged node, now the first");
    expectPlace(nodes[1], third, "the third node");
    const XmlElement options = findElement(settings.root(), "Options");
    EXPECT_EQ(options.findAttribute("vowelChartProfile").value(), "Default Settings");
    EXPECT_EQ(nodes[0].findAttribute("timeFraction").value(), "0.0");
    EXPECT_EQ(nodes[1].findAttribute("timeFraction").value(), "0.5");
    // Where the drag ended the generator was handed resonances half way from the first node's to
    // the second's (in cents): F1 from about 800 up to 1000 Hz, F2 from 1900 down to 1500 Hz.
    const auto [playedF1, playedF2] = firstTwo(tone.findChild("DefaultNode"));
    const auto [fromF1, fromF2] = firstTwo(nodes[0]);
    const auto [toF1, toF2] = firstTwo(nodes[1]);
    EXPECT_NEAR(playedF1, std::sqrt(fromF1 * toF1), 0.25 * (toF1 - fromF1)) << "from " << fromF1 << " to " << toF1;
    EXPECT_NEAR(playedF2, std::sqrt(fromF2 * toF2), 0.25 * (fromF2 - toF2)) << "from " << fromF2 << " to " << toF2;
}

// The chart's context menu "Delete All Resonance Path Nodes" (a right click on the chart, real X
// input): two nodes put with the add-node tool are drawn, and after the entry neither is. (Whether
// the path reaches the settings file depends on the profile chosen; the walk above reads that.)
TEST(ProgramVowelChart, TheChartMenuDeletesEveryPathNode)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("walk-vowelchart-delete-all"));
    std::string why;
    const std::optional<ChartRun> started = startWithVowelChart(x, run, why);
    ASSERT_TRUE(started.has_value()) << why << "\n" << run.diagnostics();
    const xcb_window_t chart = started->chart;
    const Axes axes{chartArea(run, x, chart), true};
    ASSERT_TRUE(waitForChartDrawn(run, x, chart).drawn) << "the chart painted its plot";
    keepShot(x, chart, run, QStringLiteral("vowelchart-delete-all-start.png"));
    ASSERT_GT(axes.area.height(), 300);

    const QPointF first = axes.at(400, 2600), second = axes.at(1000, 1500);
    putNodes(x, run, chart, {first, second});
    if (HasFatalFailure())
        return;
    const ChartFacts withNodes =
        waitForChart(run, x, chart, [&](const ChartFacts& c) { return c.nodeAt(first) && c.nodeAt(second); });
    keepShot(x, chart, run, QStringLiteral("vowelchart-delete-all-nodes.png"));
    ASSERT_TRUE(withNodes.nodeAt(first)) << "the first node is drawn";
    ASSERT_TRUE(withNodes.nodeAt(second)) << "the second node is drawn";

    ASSERT_TRUE(chooseChartMenuEntry(x, run, chart, QStringLiteral("Delete All Resonance Path Nodes"), why,
                                     QStringLiteral("vowelchart-delete-all-menu")))
        << why;
    const ChartFacts emptied = waitForChart(run, x, chart, [](const ChartFacts& c) { return c.nodes.empty(); });
    keepShot(x, chart, run, QStringLiteral("vowelchart-delete-all-done.png"));
    EXPECT_TRUE(emptied.nodes.empty()) << "no node is drawn";

    EXPECT_TRUE(endWithoutSaving(x, run, *started)) << run.diagnostics();
}

// Path nodes put on the chart while no profile was chosen from its list (the generator's
// resonances not applied) outlive the program: it ends, and started again it draws them on its
// chart where they were put. The settings it wrote at the end hold them (they were left out of the
// written profile while its resonances were not applied, so a restart lost them).
TEST(ProgramVowelChart, PathNodesPutWithNoProfileChosenAreThereAfterARestart)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("walk-vowelchart-restart"));
    std::string why;
    std::optional<ChartRun> started = startWithVowelChart(x, run, why);
    ASSERT_TRUE(started.has_value()) << why << "\n" << run.diagnostics();
    const Axes axes{chartArea(run, x, started->chart), true};
    const ChartFacts start = waitForChartDrawn(run, x, started->chart);
    keepShot(x, started->chart, run, QStringLiteral("vowelchart-restart-start.png"));
    ASSERT_TRUE(start.drawn) << "the chart painted its plot";
    ASSERT_GT(axes.area.height(), 300);
    const QPointF first = axes.at(400, 2600), second = axes.at(1000, 1500);
    EXPECT_FALSE(start.nodeAt(first)) << "no node there before";
    putNodes(x, run, started->chart, {first, second});
    if (HasFatalFailure())
        return;
    const ChartFacts put =
        waitForChart(run, x, started->chart, [&](const ChartFacts& c) { return c.nodeAt(first) && c.nodeAt(second); });
    keepShot(x, started->chart, run, QStringLiteral("vowelchart-restart-put.png"));
    ASSERT_TRUE(put.nodeAt(first)) << "the first node is drawn";
    ASSERT_TRUE(put.nodeAt(second)) << "the second node is drawn";
    ASSERT_TRUE(endWithoutSaving(x, run, *started)) << run.diagnostics();

    const XmlDocument settings = writtenSettings(run);
    const XmlElement tone = writtenToneRecord(settings);
    ASSERT_FALSE(tone.isNull()) << "the tone generator's record";
    EXPECT_EQ(tone.findAttribute("applyFormantFilter").value(), "false") << "no profile chosen";
    const std::vector<XmlElement> nodes = tone.findChild("Nodes").childElements("Node");
    ASSERT_EQ(nodes.size(), 2u) << "the path in the settings written at the end";

    started = startWithVowelChart(x, run, why);
    ASSERT_TRUE(started.has_value()) << why << "\n" << run.diagnostics();
    // Drawn again with the chart: its nodes are there once the chart is, near the resonances they
    // were put at on the plot as it is laid out now (within half a node's ring: a node's F2 comes
    // back some 8 pixels lower, which is not this walk's to judge).
    const Axes axesAgain{chartArea(run, x, started->chart), true};
    const QPointF firstAgain = axesAgain.at(400, 2600), secondAgain = axesAgain.at(1000, 1500);
    const ChartFacts again = waitForChart(run, x, started->chart, [&](const ChartFacts& c) {
        return c.drawn && c.nodeAt(firstAgain, 12.0) && c.nodeAt(secondAgain, 12.0);
    });
    keepShot(x, started->chart, run, QStringLiteral("vowelchart-restart-again.png"));
    for (QPointF node : again.nodes) {
        const auto [f1, f2] = axesAgain.resonances(node);
        std::printf("[ measured ] a node after the restart at F1 %.0f Hz, F2 %.0f Hz\n", f1, f2);
    }
    EXPECT_TRUE(again.nodeAt(firstAgain, 12.0)) << "the first node is drawn after the restart: " << again.describe();
    EXPECT_TRUE(again.nodeAt(secondAgain, 12.0)) << "the second node is drawn after the restart: " << again.describe();
    EXPECT_TRUE(endWithoutSaving(x, run, *started)) << run.diagnostics();
}

/// The vowel under the program's cursor matched by its smoothed spectrum, by real input: a click at
/// `cursorAt` (a pixel of `window`, in the spectrogram) puts the cursor there; Edit > Open Sound
/// Generator, its Resonances tab, Show Vowel Chart; the chart's profile list loads "Default
/// Settings" (resonances applied), one path node is put far from every vowel, and the resonance
/// page's Manage resonances > Match smoothed spectrum moves it. `ring` gets the centre of the
/// node the chart drew after the match (none when there is none), `axes` the chart's axes. Pictures:
/// `name`-*.png. `state` reads the program's one document.
void matchAtCursor(X11Windows& x, ProgramRun& run, ProgramState& state, xcb_window_t window, QPoint cursorAt,
                   const QString& name, Axes* axes, std::optional<QPointF>* ring)
{
    const auto click = [&](xcb_window_t on, QPointF at) { return VowelChartOpening::clickIn(x, on, at); };
    const auto cursor = [](const ProgramState::Snapshot& s) {
        return s.documents.size() == 1 ? s.documents.front().facts.text(QStringLiteral("cursor")) : QString();
    };
    ASSERT_TRUE(state.waitFor([&](const ProgramState::Snapshot& s) { return !cursor(s).isEmpty(); }, 30000,
                              QStringLiteral("document")))
        << state.report();
    const QString cursorBefore = cursor(state.last());
    ASSERT_TRUE(click(window, cursorAt));
    // The match reads the spectrum at the program's cursor: it is there once the document says so.
    ASSERT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) { return !cursor(s).isEmpty() && cursor(s) != cursorBefore; }, 15000,
        QStringLiteral("cursor")))
        << "the click put the cursor\n" << state.report();
    ASSERT_TRUE(state.settle(30000)) << state.report();
    keepShot(x, window, run, name + QStringLiteral("-cursor.png"));

    std::string why;
    const std::optional<VowelChartOpening::Windows> opened = VowelChartOpening::openVowelChart(x, run, window, why);
    ASSERT_TRUE(opened.has_value()) << why;
    const xcb_window_t generator = opened->generator;
    const xcb_window_t chart = opened->chart;
    *axes = Axes{chartArea(run, x, chart), true};
    ASSERT_TRUE(waitForChartDrawn(run, x, chart).drawn) << "the chart painted its plot";
    keepShot(x, chart, run, name + QStringLiteral("-chart.png"));
    ASSERT_GT(axes->area.height(), 300) << "the chart fills the window below its control strip";

    // "Default Settings" from the chart's profile list, then one node far from every vowel.
    ASSERT_TRUE(VowelChartOpening::chooseChartProfile(x, run, chart, QStringLiteral("Default Settings"), why)) << why;
    const QPointF put = axes->at(1100, 2800);
    putNodes(x, run, chart, {put});
    if (::testing::Test::HasFatalFailure())
        return;
    const ChartFacts before = waitForChart(run, x, chart, [](const ChartFacts& c) { return c.nodes.size() == 1; });
    keepShot(x, chart, run, name + QStringLiteral("-put.png"));
    ASSERT_EQ(before.nodes.size(), 1u) << "the node is drawn";
    EXPECT_TRUE(before.nodeAt(put)) << "where it was put";

    // Manage resonances > Match smoothed spectrum.
    // The button where the Generate Sound window says it is.
    // (A push button with a menu: its role is one of the buttons'.)
    const std::optional<AccessibleWidgets::Found> manage = AccessibleWidgets::find(
        run.accessible(), [](const QString& title) { return title == QStringLiteral("Generate Sound"); },
        [](const QString& name, const QString& role) {
            return name == QStringLiteral("Manage resonances") && role.contains(QStringLiteral("button"));
        });
    const std::optional<QRect> manageAt = manage ? run.accessible().extentsOf(manage->ref) : std::nullopt;
    ASSERT_TRUE(manageAt && !manageAt->isEmpty())
        << "the resonance page's Manage resonances button: "
        << run.accessible().namesBelow(QStringLiteral("Generate Sound")).join(QStringLiteral(" | ")).toStdString();
    x.grab(generator); // raised above other tests' windows
    // The menu closes as the program takes the click, and the match is made with it.
    const bool matched = PointerMenus::chooseFromContextMenu(x, run, manageAt->center(), QStringLiteral("Match smoothed spectrum"), nullptr,
                                                             QStringLiteral("manage-resonances"), &why, 1) &&
                         ProgramRun::waitUntil([&] { return !AccessibleMenus::shownMenu(run.accessible()); }, 10000);
    ASSERT_TRUE(matched) << why;
    keepShot(x, generator, run, name + QStringLiteral("-generator.png"));
    const ChartFacts after = waitForChart(run, x, chart, [&](const ChartFacts& c) {
        return c.nodes.size() == 1 && QLineF(c.nodes.front(), put).length() > 10.0;
    }, 10000);
    keepShot(x, chart, run, name + QStringLiteral("-matched.png"));
    if (after.nodes.size() == 1)
        *ring = after.nodes.front();
}

/// The vowel at `seconds` and `hz` in the spectrogram of the program's one document in `window`
/// (through the pane's axes as the program's state gives them) matched by its smoothed spectrum
/// (matchAtCursor): the centre of the node the chart drew after the match, none when there is
/// none or the place is not shown; `axes` the chart's axes.
std::optional<QPointF> matchInSpectrogram(X11Windows& x, ProgramRun& run, ProgramState& state, xcb_window_t window,
                                          double seconds, double hz, const QString& name, Axes* axes)
{
    const ProgramState::Snapshot& shown = state.last();
    const std::optional<QPoint> at = shown.documents.size() == 1
                                         ? panePoint(shown.documents.front(), QStringLiteral("Spectrogram"), seconds, hz)
                                         : std::nullopt;
    const std::optional<QRect> placed = x.rectOf(window);
    EXPECT_TRUE(at && placed) << seconds << " s, " << hz << " Hz in the spectrogram: " << state.report();
    if (!at || !placed)
        return std::nullopt;
    std::optional<QPointF> ring;
    matchAtCursor(x, run, state, window, *at - placed->topLeft(), name, axes, &ring);
    return ring;
}

/// The matched node's (F1, F2) within 50 Hz and 150 Hz of the vowel's (the smoothed curve peaks
/// among the harmonics nearest a formant), and of the chart's symbols the vowel's own `symbol`
/// nearest to the node.
void expectMatched(QPointF ring, const Axes& axes, const IPAChartData& chart, const char* what, double wantedF1,
                   double wantedF2, const QString& symbol)
{
    const auto [f1, f2] = axes.resonances(ring);
    std::printf("[ measured ] %s: F1 %.0f (%+.0f Hz), F2 %.0f (%+.0f Hz)\n", what, f1, f1 - wantedF1, f2,
                f2 - wantedF2);
    EXPECT_NEAR(f1, wantedF1, 50.0);
    EXPECT_NEAR(f2, wantedF2, 150.0);
    QString nearest;
    double shortest = 1e9;
    for (const IPAChartData::Vowel& vowel : chart.vowels) {
        const double d = QLineF(ring, axes.at(vowel.f1, vowel.f2)).length();
        if (d < shortest) {
            shortest = d;
            nearest = vowel.symbol;
        }
    }
    EXPECT_EQ(nearest, symbol) << shortest << " px away";
}

/// The level (dB) of the strongest partial at a multiple of `f0` in [low, high] Hz of `sound`.
double partialLevel(const std::vector<float>& sound, double f0, double low, double high)
{
    double strongest = 1e-30;
    for (int k = int(std::ceil(low / f0)); k * f0 <= high; ++k)
        strongest = std::max(strongest, ToneFrequency::power(sound, 0, 1, k * f0, ProgramKeyboardPanes::rate));
    return 10.0 * std::log10(strongest);
}

// A vowel's symbol pressed on the chart sounds that vowel on the tone generator: the speaker's
// monitor hears it for about a second, as partials at multiples of the chart's fundamental (75 Hz)
// shaped by the vowel's resonances. The partials near 700 Hz stand against those near 275 Hz
// more than 10 dB higher for aː (F1 700 Hz) than for iː (F1 275 Hz), and the partials stand
// above the spectrum half way between them. A press beside every symbol sounds nothing.
TEST(ProgramVowelChart, APressedVowelSymbolSoundsThatVowel)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";
    IPAChartTable charts;
    ASSERT_TRUE(charts.loadFromFile(":/res/DefaultSettings.hv", "IPAChartTable"));
    ASSERT_NE(charts.current(), nullptr);
    const auto vowel = [&](const QString& symbol) {
        const auto& all = charts.current()->vowels;
        const auto found = std::find_if(all.begin(), all.end(), [&](const IPAChartData::Vowel& v) { return v.symbol == symbol; });
        return found != all.end() ? std::optional<IPAChartData::Vowel>(*found) : std::nullopt;
    };
    const std::optional<IPAChartData::Vowel> i = vowel(QStringLiteral("iː")), a = vowel(QStringLiteral("aː"));
    ASSERT_TRUE(i && a) << "the built-in chart's iː and aː";

    ProgramRun run(QStringLiteral("walk-vowelchart-play"));
    std::string why;
    const std::optional<ChartRun> started = startWithVowelChart(x, run, why);
    ASSERT_TRUE(started.has_value()) << why << "\n" << run.diagnostics();
    const Axes axes{chartArea(run, x, started->chart), true};
    ASSERT_TRUE(waitForChartDrawn(run, x, started->chart).drawn) << "the chart painted its plot";
    keepShot(x, started->chart, run, QStringLiteral("vowelchart-play.png"));
    ASSERT_GT(axes.area.height(), 300);

    constexpr double f0 = 75.0; // the built-in vowelChartPlayFundamental
    const auto heardAfterPress = [&](QPointF at, const QString& name, bool expectSound) {
        ProgramKeyboardPanes::Ear ear(sound.speaker + QStringLiteral(".monitor"), run.root() + QLatin1Char('/') + name);
        EXPECT_TRUE(ear.started());
        EXPECT_TRUE(VowelChartOpening::clickIn(x, started->chart, at));
        // The loud 100 ms frames once a quiet one follows them (or what came within the limit).
        std::vector<float> loud;
        ProgramRun::waitUntil([&] {
            const std::vector<float> heard = ear.heard();
            const size_t frame = ProgramKeyboardPanes::rate / 10;
            loud.clear();
            bool ended = false;
            for (size_t s = 0; s + frame <= heard.size(); s += frame) {
                double sum = 0.0;
                for (size_t k = s; k < s + frame; ++k)
                    sum += double(heard[k]) * heard[k];
                const bool isLoud = std::sqrt(sum / double(frame)) > 0.002;
                if (isLoud)
                    loud.insert(loud.end(), heard.begin() + long(s), heard.begin() + long(s + frame));
                ended = ended || (!isLoud && !loud.empty());
            }
            return ended;
        }, expectSound ? 20000 : 3000);
        return loud;
    };
    // Beside every symbol: far up the chart at a low F1, where no vowel lies.
    EXPECT_TRUE(heardAfterPress(axes.at(230, 2900), QStringLiteral("heard-beside.raw"), false).empty())
        << "a press away from the symbols plays nothing";

    std::vector<double> contrast;
    for (const auto& [name, v] : {std::pair{"i", *i}, std::pair{"a", *a}}) {
        SCOPED_TRACE(name);
        // On the symbol: it stands centred just above its place.
        const std::vector<float> heard = heardAfterPress(axes.at(v.f1, v.f2) - QPointF(0, 4),
                                                         QStringLiteral("heard-%1.raw").arg(QLatin1String(name)), true);
        const double seconds = double(heard.size()) / ProgramKeyboardPanes::rate;
        EXPECT_GT(seconds, 0.6) << "it sounds for a moment";
        EXPECT_LT(seconds, 3.0) << "and ends by itself";
        if (heard.size() < size_t(ProgramKeyboardPanes::rate / 2))
            continue;
        // Partials at the fundamental's multiples, not between them.
        double onPartials = 0.0, between = 0.0;
        for (int k = 2; k <= 12; ++k) {
            onPartials += ToneFrequency::power(heard, 0, 1, k * f0, ProgramKeyboardPanes::rate);
            between += ToneFrequency::power(heard, 0, 1, (k + 0.5) * f0, ProgramKeyboardPanes::rate);
        }
        EXPECT_GT(10.0 * std::log10(onPartials / std::max(between, 1e-30)), 15.0) << "a voiced sound at 75 Hz";
        contrast.push_back(partialLevel(heard, f0, 600.0, 800.0) - partialLevel(heard, f0, 220.0, 330.0));
        std::printf("[ measured ] %s: partials near 700 Hz %+.1f dB against those near 275 Hz\n",
                    v.symbol.toUtf8().constData(), contrast.back());
    }
    ASSERT_EQ(contrast.size(), 2u);
    EXPECT_GT(contrast[1] - contrast[0], 10.0) << "the first resonance moved from 275 Hz to 700 Hz";
    EXPECT_TRUE(endWithoutSaving(x, run, *started)) << run.diagnostics();
}

// Synthetic vowels at the built-in chart's formants of three corner vowels (as the shared signals
// make their vowel: a harmonic source through a resonator cascade), each opened in the program; the
// spectrogram clicked in the middle of the sound puts the cursor there, the vowel chart's profile
// list loads "Default Settings" (resonances applied), one path node is put far from every vowel,
// and the resonance page's Manage resonances > Match smoothed spectrum moves it. Read back from
// where its ring is drawn, the node lies within 50 Hz of the vowel's F1 and 150 Hz of its F2 (the
// smoothed curve peaks among the harmonics nearest a formant, 120 Hz apart here), in the region
// of the vowel's symbol. Pictures: vowelmatch-*.png.
TEST(ProgramVowelChart, ASyntheticVowelMatchedByItsSmoothedSpectrumLandsAtItsSymbol)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    IPAChartTable charts;
    ASSERT_TRUE(charts.loadFromFile(":/res/DefaultSettings.hv", "IPAChartTable"));
    ASSERT_NE(charts.current(), nullptr);
    struct Case
    {
        const char* name;
        QString symbol;
        double f1, f2, f3;
    } cases[] = {{"i", QStringLiteral("iː"), 275.0, 2210.0, 2900.0},
                 {"a", QStringLiteral("aː"), 700.0, 1250.0, 2600.0},
                 {"u", QStringLiteral("uː"), 280.0, 680.0, 2400.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run(QStringLiteral("walk-vowelmatch"));
        ProgramState& state = run.state();
        std::optional<xcb_window_t> window;
        state.onFailure = [&](const QString& reason) {
            if (window)
                keepShot(x, *window, run, QStringLiteral("vowelmatch-%1-%2-failed.png").arg(QLatin1String(c.name), reason));
        };
        ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
        const QString documents = documentsFolder(run);
        ASSERT_FALSE(documents.isEmpty());
        const QString wav = documents + QStringLiteral("/vowel.wav");
        writeVowelWav(wav, 120.0, {{c.f1, 90.0}, {c.f2, 110.0}, {c.f3, 160.0}}, 3.0);
        QProcess& program = run.start({wav}, true);
        window = waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("vowel.wav")); }, 90000);
        ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
        ASSERT_TRUE(state.settle(60000, QStringLiteral("vowel.wav"))) << state.report();
        // The middle of the spectrogram: 1.5 s into the sound, about 300 Hz.
        Axes axes;
        const std::optional<QPointF> ring = matchInSpectrogram(
            x, run, state, *window, 1.5, 300.0, QStringLiteral("vowelmatch-%1").arg(QLatin1String(c.name)), &axes);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(ring.has_value());
        expectMatched(*ring, axes, *charts.current(), c.name, c.f1, c.f2, c.symbol);

        ASSERT_TRUE(ProgramWalk::endWithoutSaving(x, run, program, *window, 30000)) << run.diagnostics();
    }
}

// The shared signals' own vowel (every one of their sounds passes the resonances 700, 1200 and 2600 Hz) sung into the
// program's microphone: the glide (110 Hz rising to 440 Hz) played into the test's sound server and recorded, the
// cursor put a second into the voice (about 125 Hz: the harmonics lie close, as a low voice's do) and the vowel matched
// there as above. The node lands within the same tolerance of 700 and 1200 Hz, nearest the chart's symbol nearest to
// those resonances. Pictures: vowelrecord-*.png.
TEST(ProgramVowelChart, TheSharedSignalsVowelRecordedThroughTheMicrophoneLandsAtItsSymbol)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "glide.wav")
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";
    IPAChartTable charts;
    ASSERT_TRUE(charts.loadFromFile(":/res/DefaultSettings.hv", "IPAChartTable"));
    ASSERT_NE(charts.current(), nullptr);

    ProgramRun run(QStringLiteral("walk-vowelrecord"));
    ProgramState& state = run.state();
    ProgramTake take(run);
    state.onFailure = [&](const QString& reason) { keepShot(x, take.window(), run, reason + QStringLiteral("-failed.png")); };
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    ASSERT_NE(take.start(), nullptr) << run.diagnostics();
    ASSERT_TRUE(take.recordPlayed(sound.feed, signalFolder + QStringLiteral("/glide.wav"), 5000)) << run.diagnostics();
    const std::optional<QRect> placed = x.rectOf(take.window());
    ASSERT_TRUE(placed.has_value());
    XdoTool::park(placed->topLeft() + QPoint(placed->width() - 10, placed->height() - 10));

    // Where the voice starts in the take: its pitch track's first voiced frame (the recording began before the
    // singer). The cursor goes a second after it, at 300 Hz, through the spectrogram's axes once the take's
    // analysis is done and drawn.
    ASSERT_TRUE(state.settle(90000)) << state.report();
    ASSERT_EQ(state.last().documents.size(), 1u) << state.report();
    keepShot(x, take.window(), run, QStringLiteral("vowelrecord-take.png"));
    const std::optional<ProgramEndToEndSound::Samples> recorded = take.take();
    ASSERT_TRUE(recorded.has_value()) << "no recording file in the program's cache folder";
    const std::vector<PitchPoint> track = pitchTrack(recorded->values, recorded->rate, 90.0, 600.0);
    const auto voiced = std::find_if(track.begin(), track.end(), [](const PitchPoint& p) { return p.f0 > 0.0; });
    ASSERT_TRUE(voiced != track.end()) << "the voice in the take";
    // A second into the voice, at 300 Hz.
    Axes axes;
    const std::optional<QPointF> ring =
        matchInSpectrogram(x, run, state, take.window(), voiced->time + 1.0, 300.0, QStringLiteral("vowelrecord"), &axes);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(ring.has_value());
    QString symbol;
    double shortest = 1e9;
    for (const IPAChartData::Vowel& vowel : charts.current()->vowels) {
        const double d = QLineF(axes.at(700.0, 1200.0), axes.at(vowel.f1, vowel.f2)).length();
        if (d < shortest) {
            shortest = d;
            symbol = vowel.symbol;
        }
    }
    expectMatched(*ring, axes, *charts.current(), "recorded glide", 700.0, 1200.0, symbol);
}

// Hovering over a harmonic of a vowel in the spectrogram and in the spectrum reads out the
// harmonic's peak: on a synthetic vowel at 120 Hz (its fifth harmonic at 600 Hz), the pointer held
// at 590 Hz and at 612 Hz of the same column gives the same status-bar readout (frequency, note
// and level of the one peak), at 720 Hz (the sixth harmonic) another. The pointer's rows come from
// each pane's frequency axis as the program drew it (ProgramState), and a readout is read once the
// pane says it took the pointer there.
TEST(ProgramVowelChart, HoverOverAHarmonicReadsOutItsPeak)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("walk-vowelhover"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const QString documents = documentsFolder(run);
    ASSERT_FALSE(documents.isEmpty());
    const QString wav = documents + QStringLiteral("/vowel.wav");
    writeVowelWav(wav, 120.0, {{700.0, 90.0}, {1250.0, 110.0}, {2600.0, 160.0}}, 3.0);
    QProcess& program = run.start({wav}, true);
    std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("vowel.wav")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    state.onFailure = [&](const QString& reason) { keepShot(x, *window, run, reason + QStringLiteral("-failed.png")); };
    ASSERT_TRUE(state.settle(60000, QStringLiteral("vowel.wav"))) << state.report();
    // The pointer's place on the screen for `hz` in `kind`'s pane: on its frequency axis as it was
    // drawn, in the spectrogram 1.5 s into the sound, in the spectrum half way across.
    const auto placeOf = [&](const QString& kind, double hz) -> std::optional<QPoint> {
        const ProgramState::Document* document = state.last().document(QStringLiteral("vowel.wav"));
        if (document == nullptr)
            return std::nullopt;
        return panePoint(*document, kind, kind == QStringLiteral("Spectrogram") ? std::optional<double>(1.5) : std::nullopt,
                         hz);
    };
    // The pane's "pointer frequency" near `hz`: the program took the pointer's move there, and
    // set the status bar's readout with it.
    const auto pointerAt = [](const ProgramState::Snapshot& s, const QString& kind, double hz) {
        const ProgramState::Document* document = s.document(QStringLiteral("vowel.wav"));
        const ProgramState::Pane* pane = document != nullptr ? document->pane(kind) : nullptr;
        const double at = pane != nullptr ? pane->facts.number(QStringLiteral("pointer frequency")) : std::nan("");
        return std::abs(at / hz - 1.0) < 0.01;
    };
    // The status bar's readout (its labels' texts, as the program set them) with the pointer at
    // `hz` of `kind`'s pane.
    const auto readoutAt = [&](const QString& kind, double hz, const QString& name) {
        const std::optional<QPoint> at = placeOf(kind, hz);
        EXPECT_TRUE(at.has_value()) << kind.toStdString() << " at " << hz << " Hz: " << state.report();
        if (!at)
            return QStringList();
        XdoTool::park(*at);
        EXPECT_TRUE(state.waitFor([&](const ProgramState::Snapshot& s) { return pointerAt(s, kind, hz); }, 15000,
                                  QStringLiteral("pointer")))
            << "the pane took the pointer at " << hz << " Hz: " << state.report();
        keepShot(x, *window, run, name);
        return statusBarTexts(run.accessible(), QStringLiteral("vowel.wav"));
    };
    for (const char* pane : {"Spectrogram", "Spectrum"}) {
        SCOPED_TRACE(pane);
        const QString kind = QLatin1String(pane);
        const QString name = QStringLiteral("vowelhover-%1-").arg(kind.toLower());
        const QStringList below = readoutAt(kind, 590.0, name + QStringLiteral("590.png"));
        const QStringList next = readoutAt(kind, 720.0, name + QStringLiteral("720.png"));
        const QStringList above = readoutAt(kind, 612.0, name + QStringLiteral("612.png"));
        ASSERT_FALSE(below.isEmpty()) << "the status bar's labels";
        EXPECT_EQ(below.join(QLatin1Char('|')).toStdString(), above.join(QLatin1Char('|')).toStdString())
            << "both pointers read out the fifth harmonic's peak";
        EXPECT_NE(next.join(QLatin1Char('|')).toStdString(), below.join(QLatin1Char('|')).toStdString())
            << "the sixth harmonic reads out otherwise";
    }
    ASSERT_TRUE(ProgramWalk::endWithoutSaving(x, run, program, *window, 30000)) << run.diagnostics();
}

} // namespace ProgramVowelChartTest_detail
