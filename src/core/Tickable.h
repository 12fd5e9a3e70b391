#pragma once
// Tickable: an object called periodically (by a Timer). tick returns false to ask the caller to
// stop ticking. Not owned through this interface (no virtual destructor on purpose).

class Tickable
{
public:
    virtual bool tick() = 0;

protected:
    ~Tickable() = default;
};
