#include "Engine/audio/PlayerBase.h"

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

void PlayerBase::waitWhileActive()
{
    while (isActive(true))
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
}
