#pragma once
// readWavComment: the comment string (the "ICMT" entry of the "LIST"/"INFO" chunk) of a RIFF WAV
// file, read directly from the file.
//
// libsndfile hands out such a comment only while it is shorter than 2048 bytes; the settings
// profile that a save stores there is usually longer. Nothing in the file is trusted: every chunk
// size is checked against the real file size, at most maxWavCommentBytes are ever read, and a
// damaged layout simply yields no comment.
//
// Threads: any thread; no shared state.

#include <QString>

#include <cstdint>
#include <string>

/// Largest comment read, in bytes (1 MiB): far above the settings a save stores, far below what
/// would make parsing slow; a longer one counts as none.
int64_t maxWavCommentBytes();

/// True, with `comment` set (trailing zero bytes removed), when the file at `path` is a RIFF WAV
/// file with a comment entry; false (comment emptied) otherwise.
bool readWavComment(const QString& path, std::string& comment);
