#pragma once
// WaitStateTempl: the base of a pane family's wait state (the state a pane rests in between
// gestures). It only switches off Shift fine dragging; every handler is the family's own.
//
// Threads: main thread only.

#include <QPoint>
#include <Qt>

template <class Base>
class WaitStateTempl : public Base
{
public:
    using Base::Base;
    bool allowsFineDrag() override { return false; }
};
