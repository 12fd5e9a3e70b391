#pragma once
// Shared pieces of the ffmpeg converter tests: a temporary tools folder holding links to the real
// tools or small stub scripts that record their arguments, a progress listener that records what
// it is told, and media made with the real ffmpeg's generated sources.
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/media/FFmpegProcessConverter.h"
#include "Engine/media/FFmpegToolFolder.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <string>
#include <vector>

namespace FFmpegTestSupport {

// Points the converter at a fresh tools folder and an empty system folder for the test's length.
class ToolFolder
{
public:
    ToolFolder()
        : path(TestEnv::makeTempDir(QStringLiteral("tools"))),
          systemPath(TestEnv::makeTempDir(QStringLiteral("system")))
    {
        ffmpegToolFolder() = path.toStdString();
        ffmpegSystemToolFolder() = systemPath.toStdString();
    }
    ~ToolFolder()
    {
        ffmpegToolFolder().clear();
        ffmpegSystemToolFolder() = "/usr/bin";
        FFmpegProcessConverter::probeTimeoutMs = 30000;
        FFmpegProcessConverter::stallTimeoutMs = 300000;
    }

    // The installed tool of that name, linked into the folder.
    void linkReal(const QString& name, const QString& folder = QString()) const
    {
        const QString target = (folder.isEmpty() ? path : folder) + QLatin1Char('/') + name;
        ASSERT_TRUE(QFile::link(QStringLiteral("/usr/bin/") + name, target));
    }

    // An executable shell script of that name: it first writes its arguments, each ended by a NUL,
    // to "<name>.args" in the folder, then runs `body`. In the body, $out is the last argument and
    // $out3 the third from last.
    void writeStub(const QString& name, const QByteArray& body, const QString& folder = QString()) const
    {
        const QString file = (folder.isEmpty() ? path : folder) + QLatin1Char('/') + name;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.args\"\n"
                "out=; out2=; out3=; for a; do out3=$out2; out2=$out; out=$a; done\n");
        f.write(body);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The arguments the stub was last started with; empty when it never ran.
    QStringList arguments(const QString& name) const
    {
        QFile f(path + QLatin1Char('/') + name + QStringLiteral(".args"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList list = QString::fromUtf8(f.readAll()).split(QChar(0));
        list.removeLast(); // after the last NUL
        return list;
    }
    bool ran(const QString& name) const { return QFile::exists(path + QLatin1Char('/') + name + QStringLiteral(".args")); }

    QString path;
    QString systemPath;
};

// Records what a monitored run tells its progress display; cancels once it has seen
// `cancelAfterProgress` progress reports (never when negative).
class RecordingListener : public WaveViewLoadListener
{
public:
    void onLoadStarted(const QString& title, bool withSteps) override
    {
        titles << title;
        steps.push_back(withSteps);
    }
    bool onLoadProgress(double percent) override
    {
        percents.push_back(percent);
        return !isLoadCanceled();
    }
    bool isLoadCanceled() override
    {
        return cancelAfterProgress >= 0 && static_cast<int>(percents.size()) >= cancelAfterProgress;
    }

    QStringList titles;
    std::vector<bool> steps;
    std::vector<double> percents;
    int cancelAfterProgress = -1;
};

// Runs the installed ffmpeg quietly with `arguments` (overwriting its output); fails the test when
// it does not succeed.
inline void makeMedia(const QStringList& arguments)
{
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral("/usr/bin/ffmpeg"),
            QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")}
                + arguments);
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// Every entry of the folder, hidden ones included, sorted.
inline QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

inline QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString& file, const QByteArray& data)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace FFmpegTestSupport
