// The slider settings a pasted copy carries: the proxy's rules for the mode and for screen
// sliders, and a copied range with notes pasted into a new document (from another document and
// from a clipboard WAV whose comment holds the slider XML) arrives with its notes.
#include "AudioEditTestSupport.h"

#include "Engine/filestore/ClipboardManager.h"
#include "platform/xml/XmlDocument.h"

using namespace AudioEditTestSupport;

namespace SliderSettingsProxyTests {

// A copy's slider element: display settings, a screen slider at 300 Hz and a note at 440 Hz.
std::string copiedElement(const char* temporalAttribute)
{
    std::string xml = "<SliderData name=\"copied\" showNoteName=\"false\" dataPointOutputFile=\"points.txt\"";
    if (temporalAttribute)
        xml += std::string(" temporal=\"") + temporalAttribute + "\"";
    xml += "><Sliders><Note fundamental=\"300\"/></Sliders>"
           "<Notes><Note begin=\"1\" end=\"2\" fundamental=\"440\"/></Notes></SliderData>";
    return xml;
}

bool holdsFundamental(const std::vector<Slider>& list, float hz)
{
    return std::any_of(list.begin(), list.end(), [hz](const Slider& s) { return s.fundamental == hz; });
}

TEST(SliderSettingsProxy, TheModeFollowsTemporalExactlyTrueAndOnlyScreenSlidersAreRead)
{
    const struct
    {
        const char* temporal; // null: no attribute
        bool startTemporal;
        bool readSliders;
        bool expectTemporal;
        bool expectScreenSliderRead;
    } cases[] = {
        {"true", false, true, true, false},   // timeline: the notes are not read, even when asked
        {"true", true, true, true, false},
        {"false", false, true, false, true},  // screen: sliders, name and rulers are read
        {"false", true, true, false, true},   // a timeline set switches to screen mode
        {"1", false, true, false, true},      // only the text "true" means timeline
        {"TRUE", true, true, false, true},
        {nullptr, true, true, false, true},   // absent: screen mode
        {"false", false, false, false, false}, // without readSliders only the settings
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.temporal ? c.temporal : "(none)") + (c.startTemporal ? " from timeline" : " from screen") +
                     (c.readSliders ? " reading sliders" : ""));
        SliderData target;
        target.setTemporal(c.startTemporal);
        const XmlDocument document = XmlDocument::parse(copiedElement(c.temporal));
        SliderData::LoadSettingsProxy proxy(&target, c.readSliders);
        EXPECT_EQ(proxy.getElementName(), "SliderData");
        proxy.readXML(document.root());

        EXPECT_EQ(target.isTemporal(), c.expectTemporal);
        EXPECT_FALSE(target.showNoteName) << "the display settings are read in every case";
        EXPECT_EQ(target.dataPointOutputFile, "points.txt");
        EXPECT_EQ(target.name == "copied", c.expectScreenSliderRead);
        EXPECT_EQ(holdsFundamental(target.sliders, 300.0f), c.expectScreenSliderRead);
        EXPECT_FALSE(holdsFundamental(target.sliders, 440.0f)) << "timeline notes come with the audio, not from here";
        EXPECT_EQ(holdsFundamental(target.parkedSliders, 440.0f), c.expectScreenSliderRead)
            << "a screen set keeps the element's notes aside, as a file's screen set does";
    }
}

class PastedNotes : public EditFixture
{
protected:
    // The source document in timeline mode with two notes, one inside the copied range
    // [12000, 36000) (0.25 s to 0.75 s) and one outside it; the range is copied.
    void copyRangeWithNotes()
    {
        openShuffled();
        SliderData& sliders = doc->getSliderData();
        sliders.setTemporal(true);
        sliders.sliders.clear();
        Slider inside;
        inside.begin = 0.375f;
        inside.end = 0.5f;
        inside.fundamental = 440.0f;
        Slider outside;
        outside.begin = 1.0f;
        outside.end = 1.1f;
        outside.fundamental = 220.0f;
        sliders.sliders = {inside, outside};
        sliders.numSliders = 2;
        select(12000, 36000);
        doc->startCopyCommand(view(), false, 7);
        ASSERT_TRUE(doc->hasCopiedData());
    }

    // The pasted document holds the 440 Hz note, 0.125 s after the paste point, and nothing else.
    static void expectPastedNote(FileSessionImplementation& target)
    {
        const SliderData& sliders = target.getSliderData();
        ASSERT_TRUE(sliders.isTemporal()) << "the document switched to timeline mode for the notes";
        ASSERT_EQ(sliders.sliders.size(), 1u);
        EXPECT_EQ(sliders.sliders[0].fundamental, 440.0f);
        EXPECT_NEAR(sliders.sliders[0].begin, 0.125, 1e-4);
        EXPECT_NEAR(sliders.sliders[0].end, 0.25, 1e-4);
    }
};

TEST_F(PastedNotes, ARangeCopiedFromAnotherDocumentArrivesInANewDocumentWithItsNotes)
{
    copyRangeWithNotes();
    FileSession* target = newDocument();
    ASSERT_FALSE(target->getImplementation()->getSliderData().isTemporal());
    ASSERT_TRUE(target->pasteFromSession(*session, 1));
    EXPECT_EQ(trackSamples(*target->getImplementation()->getPrimaryTrack()), ref.slice(12000, 36000));
    expectPastedNote(*target->getImplementation());
}

TEST_F(PastedNotes, AClipboardWavWithSliderXmlArrivesInANewDocumentWithItsNotes)
{
    copyRangeWithNotes();
    const QByteArray data = ClipboardManager::makeClipboardData(*doc->getPrimaryTrack(), 12000, 36000, 7,
                                                                doc->getCopyCommand()->getSliderText());
    ClipboardManager clipboard;
    ASSERT_TRUE(clipboard.openData(data));
    FileSession* target = newDocument();
    ASSERT_TRUE(target->getImplementation()->pasteClipboardData(target->getViewData(), clipboard));
    EXPECT_EQ(trackSamples(*target->getImplementation()->getPrimaryTrack()), ref.slice(12000, 36000));
    expectPastedNote(*target->getImplementation());
}

TEST_F(PastedNotes, UnreadableSliderXmlIsLoggedAndThePasteGoesOn)
{
    openShuffled();
    const QByteArray data =
        ClipboardManager::makeClipboardData(*doc->getPrimaryTrack(), 1000, 2000, 7, "<Profile><SliderData temporal=");
    ClipboardManager clipboard;
    ASSERT_TRUE(clipboard.openData(data));
    FileSession* target = newDocument();
    ASSERT_TRUE(target->getImplementation()->pasteClipboardData(target->getViewData(), clipboard));
    EXPECT_EQ(trackSamples(*target->getImplementation()->getPrimaryTrack()), ref.slice(1000, 2000));
    EXPECT_FALSE(target->getImplementation()->getSliderData().isTemporal());
    const QStringList lines = messages().filter(QStringLiteral("Error reading the slider settings of the pasted audio"));
    EXPECT_EQ(lines.size(), 1) << messages().join(QLatin1Char('\n')).toStdString();
}

} // namespace SliderSettingsProxyTests
