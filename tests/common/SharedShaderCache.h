#pragma once
// Compiled GPU shaders, shared by every process of one test run.
//
// Each test process, and each program a test starts, has cache folders of its own
// (XDG_CACHE_HOME). With nothing shared, every start compiled the views' shaders again through the
// software renderer's compiler: about half of the processor time a program's start takes (measured
// on one start: 4.7 s of processor time with empty caches, 2.5 s with both caches warm), in the
// hundreds of starts of a full run. The test script names a folder for the run
// (LUMAREL_TEST_SHADER_CACHE). Mesa's cache goes there through Mesa's own variable, which every
// program a test starts inherits; Qt's cache of linked programs, which Qt keeps directly in
// XDG_CACHE_HOME, becomes a link into it. Mesa writes each entry under a lock and renames it into
// place; both caches check what they read, and an entry that does not fit is compiled again.
// Nothing else of the cache folders is shared, so what a test reads there stays its program's own.
//
// Without the variable (a test executable run by hand) nothing changes.

#include <QDir>
#include <QFile>
#include <QString>
#include <QSysInfo>

#include <cstdlib>

namespace SharedShaderCache {

inline constexpr const char* runVariable = "LUMAREL_TEST_SHADER_CACHE";

inline QString runFolder() { return qEnvironmentVariable(runVariable); }

/// Links Qt's shader cache inside `cacheHome` (an XDG_CACHE_HOME) to the run's folder.
inline void linkInto(const QString& cacheHome)
{
    const QString shared = runFolder();
    if (shared.isEmpty())
        return;
    const QString qt = shared + QStringLiteral("/qt");
    QDir().mkpath(qt);
    // The name Qt gives its folder in the generic cache location.
    QFile::link(qt, cacheHome + QStringLiteral("/qtshadercache-") + QSysInfo::buildAbi());
}

/// For a test process's own start, before it starts threads: Mesa's cache for this process and
/// everything it starts, and Qt's through linkInto.
inline void useInThisProcess(const QString& cacheHome)
{
    const QString shared = runFolder();
    if (shared.isEmpty())
        return;
    const QString mesa = shared + QStringLiteral("/mesa");
    QDir().mkpath(mesa);
    ::setenv("MESA_SHADER_CACHE_DIR", QFile::encodeName(mesa).constData(), 1);
    linkInto(cacheHome);
}

} // namespace SharedShaderCache
