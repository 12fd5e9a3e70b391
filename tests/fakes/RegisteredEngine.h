#pragma once
// An engine (not initialised) behind the process's registered handle, so that code reading the
// options through AppEngine::getRegistered sees settings a test sets; its implementation goes with
// the object.
#include "Engine/audio/AppEngine.h"
#include "Engine/settings/SkarnelOptions.h"

#include <memory>

class RegisteredEngine
{
public:
    RegisteredEngine()
    {
        if (!AppEngine::getRegistered())
            ownHandle = std::make_unique<AppEngine>(false, true);
        handle = AppEngine::getRegistered();
        handle->AppEngineWithMarkerDB(false, nullptr);
    }
    ~RegisteredEngine() { handle->deleteImplementation(); }

    RegisteredEngine(const RegisteredEngine&) = delete;
    RegisteredEngine& operator=(const RegisteredEngine&) = delete;

    Options::SkarnelOptions& options() { return handle->getOptions(); }

    AppEngine* handle = nullptr;

private:
    std::unique_ptr<AppEngine> ownHandle;
};
