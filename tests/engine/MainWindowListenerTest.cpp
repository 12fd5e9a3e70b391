// The main window's listeners: registration follows the listener's life while a main window is
// installed, each listener is told at most once per event and in order of registration, and one
// that goes away while the others are told (a floating window closing itself) is skipped safely.
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/session/FileSessionManagerMainWindowListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MainWindowListenerTest_detail {

using Journal = std::vector<std::string>;

class InstalledWindow : public FileSessionManager::MainAppWindow
{
public:
    InstalledWindow() { FileSessionManager::setMainAppWindow(this); }
    ~InstalledWindow() override { FileSessionManager::setMainAppWindow(nullptr); }
};

class Listener : public FileSessionManager::MainWindowListener
{
public:
    Listener(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}
    void onMainWindowShown() override { journal.push_back(name + " moved"); }
    void onMainWindowHidden() override { journal.push_back(name + " deactivated"); }
    void onMainWindowChanged() override { journal.push_back(name + " menu"); }

    std::string name;
    Journal& journal;
};

TEST(MainWindowListener, RegistrationFollowsTheListenersLifeInOrder)
{
    Journal journal;
    Listener early("early", journal); // before any main window: never registered
    InstalledWindow window;
    Listener a("a", journal);
    auto b = std::make_unique<Listener>("b", journal);
    Listener c("c", journal);
    window.addWindowListener(&a); // already there: not twice
    ASSERT_EQ(window.getWindowListeners().size(), 3u);

    window.notifyMoved();
    window.notifyDeactivated();
    window.notifyMenuShown();
    EXPECT_EQ(journal, (Journal{"a moved", "b moved", "c moved", "a deactivated", "b deactivated", "c deactivated",
                                "a menu", "b menu", "c menu"}));

    journal.clear();
    b.reset();
    window.notifyMoved();
    EXPECT_EQ(journal, (Journal{"a moved", "c moved"}));
}

// Closes a floating window while it is told: removes itself and the listener after it.
class ClosingListener : public Listener
{
public:
    void onMainWindowHidden() override
    {
        Listener::onMainWindowHidden();
        next.reset();
        self.reset();
    }
    std::unique_ptr<Listener> next;
    std::unique_ptr<ClosingListener>& self;
    ClosingListener(std::string name, Journal& journal, std::unique_ptr<ClosingListener>& self)
        : Listener(std::move(name), journal), self(self)
    {
    }
};

TEST(MainWindowListener, AListenerThatGoesAwayWhileOthersAreToldIsSkipped)
{
    Journal journal;
    InstalledWindow window;
    Listener first("first", journal);
    std::unique_ptr<ClosingListener> closing;
    closing = std::make_unique<ClosingListener>("closing", journal, closing);
    closing->next = std::make_unique<Listener>("next", journal);
    Listener last("last", journal);

    window.notifyDeactivated();
    EXPECT_EQ(journal, (Journal{"first deactivated", "closing deactivated", "last deactivated"}));
    EXPECT_EQ(window.getWindowListeners().size(), 2u);
}

TEST(MainWindowListener, AListenerOutlivingTheMainWindowLeavesNothingBehind)
{
    Journal journal;
    std::unique_ptr<Listener> listener;
    {
        InstalledWindow window;
        listener = std::make_unique<Listener>("l", journal);
        window.notifyMoved();
    }
    EXPECT_EQ(FileSessionManager::mainAppWindow(), nullptr);
    listener.reset(); // the window is gone: nothing to unregister from
    InstalledWindow next;
    EXPECT_TRUE(next.getWindowListeners().empty());
    EXPECT_EQ(journal, (Journal{"l moved"}));
}

class VolumeListener : public VolumeControlListener
{
public:
    VolumeListener(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}
    void onInputVolumeChanged() override { journal.push_back(name + " input"); }
    void onOutputVolumeChanged() override { journal.push_back(name + " output"); }
    std::string name;
    Journal& journal;
};

TEST(MainWindowListener, VolumeListenersAreToldOnceEachInOrderOfTheKindThatChanged)
{
    Journal journal;
    InstalledWindow window;
    VolumeListener a("a", journal), b("b", journal), c("c", journal);
    window.addVolumeListener(&a);
    window.addVolumeListener(&b);
    window.addVolumeListener(&c);
    window.addVolumeListener(&a);
    window.notifyVolumeListeners(false);
    window.notifyVolumeListeners(true);
    EXPECT_EQ(journal, (Journal{"a output", "b output", "c output", "a input", "b input", "c input"}));
    journal.clear();
    window.removeVolumeListener(&a);
    window.removeVolumeListener(&a); // not there any more: nothing
    window.notifyVolumeListeners(false);
    EXPECT_EQ(journal, (Journal{"b output", "c output"}));
    EXPECT_EQ(FileSessionManager::mainAppWindow(), &window);
}

TEST(MainWindowListener, ThereIsNoMainWindowWidgetBeforeAMainWindowExists)
{
    ASSERT_EQ(FileSessionManager::mainAppWindow(), nullptr);
    EXPECT_EQ(getMainAppWindowWidget(), nullptr);
}

} // namespace MainWindowListenerTest_detail
