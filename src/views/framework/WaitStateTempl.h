#pragma once
// WaitStateTempl: the base of each time-axis pane family's wait state; no Shift fine dragging
// while waiting. Base is the family's state base class.
//
// Threads: main thread only.

template <typename Base>
class WaitStateTempl : public Base
{
public:
    using Base::Base;
    bool allowsFineDrag() override { return false; }
};
