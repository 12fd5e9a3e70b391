#include "Engine/audio/OptionsChangeListener.h"

#include "Engine/settings/SkarnelOptions.h"

namespace Options {

OptionsChangeListener::OptionsChangeListener()
{
    if (SkarnelOptions* root = SkarnelOptions::getGlobalInstance())
        root->addOptionsChangeListener(this);
}

OptionsChangeListener::~OptionsChangeListener()
{
    if (SkarnelOptions* root = SkarnelOptions::getGlobalInstance())
        root->removeOptionsChangeListener(this);
}

} // namespace Options
