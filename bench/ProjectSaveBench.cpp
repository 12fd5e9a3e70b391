// A one-hour take (48 kHz stereo, 16-bit) edited into 10,000 blocks, saved as a project and
// reopened, beside saving the same edited document as a WAV file: wall time of each and the bytes
// each writes. The reopening includes the wave summary of the hour, which every open builds. The take is a sparse file (nothing is written to make it); the saves write the whole
// document. One round each: a round writes about 1.4 GB.
//   lumarel_bench --benchmark_filter=ProjectSave
#include "Engine/audio/AppEngine.h"
#include "BenchApplication.h"
#include "Engine/filestore/BlockList.h"
#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace ProjectSaveBenchDetail {

constexpr int rate = 48000;
constexpr int blockCount = 10000;
constexpr int32_t totalFrames = rate * 3600;
constexpr int32_t blockLength = totalFrames / blockCount;

qint64 bytesBelow(const QString& path)
{
    if (QFileInfo(path).isFile())
        return QFileInfo(path).size();
    qint64 sum = 0;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        sum += QFileInfo(it.next()).size();
    return sum;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ProjectSaveAndReopenOfAnEditedHour(benchmark::State& state)
{
    BenchApplication::instance();
    QTemporaryDir folder;
    qputenv("XDG_CACHE_HOME", folder.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    const std::string take = (folder.path() + QStringLiteral("/take.wav")).toStdString();
    {
        SoundFile file;
        file.info.samplerate = rate;
        file.info.channels = 2;
        file.info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        if (!file.open(take, SFM_RDWR)) {
            state.SkipWithError("could not make the take");
            return;
        }
        file.truncate(totalFrames); // sparse: nothing is written
        file.close(true);
    }
    AppEngine engine(false, nullptr);
    // The take opened and edited into the 10,000 blocks: block i reads the take's stretch
    // (blockCount - 1 - i), so every border is a jump.
    auto editedDocument = [&]() -> FileSession* {
        FileSession* session = engine.createFileSession(true, nullptr, nullptr);
        if (!session->openFile(take, nullptr, std::string()))
            return nullptr;
        FileManager* track = session->getImplementation()->getPrimaryTrack();
        {
            QMutexLocker lock(track->getMutex());
            const int file = track->getMainFileKey();
            BlockList list;
            for (int i = 0; i < blockCount; ++i)
                list.blocks.push_back(Block{i * blockLength, file, (blockCount - 1 - 2 * i) * blockLength});
            list.endFrame = totalFrames;
            track->getDataManager()->clear();
            track->getDataManager()->insertRange(list, FrameRange(0, totalFrames), false);
        }
        session->getImplementation()->markDataModified(false, FrameRange(), false);
        return session;
    };

    double saveSeconds = 0, reopenSeconds = 0, wavSeconds = 0;
    qint64 projectBytes = 0, xmlBytes = 0, wavBytes = 0;
    size_t blocks = 0;
    bool ok = true;
    for (auto _ : state) {
        const QString project = folder.path() + QStringLiteral("/take.lmproj");
        const QString wav = folder.path() + QStringLiteral("/edited.wav");
        FileSession* session = editedDocument();
        if (session == nullptr) {
            state.SkipWithError("could not open the take");
            return;
        }
        blocks = session->getImplementation()->getPrimaryTrack()->getDataManager()->getDocument().blocks.size();
        auto start = std::chrono::steady_clock::now();
        ok = session->saveProject(project.toStdString(), nullptr, false) && ok;
        saveSeconds = secondsSince(start);
        projectBytes = bytesBelow(project);
        xmlBytes = bytesBelow(project + QStringLiteral("/project.xml"));
        engine.closeFileSession(session);

        FileSession* reopened = engine.createFileSession(true, nullptr, nullptr);
        start = std::chrono::steady_clock::now();
        ok = reopened->openProject(project.toStdString(), nullptr) && ok;
        reopenSeconds = secondsSince(start);
        ok = reopened->getImplementation()->getPrimaryTrack()->getFrameCount() == totalFrames && ok;
        engine.closeFileSession(reopened);

        session = editedDocument();
        start = std::chrono::steady_clock::now();
        ok = session != nullptr && session->renderToFile(wav.toStdString(), nullptr, false) && ok;
        wavSeconds = secondsSince(start);
        wavBytes = bytesBelow(wav);
        if (session != nullptr)
            engine.closeFileSession(session);
    }
    if (!ok)
        state.SkipWithError("a save or the reopening failed");
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["project_xml_bytes"] = static_cast<double>(xmlBytes);
    state.counters["project_save_s"] = saveSeconds;
    state.counters["project_reopen_s"] = reopenSeconds;
    state.counters["project_bytes"] = static_cast<double>(projectBytes);
    state.counters["wav_save_s"] = wavSeconds;
    state.counters["wav_bytes"] = static_cast<double>(wavBytes);
}

} // namespace ProjectSaveBenchDetail

BENCHMARK(ProjectSaveBenchDetail::BM_ProjectSaveAndReopenOfAnEditedHour)->Iterations(1)->Unit(benchmark::kSecond);
