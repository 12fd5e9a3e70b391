#include "views/voicerange/AmbitusViewControls.h"

namespace AmbitusViewControlsDetail {
AmbitusViewControls::Factory installedFactory = nullptr;
} // namespace AmbitusViewControlsDetail

using namespace AmbitusViewControlsDetail;

void AmbitusViewControls::setFactory(Factory factory)
{
    installedFactory = factory;
}

AmbitusViewControls::Factory AmbitusViewControls::factory()
{
    return installedFactory;
}
