// Records whose content is only partly modelled must write back what they did not understand, so
// that saving the user settings file at exit loses nothing.
#include "Engine/settings/HotkeySchema.h"
#include "Engine/settings/RetainedElement.h"
#include "Engine/settings/SettingsSchema.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "Engine/settings/ToolbarSchema.h"

#include "core/SettingsLoadingFlag.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace RetainedElementTests {

/// Reads `xml` into the record, writes the record into a fresh element of the same name (with the
/// "name" a table would write first) and answers the written document's text.
std::string roundTrip(LoadableFromXML& record, const std::string& xml)
{
    const XmlDocument in = XmlDocument::parse(xml);
    record.readXML(in.root());
    XmlDocument out(in.root().name());
    const XmlAttribute name = in.root().findAttribute("name");
    if (!name.isNull())
        setXmlString(out.root(), "name", name.value());
    record.writeXML(out.root());
    return out.toString();
}

std::string normalised(const std::string& xml)
{
    return XmlDocument::parse(xml).toString();
}

struct Case
{
    const char* label;
    std::function<std::unique_ptr<LoadableFromXML>()> make;
    const char* xml; // written in the order in which the record writes, so it comes back equal
};

TEST(RetainedElementRoundTrip, UnknownAttributesAndChildrenComeBackUnchanged)
{
    const Case cases[] = {
        {"hotkey scheme", [] { return std::make_unique<HotkeySchema>(); },
         "<HotkeySchema name=\"Mine\" future=\"7\">"
         "<Extra a=\"1\"><Deep b=\"2\"/></Extra>"
         "<Hotkeys2><Hotkey name=\"Save As\" value=\"Ctrl+Alt+S\" value1=\"F9\"/></Hotkeys2>"
         "</HotkeySchema>"},
        {"toolbar layout", [] { return std::make_unique<ToolbarSchema>(); },
         "<ToolbarSchema name=\"Mine\" width=\"12\">"
         "<!--kept comment--><Options x=\"y\"/>"
         "<Toolbars><Toolbar><Row><Tool id=\"ID_FILE_NEW\"/><Separator/><Spacer/></Row></Toolbar></Toolbars>"
         "</ToolbarSchema>"},
        {"tone-generator profile", [] { return std::make_unique<Options::ToneGeneratorOptions>(); },
         "<ToneGeneratorOptions name=\"Mine\" volume=\"0.5\" waveform=\"3\" category=\"Cat\">"
         "<Tones><Tone frequency=\"440.0\"/></Tones>"
         "</ToneGeneratorOptions>"},
        {"settings profile", [] { return std::make_unique<SettingsSchema>(); },
         "<SettingsSchema name=\"Mine\" newer=\"x\">"
         "<Unknown/>"
         "<Profile name=\"\" tag=\"\" category=\"\" description=\"\" included=\"\"><TimeZoom desiredTimeRange=\"2.0\"/></Profile>"
         "</SettingsSchema>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto record = c.make();
        const std::string written = roundTrip(*record, c.xml);
        for (const char* kept : {"future=\"7\"", "<Extra a=\"1\">", "<Deep b=\"2\"/>", "width=\"12\"",
                                 "<!--kept comment-->", "<Options x=\"y\"/>", "volume=\"0.5\"", "<Tone frequency",
                                 "newer=\"x\"", "<Unknown/>"}) {
            if (std::string(c.xml).find(kept) != std::string::npos) {
                EXPECT_NE(written.find(kept), std::string::npos) << kept << " missing in\n" << written;
            }
        }
        // A second round trip is stable.
        auto again = c.make();
        EXPECT_EQ(roundTrip(*again, written), written);
    }
}

TEST(RetainedElementRoundTrip, KnownValuesWinOverWhatWasRead)
{
    ToolbarSchema schema;
    roundTrip(schema, "<ToolbarSchema name=\"Old\" readOnly=\"true\" extra=\"1\"/>");
    schema.readOnly = false;
    XmlDocument out("ToolbarSchema");
    setXmlString(out.root(), "name", "Renamed");
    schema.writeXML(out.root());
    EXPECT_EQ(out.root().findAttribute("name").value(), "Renamed");
    EXPECT_EQ(out.root().findAttribute("readOnly").value(), "false");
    EXPECT_EQ(out.root().findAttribute("extra").value(), "1");
    EXPECT_EQ(out.root().countChildren("Toolbars"), 1);
}

TEST(RetainedElementRoundTrip, ReadingAgainForgetsWhatTheEarlierElementHeld)
{
    HotkeySchema schema;
    roundTrip(schema, "<HotkeySchema first=\"1\"><Old/></HotkeySchema>");
    const std::string written = roundTrip(schema, "<HotkeySchema second=\"2\"/>");
    EXPECT_EQ(written.find("first"), std::string::npos);
    EXPECT_EQ(written.find("<Old/>"), std::string::npos);
    EXPECT_NE(written.find("second=\"2\""), std::string::npos);
}

TEST(RetainedElementRoundTrip, CopiesAreIndependent)
{
    RetainedElement original;
    {
        const XmlDocument source = XmlDocument::parse("<E keep=\"1\"><Child/></E>");
        original.retain(source.root(), {}, {});
    }
    RetainedElement copy = original;
    original.clear();
    EXPECT_TRUE(original.isEmpty());
    XmlDocument out("E");
    copy.restore(out.root());
    EXPECT_EQ(out.toString(), normalised("<E keep=\"1\"><Child/></E>"));
}

} // namespace RetainedElementTests
