// The handle's registration rules and the operations that are safe without an engine.

#include "Engine/audio/AppEngine.h"
#include "core/ProcessTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test runs in its own process, so no handle is registered when a test begins.
TEST(AppEngineHandle, FirstRegisteringHandleIsRegisteredUntilDestroyed)
{
    ASSERT_EQ(AppEngine::getRegistered(), nullptr);
    auto global = std::make_unique<AppEngine>(false, true); // how the global handle is built
    EXPECT_EQ(AppEngine::getRegistered(), global.get());
    EXPECT_FALSE(global->hasImplementation());

    {
        AppEngine second(false, true);
        EXPECT_EQ(AppEngine::getRegistered(), global.get()) << "a second handle must not take over";
        AppEngine unregistered(false, false);
        EXPECT_EQ(AppEngine::getRegistered(), global.get());
    }
    // Destroying handles that are not registered leaves the registration alone.
    EXPECT_EQ(AppEngine::getRegistered(), global.get());

    global.reset();
    EXPECT_EQ(AppEngine::getRegistered(), nullptr);

    AppEngine later(false, true);
    EXPECT_EQ(AppEngine::getRegistered(), &later);
}

TEST(AppEngineHandle, HandleWithEngineFromMarkerDBIsNotRegistered)
{
    AppEngine handle(false, static_cast<MarkerDB*>(nullptr));
    EXPECT_TRUE(handle.hasImplementation());
    EXPECT_EQ(AppEngine::getRegistered(), nullptr);
    EXPECT_NE(handle.getMarkerDB(), nullptr) << "the engine makes its own database when none is given";
}

TEST(AppEngineHandle, LifeCycleAndDeviceListenerOperationsWithoutEngineReturnAtOnce)
{
    AppEngine handle(false, true);
    handle.beginShutdown();
    handle.cancelShutdown();
    handle.shutdown();
    handle.addDeviceChangeListener(nullptr);
    handle.removeDeviceChangeListener(nullptr);
    handle.deleteImplementation();
    EXPECT_FALSE(handle.hasImplementation());
}

TEST(AppEngineHandle, EngineCreatedOnTheRegisteredHandleAndDeletedAgain)
{
    AppEngine global(false, true);
    global.AppEngineWithMarkerDB(false, nullptr);
    ASSERT_TRUE(global.hasImplementation());
    AppEngineImplementation* first = global.getImplementation();
    // A second creation keeps the engine that is there.
    global.AppEngineWithMarkerDB(false, nullptr);
    EXPECT_EQ(global.getImplementation(), first);

    global.deleteImplementation();
    EXPECT_FALSE(global.hasImplementation());
    EXPECT_EQ(AppEngine::getRegistered(), &global) << "the handle keeps its registration";
}

TEST(AppEngineHandle, AnInstanceInTheProcessTableCountsAsRunning)
{
    ProcessTable self(0, true, true); // this process, entered as the application does
    EXPECT_TRUE(AppEngine::isAnyInstanceRunning());
}

} // namespace
