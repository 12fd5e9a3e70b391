#pragma once
// HeldFilePlace: whether a file the program keeps open for writing is still where its path says.
//
// On Linux an open file takes writes after its folder was removed or made read-only: nothing
// fails, yet the data is lost with the last handle (removed) or the folder can no longer take the
// files that go with it (read-only). A writer that must not go on blindly remembers the file's
// identity when it opened it and asks now and then.
//   - remember(path): notes the device and inode `path` names now; forget() ends the watch.
//   - problem(): empty while the path names the remembered file and its folder takes writes;
//     otherwise a short reason for a message, e.g. "the folder '/x' was removed".
#include <string>
#include <sys/types.h>

class HeldFilePlace
{
public:
    /// Returns false (and watches nothing) when `path` names no file now.
    bool remember(const std::string& path);
    void forget();
    bool watching() const { return m_watching; }
    std::string problem() const;

private:
    std::string m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_watching = false;
};
