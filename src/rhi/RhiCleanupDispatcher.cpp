#include "rhi/RhiCleanupDispatcher.h"

#include "rhi/RhiPrivateApi.h"

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
using Entry = std::vector<std::pair<const void*, std::function<void()>>>;

std::mutex g_dispatcherLock;
// One entry per QRhi that carries our Qt callback; it lives until that QRhi is destroyed, so the
// Qt callback is added exactly once per QRhi even when all its functions were removed meanwhile.
std::unordered_map<QRhi*, Entry> g_dispatcherTable;
} // namespace

void RhiCleanupDispatcher::add(QRhi* rhi, const void* key, std::function<void()> function)
{
    if (rhi == nullptr || key == nullptr)
        return;
    bool first = false;
    {
        const std::lock_guard<std::mutex> guard(g_dispatcherLock);
        auto found = g_dispatcherTable.find(rhi);
        if (found == g_dispatcherTable.end()) {
            found = g_dispatcherTable.emplace(rhi, Entry()).first;
            first = true;
        }
        Entry& entry = found->second;
        for (auto& item : entry) {
            if (item.first == key) {
                item.second = std::move(function);
                return;
            }
        }
        entry.emplace_back(key, std::move(function));
    }
    if (first)
        rhi->addCleanupCallback([](QRhi* dying) { RhiCleanupDispatcher::run(dying); });
}

void RhiCleanupDispatcher::remove(QRhi* rhi, const void* key)
{
    const std::lock_guard<std::mutex> guard(g_dispatcherLock);
    const auto found = g_dispatcherTable.find(rhi);
    if (found == g_dispatcherTable.end())
        return;
    Entry& entry = found->second;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it->first == key) {
            entry.erase(it);
            return;
        }
    }
}

int RhiCleanupDispatcher::count(QRhi* rhi)
{
    const std::lock_guard<std::mutex> guard(g_dispatcherLock);
    const auto found = g_dispatcherTable.find(rhi);
    return found == g_dispatcherTable.end() ? 0 : static_cast<int>(found->second.size());
}

void RhiCleanupDispatcher::run(QRhi* rhi)
{
    Entry functions;
    {
        const std::lock_guard<std::mutex> guard(g_dispatcherLock);
        const auto found = g_dispatcherTable.find(rhi);
        if (found == g_dispatcherTable.end())
            return;
        functions = std::move(found->second);
        // Forgotten before the functions run: a later QRhi at the same address starts afresh.
        g_dispatcherTable.erase(found);
    }
    for (auto& item : functions)
        item.second();
}
