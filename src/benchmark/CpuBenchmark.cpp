#include "benchmark/CpuBenchmark.h"

#include "Engine/settings/ToneGeneratorOptions.h"
#include "benchmark/SimpleAudioSource.h"
#include "core/IOFiles.h"

#include <QThread>

CpuBenchmark::CpuBenchmark()
{
    fftTable.numberFormat = "0.00";
}

CpuBenchmark::~CpuBenchmark()
{
    testSource.reset();
    for (const QString& path : generatedTempFiles)
        IO::removeFile(path);
}

void CpuBenchmark::runGenerateSoundTest()
{
    client->print("The generate sound test is not yet implemented.");
}

int CpuBenchmark::threads() const
{
    return threadCount > 0 ? threadCount : QThread::idealThreadCount();
}
