#pragma once
// FileSessionManagerBase: the open sessions as the document window sees them. The engine
// implements it (AppEngineImplementation; AppEngine::getFileSessionManager).
//
// Threads: main thread only.

class FileSession;
class FileSessionHandle;

class FileSessionManagerBase
{
public:
    virtual ~FileSessionManagerBase() = default;

    /// Makes the most recently used session with that id current; false when none has it.
    virtual bool activateFileSessionById(int id) = 0;
    virtual int getFileSessionCount() const = 0;
    /// The session with that id, or null.
    virtual FileSession* findFileSessionById(int id) = 0;
    /// The same lookup through the handle interface.
    virtual FileSessionHandle* findFileSessionHandle(int id) = 0;
    /// The session at `index` in creation order, or null.
    virtual FileSession* getFileSessionAt(int index) = 0;
    /// At least one session open and a current one set.
    virtual bool hasFileSessions() const = 0;
    virtual FileSession* getCurrentFileSession() const = 0;

protected:
    FileSessionManagerBase() = default;
    FileSessionManagerBase(const FileSessionManagerBase&) = default;
    FileSessionManagerBase& operator=(const FileSessionManagerBase&) = default;
};
