#pragma once
// FileSessionQueryOperation: a question the engine asks every open session in turn
// (AppEngine::anyFileSessionMatches); answering true stops the walk.
//
// Threads: main thread only.

class FileSession;

class FileSessionQueryOperation
{
public:
    virtual bool apply(FileSession& session) = 0;

protected:
    ~FileSessionQueryOperation() = default;
};
