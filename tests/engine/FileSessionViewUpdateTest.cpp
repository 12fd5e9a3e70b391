// The per-frame update of a document's views: a playback frame's update keeps the play cursor in
// the frequency views' window, any other frame's update leaves the window where it is.
#include "engine/SessionTestSupport.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"

#include <gtest/gtest.h>

namespace FileSessionViewUpdateTests {

using SessionTestSupport::SessionFixture;

TEST_F(SessionFixture, APlaybackFramesUpdateFollowsThePlayCursor)
{
    ASSERT_TRUE(SessionTestSupport::writeWav(path("long.wav"), 1, 480000));
    FileSession* session = openDocument(path("long.wav"));
    FileSessionImplementation::ViewGeometry sizes;
    sizes.columns = 100;
    session->getImplementation()->setViewGeometry(session->getViewData(), sizes);
    FileSessionViewData& view = session->getViewData();
    view.freqViewInput.setHop(100);
    view.freqViewInput.setColumnRange(FrameRange(0, 100));
    session->updateViews(false);
    ASSERT_EQ(view.freqViewInput.visibleColumnRange, FrameRange(0, 100));

    view.timeSelection.setCursor(300000);
    session->updateViews(false);
    EXPECT_EQ(view.freqViewInput.visibleColumnRange, FrameRange(0, 100)) << "not a playback frame";
    session->updateViews(true);
    const FrameRange shown = view.freqViewInput.visibleColumnRange;
    EXPECT_LE(shown.start * 100, 300000);
    EXPECT_GT(shown.end * 100, 300000) << shown.start << ".." << shown.end;
}

} // namespace FileSessionViewUpdateTests
