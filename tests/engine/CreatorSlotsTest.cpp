#include "Engine/settings/CreatorSlots.h"
#include "fakes/FakeRecordingDestination.h"

#include <gtest/gtest.h>

#include <memory>

namespace CreatorSlotsTestSupport {

class MadeDestination : public FakeRecordingDestination
{
public:
    int creatorId = 0;
    Options::SkarnelOptions* options = nullptr;
    DeviceOptionsManagerBase* deviceOptions = nullptr;
    CommandHistory* history = nullptr;
};

class DestinationCreator : public RecordingDestination::Creator
{
public:
    explicit DestinationCreator(int id) : id(id) {}
    RecordingDestination* create(Options::SkarnelOptions* options, DeviceOptionsManagerBase* deviceOptions,
                                 CommandHistory* history) override
    {
        auto* made = new MadeDestination;
        made->creatorId = id;
        made->options = options;
        made->deviceOptions = deviceOptions;
        made->history = history;
        return made;
    }

private:
    int id;
};

class Generator : public ClockDriftGeneratorBase
{
public:
    int height = 0;
};

class GeneratorCreator : public ClockDriftGeneratorBase::Creator
{
public:
    ClockDriftGeneratorBase* create(const std::string&, double, int height, double, int) override
    {
        auto* made = new Generator;
        made->height = height;
        return made;
    }
};


// The slots are process-wide and never cleared, so each slot is exercised by one test from empty.
TEST(CreatorSlots, RecordingDestinationFirstRegistrationWins)
{
    EXPECT_EQ(createRecordingDestination(nullptr, nullptr, nullptr), nullptr); // none installed yet

    static DestinationCreator first(1);
    static DestinationCreator second(2);
    registerRecordingDestinationCreator(&first);
    registerRecordingDestinationCreator(&second);
    registerRecordingDestinationCreator(nullptr);

    // Arguments reach the creator unchanged (fake addresses; never dereferenced).
    auto* options = reinterpret_cast<Options::SkarnelOptions*>(0x10);
    auto* device = reinterpret_cast<DeviceOptionsManagerBase*>(0x20);
    auto* history = reinterpret_cast<CommandHistory*>(0x30);
    std::unique_ptr<RecordingDestination> made(createRecordingDestination(options, device, history));
    auto* destination = dynamic_cast<MadeDestination*>(made.get());
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(destination->creatorId, 1);
    EXPECT_EQ(destination->options, options);
    EXPECT_EQ(destination->deviceOptions, device);
    EXPECT_EQ(destination->history, history);

    // A second track's store is made without a command history.
    std::unique_ptr<RecordingDestination> second_(createRecordingDestination(options, device, nullptr));
    ASSERT_NE(second_, nullptr);
    EXPECT_EQ(static_cast<MadeDestination*>(second_.get())->history, nullptr);
}

TEST(CreatorSlots, ClockDriftGeneratorNoneUntilRegistered)
{
    EXPECT_EQ(createClockDriftGenerator("/tmp", 1.0, 1080, 30.0, 0), nullptr);
    static GeneratorCreator creator;
    registerClockDriftGeneratorCreator(&creator);
    std::unique_ptr<ClockDriftGeneratorBase> made(createClockDriftGenerator("/tmp", 1.0, 720, 25.0, 1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<Generator*>(made.get())->height, 720);
}

} // namespace CreatorSlotsTestSupport
