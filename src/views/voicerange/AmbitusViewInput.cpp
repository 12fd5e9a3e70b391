#include "views/voicerange/AmbitusViewInput.h"

#include "views/voicerange/AmbitusView.h"
#include "views/voicerange/AmbitusViewControls.h"
#include "views/voicerange/AmbitusViewStates.h"

AmbitusViewInput::AmbitusViewInput(AmbitusView* view) : RhiChildWindowInput(view)
{
    m_controller.addState(0, new AmbitusViewStates::AVWaitState(&m_controller, view));
    m_controller.addState(1, new AmbitusViewStates::AVPlayActiveRangeTone(&m_controller, view));
    m_controller.setState(0);
    installEventFilter(&m_controller);
    if (AmbitusViewControls::Factory make = AmbitusViewControls::factory()) {
        m_controls.reset(make(this, view));
        if (m_controls)
            m_controls->refresh();
    }
}

AmbitusViewInput::~AmbitusViewInput()
{
    removeEventFilter(&m_controller);
    m_controls.reset();
}

void AmbitusViewInput::cancel()
{
    RhiChildWindowInput::cancel();
    if (m_controls)
        m_controls->hideAll();
}
