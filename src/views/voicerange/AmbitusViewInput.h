#pragma once
// AmbitusViewInput: the voice-range chart's input companion. It runs the chart's two states
// (AmbitusViewStates: 0 waiting, 1 a range's tone held) and owns the pane's floating profile
// controls when the widget layer has installed their factory.
//
// Threads: main (GUI) thread only.

#include "rhi/RhiChildWindowInput.h"
#include "views/framework/GuiControllerQt.h"

#include <memory>

class AmbitusView;
class AmbitusViewControls;

class AmbitusViewInput : public RhiChildWindowInput
{
public:
    explicit AmbitusViewInput(AmbitusView* view);
    ~AmbitusViewInput() override;

    /// The base behaviour, then hides the floating controls.
    void cancel() override;

    GuiControllerQt& controller() { return m_controller; }
    /// The floating controls; null without a factory.
    AmbitusViewControls* schemaController() const { return m_controls.get(); }

private:
    GuiControllerQt m_controller{false};
    std::unique_ptr<AmbitusViewControls> m_controls;
};
