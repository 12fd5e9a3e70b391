#pragma once
// AmbitusViewControls: the floating profile controls of a voice-range chart (a profile combo box
// and a transparency slider at the pane's top-left corner) as the chart and its states see them.
// The controls are widgets, a layer above the views, so the widget layer installs a factory
// (setFactory) and the chart's input makes one set per pane through it; without a factory the
// chart has no floating controls.
//
// Threads: main (GUI) thread only.

class AmbitusView;
class AmbitusViewInput;

class AmbitusViewControls
{
public:
    using Factory = AmbitusViewControls* (*)(AmbitusViewInput* input, AmbitusView* view);

    virtual ~AmbitusViewControls() = default;

    /// Copies the global profile list into the combo, shows or hides the slider by the profile's
    /// note lines and sets the slider from the transparency option.
    virtual void refresh() = 0;
    /// Puts both controls at the pane's top-left corner (global coordinates).
    virtual void placeWidgets() = 0;
    /// Places and shows the controls (the slider only with note lines).
    virtual void showWidgets() = 0;
    virtual void hideWidgets() = 0;
    /// Stops both timers and hides both controls.
    virtual void hideAll() = 0;
    /// The 100 ms poll that keeps the controls up while the pointer is over the pane.
    virtual void startPollTimer() = 0;
    virtual void stopHideTimer() = 0;

    /// Installs the factory (null removes it) and answers the one installed.
    static void setFactory(Factory factory);
    static Factory factory();
};
