#pragma once
// A sound device that takes longer to start than the second PortAudio waits for it, with the order
// of PortAudio's two threads chosen by the test.
//
// PortAudio starts a stream by making its device thread and then waiting for that thread, on a lock
// and condition that both share, up to one second from when the starting thread holds the lock.
// The device thread holds the same lock for the whole of its device's start. So which thread takes
// the lock first decides the outcome, not how long the device takes:
// - the starter first: its second runs out while the device starts; once it has the lock back it
//   reports the timeout, cancels the device thread and joins it;
// - the device thread first (the new thread ran before the starter, as on a loaded machine): the
//   starter waits for the lock until the device is going and never sees its second run out.
//
// The test binary's own snd_pcm_prepare, pthread_create and pthread_cond_timedwait (found before
// the libraries' ones, which they call) make the device slow and hold one thread back until the
// other has the lock. They do nothing while the device is not set slow.
namespace SlowDeviceStart {

enum class Order
{
    off,              ///< the device starts at its own pace
    starterFirst,     ///< PortAudio's starter waits before the device thread starts the device
    deviceThreadFirst ///< the device thread holds the lock before the starter asks for it
};

/// Makes the next PortAudio stream start slow, in that order (off: no longer slow).
void set(Order order);

/// Whether the device can be made slow: not in sanitizer builds, where the functions above are
/// left out so that the sanitizer's own interceptors of them see every call (set does nothing).
bool available();

} // namespace SlowDeviceStart
