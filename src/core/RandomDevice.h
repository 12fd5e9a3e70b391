#pragma once
// Random seeds from the operating system.

#include <cstdint>

/// One 32-bit value from a process-wide std::random_device reading "/dev/urandom" (opened on
/// first use). Thread-safe: a process-wide mutex serialises the draws. Used wherever a seed of 0
/// means "a random seed".
uint32_t randomDeviceValue();
