// The bus player's registration with its output's bus: one registration however often it is
// started, a release on stop, and nothing held once the engine has cleared the registry (its
// mixer is gone then). No sound: the device options list no output, so the bus's device player
// opens no stream.
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/MasterOutputMixer.h"
#include "Engine/audio/MixerBusPlayer.h"
#include "Engine/audio/MixerBusRegistry.h"
#include "Engine/filestore/WaveFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace MixerBusPlayerTests {

class Silence final : public PlayerSource
{
public:
    bool render(float* buffer, unsigned sampleCount, unsigned) override
    {
        std::fill(buffer, buffer + sampleCount, 0.0f);
        return true;
    }
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return 100; }
    WaveFormat format{1, 48000, 32};
};

TEST(MixerBusPlayer, RegistersOnceReleasesOnStopAndForgetsAClearedBus)
{
    DeviceOptionsManager options;
    options.mixerBusEnabled = true;
    QBasicMutex lock;
    std::unique_ptr<PlayerBase> player(DeviceOptionsManager::createPlayer(&options, &lock, 1, 1));
    auto* bus = dynamic_cast<MixerBusPlayer*>(player.get());
    ASSERT_NE(bus, nullptr) << "the switch makes bus players";
    Silence source;
    player->start(true);
    EXPECT_FALSE(player->isActive(true)) << "nothing to play without a source";

    player->setSource(&source);
    player->start(true);
    player->start(true);
    EXPECT_TRUE(player->isActive(true));
    EXPECT_EQ(MixerBusRegistry::users(1), 1) << "a second start does not register the source again";
    EXPECT_NE(MixerBusRegistry::devicePlayer(1), nullptr);
    player->stop(true);
    EXPECT_FALSE(player->isActive(true));
    EXPECT_EQ(MixerBusRegistry::users(1), 0);
    EXPECT_NE(MixerBusRegistry::devicePlayer(1), nullptr) << "the bus stays until the registry is cleared";

    player->start(true);
    ASSERT_TRUE(player->isActive(true));
    MixerBusRegistry::clear(); // as a device rescan does, with the player still registered
    EXPECT_EQ(MixerBusRegistry::devicePlayer(1), nullptr);
    EXPECT_FALSE(player->isActive(true)) << "its bus is gone";
    player->stop(false); // touches nothing of the deleted bus
    player->start(true); // and registers with a new one
    EXPECT_TRUE(player->isActive(true));
    EXPECT_EQ(MixerBusRegistry::users(1), 1);
    player.reset();
    EXPECT_EQ(MixerBusRegistry::users(1), 0);
    MixerBusRegistry::clear();
}

} // namespace MixerBusPlayerTests
