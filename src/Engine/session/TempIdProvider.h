#pragma once
// TempIdProvider: hands out temporary marker ids -1, -2, -3, ... for markers that are not stored
// in the metadata database yet (stored ids are positive). The counter is 0 after construction and
// after reset(); MarkerDB resets it at every open.
//
// Threads: not synchronised; main thread only (as its owner MarkerDB).

#include <cstdint>

class TempIdProvider
{
public:
    /// The next temporary id: the counter decremented, so -1 first.
    int32_t nextTempId() { return --lastTempId; }
    /// Back to 0: the next id is -1 again.
    void resetTempIds() { lastTempId = 0; }

protected:
    ~TempIdProvider() = default;

    /// The last temporary id handed out; 0 when none.
    int32_t lastTempId = 0;
};
