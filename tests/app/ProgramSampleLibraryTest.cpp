// Help > Open Sample File in the real program on the test display, offline and with no setting:
// the library lists the catalogue built into the program; a sample typed into its list and opened
// with Return is fetched from the media folder beside the program's translations into the user's
// sample folder and opens as a document. An export of that document holds the signal the build
// wrote: its length, and the vibrato's centre, rate and extent.
//
// Screenshots (samplelibrary-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR
// set, written there.
#include "AccessibleRows.h"
#include "AccessibleTexts.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/generator/SampleMedia.h"
#include "PointerMenus.h"
#include "ProgramRun.h"
#include "ProgramStart.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace ProgramSampleLibraryTest_detail {

using namespace ProgramWalk;

struct MonoFile
{
    int rate = 0;
    std::vector<float> samples;
};

MonoFile readMonoFloats(const QString& path)
{
    MonoFile m;
    SoundFile file;
    if (path.isEmpty() || !file.open(path.toStdString(), SFM_READ) || file.info.channels != 1)
        return m;
    m.rate = file.info.samplerate;
    m.samples.resize(size_t(file.info.frames));
    m.samples.resize(size_t(std::max<sf_count_t>(sf_readf_float(file.handle, m.samples.data(), file.info.frames), 0)));
    file.close(false);
    return m;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ProgramSampleLibrary, ASampleChosenInTheLibraryOpensAsADocumentOffline)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("sample-library"));
    run.accessible(); // menus and the list are read through the program's accessibility
    xcb_window_t shown = 0;
    ASSERT_TRUE(startShowing(x, run, {}, QString(), shown)); // the new recording, settled
    const std::optional<xcb_window_t> window = shown;
    QProcess& program = *run.process();

    std::string why;
    ASSERT_TRUE(PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Help"), QStringLiteral("Open Sample File..."), nullptr, &why))
        << why;
    const std::optional<xcb_window_t> library = waitForDialog(x, run, QStringLiteral("Sample Library"), 30000);
    ASSERT_TRUE(library.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    X11Keys keys;
    ASSERT_TRUE(keys.focus(*library));
    AccessibleTexts& a11y = run.accessible();
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !accessibleRows(a11y, QStringLiteral("Sample Library"), false).isEmpty(); }, 30000))
        << "the list shows its samples";
    keepShot(x, *library, run, QStringLiteral("samplelibrary-list.png"));

    // The list finds a row by its first letters; Return is Open, the dialog's default button.
    ASSERT_TRUE(keys.type(*library, QStringLiteral("Vowel /a")));
    ASSERT_TRUE(ProgramRun::waitUntil(
        [&] { return accessibleRows(a11y, QStringLiteral("Sample Library"), true).value(0).startsWith(QStringLiteral("Vowel /a")); }, 30000))
        << "the typed letters chose the row: " << accessibleRows(a11y, QStringLiteral("Sample Library"), true).join(QStringLiteral(" | ")).toStdString();
    keepShot(x, *library, run, QStringLiteral("samplelibrary-chosen.png"));
    ASSERT_TRUE(keys.press(*library, QStringLiteral("Return")));

    const std::optional<xcb_window_t> opened = waitForSaved(x, run, QStringLiteral("vowel_a_vibrato.flac"), 60000);
    ASSERT_TRUE(opened.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(run.state().settle(60000, QStringLiteral("vowel_a_vibrato.flac")))
        << "the opened sample never settled: " << run.state().report() << "\n" << run.diagnostics();
    keepShot(x, *opened, run, QStringLiteral("samplelibrary-opened.png"));

    // The copy in the user's sample folder is the build's file.
    const QString samples = run.dataFolder() + QStringLiteral("Sample_Files");
    const QString built =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/lumarel/samples/vowel_a_vibrato.flac");
    const QByteArray copy = bytesOf(samples + QStringLiteral("/vowel_a_vibrato.flac"));
    EXPECT_FALSE(copy.isEmpty());
    EXPECT_EQ(copy, bytesOf(built));

    // The document holds the signal: 4 s at 44.1 kHz of A3 with a 5.5 Hz vibrato of +-50 cents.
    const MonoFile exported = readMonoFloats(exportAudioAs(x, run, keys, *opened, samples, QStringLiteral("vibrato")));
    ASSERT_EQ(exported.rate, SampleMedia::sampleRate) << run.diagnostics();
    EXPECT_EQ(exported.samples.size(), size_t(SampleMedia::vibratoSeconds * SampleMedia::sampleRate));
    const Vibrato vibrato = vibratoOf(pitchTrack(exported.samples, exported.rate, 110.0, 600.0), 0.5, 3.5);
    EXPECT_GT(vibrato.voicedFrames, 250);
    EXPECT_NEAR(1200.0 * std::log2(vibrato.centreHz / SampleMedia::vibratoCentreHz), 0.0, 10.0) << vibrato.centreHz;
    EXPECT_NEAR(vibrato.rateHz, SampleMedia::vibratoRateHz, 0.3);
    EXPECT_NEAR(vibrato.extentCents, SampleMedia::vibratoExtentCents, 8.0);

    x.requestClose(*opened);
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
}

} // namespace ProgramSampleLibraryTest_detail
