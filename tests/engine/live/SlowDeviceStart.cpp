#include "SlowDeviceStart.h"

#if LUMAREL_NO_SLOW_DEVICE_START

void SlowDeviceStart::set(Order) {}

bool SlowDeviceStart::available()
{
    return false;
}

#else

#include <portaudio.h>

#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <pthread.h>
#include <thread>
#include <time.h>

namespace SlowDeviceStart_detail {

using SlowDeviceStart::Order;

// Longer than the second PortAudio waits for its device thread.
constexpr std::chrono::milliseconds deviceStartTime(1500);

std::atomic<Order> order{Order::off};

// How far the current start has come; only grows until the next set().
enum Stage
{
    idle,
    starterWaiting, ///< PortAudio's starter waits, its lock let go
    deviceStarting  ///< the device thread holds the lock and starts the device
};
std::atomic<int> stage{idle};

// The thread that made PortAudio's device thread, until it waits for it.
thread_local bool madeDeviceThread = false;
// PortAudio's device thread, until its device's start.
thread_local bool isDeviceThread = false;

void reach(Stage reached)
{
    stage.store(reached);
    stage.notify_all();
}

void waitUntil(Stage wanted)
{
    for (int now = stage.load(); now < wanted; now = stage.load())
        stage.wait(now);
}

// Whether `address` lies in PortAudio's library.
bool inPortAudio(const void* address)
{
    Dl_info at{};
    Dl_info library{};
    return ::dladdr(address, &at) != 0 && ::dladdr(Pa_GetVersionInfo(), &library) != 0 &&
           at.dli_fbase == library.dli_fbase;
}

struct DeviceThread
{
    void* (*routine)(void*);
    void* argument;
    Order order;
};

void* runDeviceThread(void* data)
{
    const DeviceThread start = *static_cast<DeviceThread*>(data);
    delete static_cast<DeviceThread*>(data);
    isDeviceThread = true;
    if (start.order == Order::starterFirst)
        waitUntil(starterWaiting);
    return start.routine(start.argument);
}

} // namespace SlowDeviceStart_detail

using namespace SlowDeviceStart_detail;

void SlowDeviceStart::set(Order next)
{
    stage.store(idle);
    order.store(next);
}

bool SlowDeviceStart::available()
{
    return true;
}

extern "C" int snd_pcm_prepare(void* pcm)
{
    using Prepare = int (*)(void*);
    static const auto real = reinterpret_cast<Prepare>(::dlsym(RTLD_NEXT, "snd_pcm_prepare"));
    if (isDeviceThread) {
        isDeviceThread = false; // a later prepare (after an underrun) is the device's own pace
        reach(deviceStarting);
        std::this_thread::sleep_for(deviceStartTime);
    }
    return real ? real(pcm) : -1;
}

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                              void* argument)
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real = reinterpret_cast<Create>(::dlvsym(RTLD_NEXT, "pthread_create", "GLIBC_2.2.5"));
    const Order how = order.load();
    if (how == Order::off || !inPortAudio(reinterpret_cast<const void*>(routine)))
        return real(thread, attributes, routine, argument);
    auto* start = new DeviceThread{routine, argument, how};
    const int made = real(thread, attributes, &runDeviceThread, start);
    if (made != 0) {
        delete start;
        return made;
    }
    if (how == Order::starterFirst)
        madeDeviceThread = true;
    else
        waitUntil(deviceStarting); // returns to PortAudio, which then asks for the held lock
    return 0;
}

extern "C" int pthread_cond_timedwait(pthread_cond_t* condition, pthread_mutex_t* mutex, const struct timespec* until)
{
    using Wait = int (*)(pthread_cond_t*, pthread_mutex_t*, const struct timespec*);
    static const auto real = reinterpret_cast<Wait>(::dlvsym(RTLD_NEXT, "pthread_cond_timedwait", "GLIBC_2.3.2"));
    if (madeDeviceThread) {
        // The lock is held here and let go inside the wait: the device thread, let go now, takes
        // it only once this thread waits.
        madeDeviceThread = false;
        reach(starterWaiting);
    }
    return real(condition, mutex, until);
}

#endif
