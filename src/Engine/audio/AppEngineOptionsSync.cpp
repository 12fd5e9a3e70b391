// AppEngine: the input-volume control's reopening and the copy of the current session's settings
// into the options root before settings are saved or shown.
#include "Engine/audio/AppEngine.h"

#include "core/Logger.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/SkarnelOptions.h"

void AppEngine::reopenInputVolumeControl()
{
    impl->reopenInputVolumeControl();
}

void AppEngine::syncOptionsFromCurrentSession()
{
    if (impl == nullptr)
        return;
    if (FileSession* session = impl->getCurrentFileSession()) {
        if (!impl->options.syncRulersAcrossWindows)
            impl->globalRulers = session->getSliderData().rulers;
        // The store prepares playback only of audio it holds.
        if (session->getFileManager()->getFrameCount() > 0)
            session->getImplementation()->prepareForPlayback(session->getViewData());
    }
    impl->options.logLevel2 = Logger::instance().level;
}
