// The window-title operation hands each document view its session's window title (the file's
// name, " *" once modified) and passes over sessions that have no document view.
#include "views/document/UpdateWindowTitle.h"

#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"

#include "Engine/session/FileSession.h"
#include "views/document/TarveloView.h"

#include <gtest/gtest.h>

namespace UpdateWindowTitleTests {

TEST(UpdateWindowTitle, EachViewGetsItsSessionsTitle)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    auto view = std::make_unique<TarveloView>(nullptr, nullptr);
    FileSession* viewless = engine.handle->createFileSession(false, nullptr, nullptr);
    ASSERT_NE(viewless, nullptr);
    const QString path = TestEnv::makeTempDir(QStringLiteral("title")) + QStringLiteral("/take.wav");
    ASSERT_TRUE(SessionTestSupport::writeWav(path.toStdString(), 1, 4800));
    ASSERT_TRUE(view->session()->openFile(path.toStdString(), nullptr, std::string()));

    FileSessionOperations::UpdateWindowTitle update;
    engine.handle->applyToFileSessions(update, true);
    EXPECT_EQ(view->title, QStringLiteral("take.wav"));
    view->session()->setModified();
    engine.handle->applyToFileSessions(update, true);
    EXPECT_EQ(view->title, QStringLiteral("take.wav *"));

    FileSession* session = view->session();
    view.reset();
    engine.handle->closeFileSession(session);
    engine.handle->closeFileSession(viewless);
}

} // namespace UpdateWindowTitleTests
