// The installed program as the desktop sees it: `cmake --install` into a private prefix puts the
// program, its data, a valid desktop entry and the icon in the hicolor sizes where the desktop
// looks for them, the sample library's media beside the translations, and opening a WAV through the desktop (gio open) starts the installed program
// on that file.
#include "Engine/network/SampleCatalog.h"
#include "ProgramRun.h"
#include "X11Windows.h"
#include "common/MissingService.h"
#include "common/TestWav.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace ProgramInstallTest_detail {

// Runs `program` with `arguments` to its end; its exit code, or -1 when it did not start or end.
int runToEnd(const QString& program, const QStringList& arguments, QByteArray* output,
             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(300000))
        return -1;
    *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keys of a desktop entry's "[Desktop Entry]" group (QSettings would read ';' as a comment).
QMap<QString, QString> desktopEntry(const QString& path)
{
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QByteArray& raw : readAll(path).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QStringLiteral("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('#')))
            keys.insert(line.section(QLatin1Char('='), 0, 0).trimmed(), line.section(QLatin1Char('='), 1).trimmed());
    }
    return keys;
}

// A short silent 16-bit mono WAV.
void writeWav(const QString& path)
{
    ASSERT_TRUE(TestWav::write(path, {}, std::vector<short>(48000, 0)));
}

// One installation serves the suite: the program alone is some hundred megabytes.
class ProgramInstall : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        prefix = TestEnv::makeTempDir("install") + QStringLiteral("/prefix");
        const QString build = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        installExit = runToEnd(QStringLiteral("cmake"), {QStringLiteral("--install"), build, QStringLiteral("--prefix"), prefix},
                               &installOutput);
    }
    void SetUp() override { ASSERT_EQ(installExit, 0) << installOutput.toStdString(); }

    static inline QString prefix;
    static inline int installExit = -1;
    static inline QByteArray installOutput;
};

TEST_F(ProgramInstall, TheProgramItsDataTheEntryAndTheIconsLandWhereTheDesktopLooks)
{
    EXPECT_TRUE(QFileInfo(prefix + QStringLiteral("/bin/lumarel")).isExecutable());
    for (const char* file : {"/share/lumarel/hv_de.qm", "/share/lumarel/DefaultSliderLayout.hv",
                             "/share/applications/lumarel.desktop", "/share/icons/hicolor/scalable/apps/lumarel.svg"})
        EXPECT_TRUE(QFileInfo::exists(prefix + QLatin1String(file))) << file;
    // Every sample of the built-in catalogue, intact, where the installed program looks by default.
    SampleCatalog samples;
    ASSERT_TRUE(samples.loadFromFile(QStringLiteral(":/sampleLibrary/catalog.json"), QStringLiteral("en")));
    const SampleStore installed(QString(), prefix + QStringLiteral("/share/lumarel/samples"));
    for (const SampleCatalog::Sample& sample : samples.samples)
        EXPECT_TRUE(installed.isPresent(sample)) << sample.url.toStdString();
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QImage icon(prefix + QStringLiteral("/share/icons/hicolor/%1x%1/apps/lumarel.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size)) << "the " << size << " px icon";
    }

    const QMap<QString, QString> entry = desktopEntry(prefix + QStringLiteral("/share/applications/lumarel.desktop"));
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("lumarel %F"));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), QStringLiteral("lumarel"));
    const QStringList types = entry.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const char* type : {"audio/x-wav", "audio/flac", "audio/mpeg", "audio/ogg", "audio/mp4", "audio/x-aiff"})
        EXPECT_TRUE(types.contains(QLatin1String(type))) << type << " in " << types.join(';').toStdString();
    const QString cache = QString::fromUtf8(readAll(prefix + QStringLiteral("/share/applications/mimeinfo.cache")));
    EXPECT_TRUE(cache.contains(QStringLiteral("audio/x-wav=lumarel.desktop;"))) << "the folder's MIME cache names the entry";

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        SKIP_OR_FAIL_WITHOUT("desktop-file-utils") << "desktop-file-validate is not installed (desktop-file-utils)";
    QByteArray report;
    EXPECT_EQ(runToEnd(validator, {prefix + QStringLiteral("/share/applications/lumarel.desktop")}, &report), 0)
        << report.toStdString();
    EXPECT_FALSE(report.contains("error")) << report.toStdString();
}

TEST_F(ProgramInstall, OpeningAWavThroughTheDesktopStartsTheInstalledProgramOnIt)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        GTEST_SKIP() << "gio is not installed";
    ProgramRun run(QStringLiteral("desktop-open"));
    const QString wav = run.root() + QStringLiteral("/lesson.wav");
    writeWav(wav);

    // The desktop of a user who installed into the prefix: its share folder first, the system's
    // MIME database after it; no remembered choice of application.
    QProcessEnvironment env = run.environment(true);
    env.insert(QStringLiteral("XDG_DATA_DIRS"), prefix + QStringLiteral("/share:/usr/share"));
    env.insert(QStringLiteral("PATH"), prefix + QStringLiteral("/bin:") + env.value(QStringLiteral("PATH")));
    QByteArray output;
    ASSERT_EQ(runToEnd(gio, {QStringLiteral("open"), wav}, &output, env), 0) << output.toStdString();

    std::optional<xcb_window_t> window;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil([&] { return (window = x.findViewable(QStringLiteral("lesson.wav - Lumarel"), owns)).has_value(); },
                          60000);
    ASSERT_TRUE(window.has_value()) << "no window of the installed program shows the file" << run.diagnostics();
    const long pid = x.pidOf(*window);
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath(),
              QFileInfo(prefix + QStringLiteral("/bin/lumarel")).canonicalFilePath())
        << "the installed program, not the build's";
    ::kill(pid_t(pid), SIGKILL);
    ProgramRun::waitUntil([&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)); }, 10000);
}

} // namespace ProgramInstallTest_detail
