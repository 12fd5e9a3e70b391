#pragma once
// Base of the frequency lines drawn over the analysis views (note-slider lines among them).
// Its only virtual operation is the destructor, so lines of several kinds can be kept and
// destroyed through one pointer type.

class BaseLine
{
public:
    BaseLine() = default;
    BaseLine(const BaseLine&) = default;
    BaseLine& operator=(const BaseLine&) = default;
    virtual ~BaseLine();
};
