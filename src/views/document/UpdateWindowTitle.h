#pragma once
// FileSessionOperations::UpdateWindowTitle: hands each session's window title (its display name,
// ":n" for the session's view number n, " *" when modified) to the session's document view, whose
// title the main window shows. Sessions without a document view are skipped.
//
// Threads: main thread (applied through AppEngine::applyToFileSessions).
#include "Engine/session/FileSessionOperation.h"

namespace FileSessionOperations {

class UpdateWindowTitle : public FileSessionOperation
{
public:
    void apply(FileSession& session) override;
};

} // namespace FileSessionOperations
