// The options root takes the logger's level before settings are saved.
#include "AppEngineTestSupport.h"

#include "Engine/settings/SkarnelOptions.h"

using AppEngineOptionsSync = AppEngineTestSupport::EngineFixture;

TEST_F(AppEngineOptionsSync, OptionsTakeTheLoggersLevelWithAndWithoutASession)
{
    engine->options.logLevel2 = 3;
    Logger::instance().level = 6;
    handle->syncOptionsFromCurrentSession();
    EXPECT_EQ(engine->options.logLevel2, 6);

    addCurrentSession();
    Logger::instance().level = 4;
    handle->syncOptionsFromCurrentSession();
    EXPECT_EQ(engine->options.logLevel2, 4);
}

TEST_F(AppEngineOptionsSync, ReopeningTheInputVolumeControlChangesNothing)
{
    const QStringList before = messages();
    handle->reopenInputVolumeControl();
    EXPECT_EQ(handle->getInputVolumeControl(), nullptr);
    EXPECT_EQ(messages(), before); // its line is written at the Audio level only
}
