#pragma once
// AmbitusViewBase: what the document view asks of a voice-range (ambitus) chart before and after
// it exists: its preferred size across the frequency axis.
//
// Threads: main thread only.

class AmbitusViewBase
{
public:
    virtual ~AmbitusViewBase() = default;
    /// The pane's preferred extent across the frequency axis, in device pixels.
    virtual int preferredExtent() = 0;
};
