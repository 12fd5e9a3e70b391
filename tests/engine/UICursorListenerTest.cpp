// The shared-cursor listeners register with their session for their lifetime.

#include "AppEngineStateTestSupport.h"

#include "Engine/audio/UICursorListener.h"
#include "Engine/audio/UICursorListener2.h"
#include "Engine/session/FileSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace UICursorListenerTestSupport {

struct Pane : UICursorListener {
    using UICursorListener::UICursorListener;
    void onUICursorMoved(unsigned, unsigned, double, double) override {}
};

struct Pane2 : UICursorListener2 {
    using UICursorListener2::UICursorListener2;
};

} // namespace UICursorListenerTestSupport

TEST(UICursorListener, ListenersRegisterOnceWithTheirSessionInOrderAndLeaveWhenDestroyed)
{
    using namespace UICursorListenerTestSupport;
    AppEngineStateTestSupport::EngineUnderTest t;
    FileSession session(t.handle, nullptr);

    auto first = std::make_unique<Pane>(&session);
    auto second = std::make_unique<Pane>(&session);
    auto third = std::make_unique<Pane>(&session);
    session.registerUICursorListener(second.get());
    EXPECT_EQ(session.getUICursorListeners(),
              (std::vector<UICursorListener*>{first.get(), second.get(), third.get()}));
    second.reset();
    EXPECT_EQ(session.getUICursorListeners(), (std::vector<UICursorListener*>{first.get(), third.get()}));

    auto a = std::make_unique<Pane2>(&session);
    auto b = std::make_unique<Pane2>(&session);
    session.addUICursorListener(a.get());
    EXPECT_EQ(session.getUICursorListeners2(), (std::vector<UICursorListener2*>{a.get(), b.get()}));
    a.reset();
    EXPECT_EQ(session.getUICursorListeners2(), (std::vector<UICursorListener2*>{b.get()}));

    Pane detached(nullptr); // no session: registers nowhere, and its destruction touches nothing
    Pane2 detached2(nullptr);
    EXPECT_EQ(session.getUICursorListeners().size(), 2u);
    EXPECT_EQ(session.getUICursorListeners2().size(), 1u);
}
