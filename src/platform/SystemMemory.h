#pragma once
// Installed physical memory. Thread contract: any thread may call.

#include <cstdint>

namespace SystemMemory {

// Installed memory in bytes (pages times page size); 0 when the system does not report it.
uint64_t installedBytes();

} // namespace SystemMemory
