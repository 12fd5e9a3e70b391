// The registry of objects that follow the user's customisation: a listener joins it when made
// while a registry exists and leaves it when destroyed, once each, and is told in the order it
// joined; without a registry nothing is registered, also not later.
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/filestore/CustomUIListenerList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace CustomUIListenerRegistryTests {

using Journal = std::vector<std::string>;

class Listener : public CustomUIListener
{
public:
    Listener(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}
    void customUIChanged() override { journal.push_back(name); }
    std::string name;
    Journal& journal;
};

TEST(CustomUIListenerRegistry, ListenersJoinOnceInOrderWhileARegistryExists)
{
    // This test makes its own registry; an engine of the same process would own one already.
    if (CustomUIListenerList::getGlobal() != nullptr)
        GTEST_SKIP() << "a registry exists already in this process";
    Journal journal;
    auto early = std::make_unique<Listener>("early", journal); // no registry: never registered
    early.reset();                                               // and leaving touches no list

    {
        CustomUIListenerList registry;
        ASSERT_EQ(CustomUIListenerList::getGlobal(), &registry);
        auto unregistered = std::make_unique<Listener>("x", journal);
        registry.remove(unregistered.get());
        ASSERT_EQ(registry.size(), 0);
        unregistered.reset(); // destroying a listener that is not in the list changes nothing
        EXPECT_EQ(registry.size(), 0);

        Listener a("a", journal);
        auto b = std::make_unique<Listener>("b", journal);
        Listener c("c", journal);
        registry.add(&a); // already there
        EXPECT_EQ(registry.size(), 3);
        CustomUIListener::notifyAll(registry);
        EXPECT_EQ(journal, (Journal{"a", "b", "c"}));

        journal.clear();
        b.reset();
        CustomUIListener::notifyAll(registry);
        EXPECT_EQ(journal, (Journal{"a", "c"}));
    }
    EXPECT_EQ(CustomUIListenerList::getGlobal(), nullptr) << "the registry is gone with its list";
    Listener late("late", journal); // made after: registers nowhere, leaves nowhere
}

} // namespace CustomUIListenerRegistryTests
