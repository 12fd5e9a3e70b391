// A document's pitch track: opening a sound file computes it in the background with the session's
// pitch cache, and the completed track makes the session keep its cache files.
#include "PitchCacheTestSupport.h"
#include "SessionTestSupport.h"

#include <cmath>

using namespace SessionTestSupport;

namespace FileSessionPitchTests {

using ADocumentsPitch = SessionFixture;

TEST_F(ADocumentsPitch, IsComputedAfterOpeningAndCompletesIntoTheSession)
{
    const std::string file = path("sine 220.wav");
    constexpr int rate = 44100;
    const auto sine = [](int frame, int) {
        return static_cast<short>(std::lround(16000.0 * std::sin(2.0 * M_PI * 220.0 * frame / rate)));
    };
    ASSERT_TRUE(writeWav(file, 1, rate, sine, rate));
    FileSession* session = openDocument(file);
    FileSessionImplementation* doc = session->getImplementation();
    PitchCache& pitch = doc->getPitchCache();
    EXPECT_EQ(pitch.getDataSource(), doc->getAnalysisSource());

    const QString saving = QStringLiteral("Saving cached files for '%1'").arg(QString::fromStdString(file));
    ASSERT_TRUE(PitchCacheTestSupport::runEventsUntil([&] { return logged(saving); }));
    EXPECT_EQ(pitch.getTrack().size(), rate / pitch.getHop() + 1);
    EXPECT_NEAR(pitch.getPitchAtFrame(rate / 2), 220.0, 0.5);

    // Closing the document while its workers compute joins them before its tracks go.
    doc->getPitchCache().recompute(false);
    engine.reset();
}

} // namespace FileSessionPitchTests
