#include "core/SettingsLoadingFlag.h"

#include <atomic>

namespace SettingsLoadingFlag {
std::atomic<bool> g_settingsLoading{false};
}

bool isSettingsLoading()
{
    return SettingsLoadingFlag::g_settingsLoading.load(std::memory_order_relaxed);
}

void setSettingsLoading(bool loading)
{
    SettingsLoadingFlag::g_settingsLoading.store(loading, std::memory_order_relaxed);
}

SettingsLoadingScope::SettingsLoadingScope(bool loading)
    : m_previous(isSettingsLoading())
{
    setSettingsLoading(loading);
}

SettingsLoadingScope::~SettingsLoadingScope()
{
    setSettingsLoading(m_previous);
}
