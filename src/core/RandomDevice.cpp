#include "core/RandomDevice.h"

#include <mutex>
#include <random>

uint32_t randomDeviceValue()
{
    static std::mutex mutex;
    const std::lock_guard<std::mutex> lock(mutex);
    static std::random_device device("/dev/urandom");
    return static_cast<uint32_t>(device());
}
