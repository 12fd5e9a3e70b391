#include "Engine/audio/PlayerBase.h"

#include "core/Logger.h"

#include <chrono>
#include <thread>

PlayerBase::PlayerBase(DeviceOptionsManagerBase* deviceOptions, QBasicMutex* lock, int type, int outputSelector)
    : m_deviceOptions(deviceOptions), m_lock(lock), m_type(type), m_outputSelector(outputSelector)
{
}

void PlayerBase::setListener(PlayerListener* listener)
{
    QMutexLocker guard(m_lock);
    m_listener = listener;
}

bool PlayerBase::waitWhileActive(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (isActive(true)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            logf(LogLevel::Warning, "Player (type %i) still active after %i ms; not waiting any longer", m_type,
                 timeoutMs);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return true;
}
