#include "Engine/filestore/LameLibrary.h"

#include "core/Logger.h"

#include <QLibrary>

#include <atomic>
#include <mutex>

namespace LameLibrary_detail {

const QString defaultSoname = QStringLiteral("libmp3lame.so.0");

struct State
{
    std::mutex mutex;
    LameLibrary table;
    QString soname = defaultSoname;
    std::atomic<bool> loaded{false};
};

State& state()
{
    static State instance;
    return instance;
}

// Looks `name` up and stores it in `slot`; false when the library lacks it.
template <typename Function>
bool resolve(QLibrary& library, const char* name, Function& slot)
{
    slot = reinterpret_cast<Function>(library.resolve(name));
    return slot != nullptr;
}

bool resolveAll(QLibrary& library, LameLibrary& t)
{
    // Every name is looked up, in table order, even after a missing one.
    bool all = true;
    all &= resolve(library, "lame_init", t.lame_init);
    all &= resolve(library, "lame_set_preset", t.lame_set_preset);
    all &= resolve(library, "lame_set_in_samplerate", t.lame_set_in_samplerate);
    all &= resolve(library, "lame_set_num_channels", t.lame_set_num_channels);
    all &= resolve(library, "lame_set_copyright", t.lame_set_copyright);
    all &= resolve(library, "lame_set_original", t.lame_set_original);
    all &= resolve(library, "lame_set_extension", t.lame_set_extension);
    all &= resolve(library, "lame_set_error_protection", t.lame_set_error_protection);
    all &= resolve(library, "lame_set_strict_ISO", t.lame_set_strict_ISO);
    all &= resolve(library, "lame_set_brate", t.lame_set_brate);
    all &= resolve(library, "lame_set_compression_ratio", t.lame_set_compression_ratio);
    all &= resolve(library, "lame_set_quality", t.lame_set_quality);
    all &= resolve(library, "lame_set_lowpassfreq", t.lame_set_lowpassfreq);
    all &= resolve(library, "lame_set_highpassfreq", t.lame_set_highpassfreq);
    all &= resolve(library, "lame_set_lowpasswidth", t.lame_set_lowpasswidth);
    all &= resolve(library, "lame_set_highpasswidth", t.lame_set_highpasswidth);
    all &= resolve(library, "lame_set_mode", t.lame_set_mode);
    all &= resolve(library, "lame_set_force_ms", t.lame_set_force_ms);
    all &= resolve(library, "lame_close", t.lame_close);
    all &= resolve(library, "lame_set_VBR", t.lame_set_VBR);
    all &= resolve(library, "lame_set_VBR_quality", t.lame_set_VBR_quality);
    all &= resolve(library, "lame_set_VBR_mean_bitrate_kbps", t.lame_set_VBR_mean_bitrate_kbps);
    all &= resolve(library, "lame_set_VBR_min_bitrate_kbps", t.lame_set_VBR_min_bitrate_kbps);
    all &= resolve(library, "lame_set_VBR_max_bitrate_kbps", t.lame_set_VBR_max_bitrate_kbps);
    all &= resolve(library, "lame_set_noATH", t.lame_set_noATH);
    all &= resolve(library, "lame_set_ATHtype", t.lame_set_ATHtype);
    all &= resolve(library, "lame_set_useTemporal", t.lame_set_useTemporal);
    all &= resolve(library, "lame_init_params", t.lame_init_params);
    all &= resolve(library, "lame_encode_buffer", t.lame_encode_buffer);
    all &= resolve(library, "lame_encode_buffer_interleaved", t.lame_encode_buffer_interleaved);
    all &= resolve(library, "lame_encode_flush", t.lame_encode_flush);
    all &= resolve(library, "get_lame_short_version", t.get_lame_short_version);
    all &= resolve(library, "lame_get_lametag_frame", t.lame_get_lametag_frame);
    all &= resolve(library, "lame_set_bWriteVbrTag", t.lame_set_bWriteVbrTag);
    all &= resolve(library, "lame_set_errorf", t.lame_set_errorf);
    return all;
}

// Loads under the mutex the caller holds.
bool loadLocked(State& s)
{
    const QString name = s.soname;
    // A bare soname: the dynamic linker searches only the system's library folders for it.
    QLibrary library(name);
    LameLibrary table;
    if (!library.load() || !resolveAll(library, table)) {
        logError("Could not locate lame");
        return false;
    }
    // The QLibrary object goes away without unloading, so the pointers stay valid.
    s.table = table;
    const char* version = s.table.get_lame_short_version();
    logMessage(QStringLiteral("using LAME %1 version %2").arg(name, QString::fromUtf8(version ? version : "")));
    return true;
}

} // namespace LameLibrary_detail

using namespace LameLibrary_detail;

const LameLibrary& lameLibrary()
{
    return state().table;
}

QString lameLibraryPath()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.soname;
}

bool ensureLameLoaded()
{
    State& s = state();
    if (s.loaded.load(std::memory_order_acquire))
        return true;
    std::lock_guard lock(s.mutex);
    if (s.loaded.load(std::memory_order_relaxed))
        return true;
    const bool ok = loadLocked(s);
    s.loaded.store(ok, std::memory_order_release);
    return ok;
}

bool loadLame()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return loadLocked(s);
}

bool setLameLibraryName(const QString& soname)
{
    if (soname.contains(QLatin1Char('/')))
        return false;
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.soname = soname.isEmpty() ? defaultSoname : soname;
    s.loaded.store(false, std::memory_order_release);
    s.table = LameLibrary{};
    return true;
}
