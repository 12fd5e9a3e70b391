#pragma once
// What a careless user or a hostile document puts where a reader expects a file, for the table
// that each reader of named files is tested with: a named pipe that nobody writes to (its open
// would wait for good; PipeRescue lets such a wait go after a grace and tells the test), a link
// to /dev/zero (endless, and no size), a folder, a regular file beyond the reader's size limit
// (sparse, so it costs no disk), and a small file of many small elements that would amplify.
#include "common/PipeRescue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <optional>
#include <string>

#include <unistd.h>

namespace HostileFile {

enum class Kind { Pipe, LinkToZero, Folder, Oversized, Amplifying };

inline const char* name(Kind kind)
{
    switch (kind) {
    case Kind::Pipe:
        return "a named pipe";
    case Kind::LinkToZero:
        return "a link to /dev/zero";
    case Kind::Folder:
        return "a folder";
    case Kind::Oversized:
        return "an oversized regular file";
    case Kind::Amplifying:
        return "a small file of many small elements";
    }
    return "";
}

/// A test reads a file of this kind within these bounds, whatever its limits are: the refusal
/// must not cost anything near what the file would build.
/// Under AddressSanitizer every allocation carries guard zones and its shadow, and freed blocks
/// stay resident in the sanitizer's quarantine for a while, so the same refusal shows up to about
/// twice its resident growth there (measured: 167 MiB for a MIDI refusal); the bound grows with it.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 mostGrowthKiB = 3 * 100 * 1024;
#else
constexpr qint64 mostGrowthKiB = 100 * 1024;
#endif

/// Puts `kind` at `path` (nothing must be there): for Oversized `head` followed by zero bytes up
/// to `oversizedBytes` (a hole), for Amplifying the bytes `amplifying`. A pipe is made with its
/// rescue in `pipe`.
inline void place(Kind kind, const QString& path, const std::string& head, qint64 oversizedBytes,
                  const std::string& amplifying, std::optional<PipeRescue>& pipe)
{
    const std::string local = QFile::encodeName(path).toStdString();
    switch (kind) {
    case Kind::Pipe:
        pipe.emplace(path);
        ASSERT_TRUE(pipe->made());
        return;
    case Kind::LinkToZero:
        ASSERT_EQ(::symlink("/dev/zero", local.c_str()), 0);
        return;
    case Kind::Folder:
        ASSERT_TRUE(QDir().mkpath(path));
        return;
    case Kind::Oversized:
    case Kind::Amplifying: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const std::string& bytes = kind == Kind::Oversized ? head : amplifying;
        ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
        file.close();
        if (kind == Kind::Oversized) {
            ASSERT_EQ(::truncate(local.c_str(), off_t(oversizedBytes)), 0);
        }
        return;
    }
    }
}

/// Removes what place() put at `path`.
inline void remove(const QString& path)
{
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

/// `count` copies of `element`, for an amplifying file.
inline std::string repeated(const std::string& element, std::size_t count)
{
    std::string out;
    out.reserve(element.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += element;
    return out;
}

/// The pipe row's check once the reader returned: it never waited in the pipe's open.
inline void expectNotWaitedOn(std::optional<PipeRescue>& pipe)
{
    if (!pipe)
        return;
    pipe->finish();
    EXPECT_FALSE(pipe->rescued()) << "the reader waited in the open of the pipe";
}

} // namespace HostileFile
