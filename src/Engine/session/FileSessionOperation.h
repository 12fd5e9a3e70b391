#pragma once
// FileSessionOperation: one operation the engine applies to every open session
// (AppEngine::applyToFileSessions). The concrete operations are in FileSessionOperations.h.
//
// Threads: main thread only.

class FileSession;

class FileSessionOperation
{
public:
    virtual ~FileSessionOperation() = default;
    virtual void apply(FileSession& session) = 0;
};
