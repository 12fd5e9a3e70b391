#include "TestRoot.h"

#include "SysvIpcObjects.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Lets the owner remove folders that a test made unreadable or unwritable.
void openUp(const fs::path& folder)
{
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->symlink_status(ec).type() == fs::file_type::directory)
            openUp(it->path());
    }
}

} // namespace

namespace TestRoot {

std::string sysvObjectsRecord(const std::string& root)
{
    return root + "/sysv-objects";
}

void remove(const std::string& root, pid_t finished)
{
    std::error_code ec;
    if (root.empty() || !fs::exists(fs::symlink_status(root, ec)))
        return;
    SysvIpcObjects ipc;
    ipc.load(sysvObjectsRecord(root));
    ipc.removeUnused(finished);
    if (fs::remove_all(root, ec) == static_cast<std::uintmax_t>(-1) || ec) {
        openUp(root);
        fs::remove_all(root, ec);
    }
}

} // namespace TestRoot
