// The settings profile in memory: the registry, reading and applying documents, storing records
// into byte-exact documents, rejected documents, copies and element copying.
#include "Engine/settings/Profile.h"
#include "core/NMException.h"

#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ProfileTestHelpers {

using ProfileTestSupport::ProfileTestRecord;

std::string saved(Profile& profile)
{
    std::string text;
    profile.saveToString(text);
    return text;
}

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

} // namespace ProfileTestHelpers

using namespace ProfileTestHelpers;

TEST(ProfileRegistry, LastRegistrationWinsAndKeepsTheIncludedFlag)
{
    Profile profile;
    ProfileTestRecord first("Alpha"), second("Alpha"), unnamed("");
    profile.addItem(&unnamed);
    profile.addItem(nullptr);
    EXPECT_TRUE(profile.items().empty());

    profile.addItem(&first);
    ASSERT_TRUE(profile.loadFromString("<Harvelin><Alpha value=\"4\"/></Harvelin>"));
    EXPECT_TRUE(profile.isIncluded("Alpha"));
    profile.addItem(&second);
    EXPECT_TRUE(profile.isIncluded("Alpha"));
    profile.applyItems(false);
    EXPECT_EQ(first.reads, 0);
    EXPECT_EQ(second.value, 4);

    profile.removeItem(&first); // not the registered one: nothing happens
    EXPECT_EQ(profile.items().at("Alpha").item, &second);
    profile.removeItem(&second);
    EXPECT_EQ(profile.items().count("Alpha"), 0u);
    EXPECT_FALSE(profile.isIncluded("Alpha"));
}

TEST(ProfileApply, IncludedFlagsFollowTheDocumentAndSelectWhatIsApplied)
{
    Profile profile;
    ProfileTestRecord alpha("Alpha"), beta("Beta");
    profile.addItem(&beta);
    profile.addItem(&alpha);
    ASSERT_TRUE(profile.loadFromString("<Harvelin build=\"x\"><!-- c -->"
                                       "<ContentDescription timeZoom=\"10.0s\"/>"
                                       "<Alpha value=\"3\" label=\"a\"/><Unknown/></Harvelin>"));
    // Loading alone applies nothing; a root without releaseVersion loads as version 7.
    EXPECT_EQ(alpha.reads, 0);
    EXPECT_EQ(LoadableFromXML::loadedReleaseVersion, 7);

    EXPECT_TRUE(profile.isIncluded("Alpha"));
    EXPECT_TRUE(profile.isIncluded("ContentDescription"));
    EXPECT_TRUE(profile.isIncluded("Unknown"));
    EXPECT_EQ(profile.items().at("Unknown").item, nullptr);
    EXPECT_FALSE(profile.isIncluded("Beta"));

    profile.applyItems(false);
    EXPECT_EQ(LoadableFromXML::loadedReleaseVersion, 0); // the document itself carries none
    EXPECT_EQ(alpha.value, 3);
    EXPECT_EQ(alpha.label, "a");
    EXPECT_EQ(beta.reads, 0);

    // All: Beta is asked too, but its element is missing, so it stays untouched.
    profile.applyItems(true);
    EXPECT_EQ(alpha.reads, 2);
    EXPECT_EQ(beta.reads, 0);
    EXPECT_EQ(beta.value, -1);

    // A profile that applies on load reads its records while loading.
    Profile applying(true);
    ProfileTestRecord gamma("Gamma");
    applying.addItem(&gamma);
    ASSERT_TRUE(applying.loadFromString("<Profile releaseVersion=\"5\"><Gamma value=\"8\"/></Profile>"));
    EXPECT_EQ(gamma.value, 8);
    EXPECT_EQ(LoadableFromXML::loadedReleaseVersion, 5);
}

TEST(ProfileApply, FromAnotherProfileReadsItsIncludedElements)
{
    Profile source;
    ASSERT_TRUE(source.loadFromString("<Harvelin><Alpha value=\"6\"/><Beta/></Harvelin>"));
    Profile target;
    ProfileTestRecord alpha("Alpha"), beta("Beta"), gamma("Gamma");
    beta.value = 9;
    target.addItem(&alpha);
    target.addItem(&beta);
    target.addItem(&gamma);
    target.applyItemsFrom(Profile()); // no document: nothing
    EXPECT_EQ(alpha.reads, 0);
    target.applyItemsFrom(source);
    EXPECT_EQ(alpha.value, 6);
    EXPECT_EQ(beta.reads, 1);
    EXPECT_EQ(beta.value, 0); // read from an element without attributes: the record's defaults
    EXPECT_EQ(gamma.reads, 0); // not included in the source
}

TEST(ProfileLoad, RootNamesAndRejectedDocumentsLeaveTheProfileAsItWas)
{
    struct Case
    {
        const char* text;
        const char* expectedRoot;
        const char* message; // null: accepted
    };
    const std::vector<Case> cases = {
        {"<Harvelin><Alpha value=\"2\"/></Harvelin>", nullptr, nullptr},
        {"<Profile releaseVersion=\"7\"><Alpha value=\"2\"/></Profile>", nullptr, nullptr},
        {"<Settings><Alpha value=\"2\"/></Settings>", "Settings", nullptr},
        {"<Options><Alpha value=\"2\"/></Options>", nullptr, "<Options> is unexpected in this context"},
        {"<Profile><Alpha value=\"2\"/></Profile>", "Harvelin", "<Profile> is unexpected in this context"},
        {"<Harvelin releaseVersion=\"8\"><Alpha value=\"2\"/></Harvelin>", nullptr,
         "The file you are trying to load was created with a version of the program that is more recent "
         "than yours."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Profile profile(true);
        ProfileTestRecord alpha("Alpha"), beta("Beta");
        profile.addItem(&alpha);
        profile.addItem(&beta);
        ASSERT_TRUE(profile.loadFromString("<Harvelin name=\"Before\" included=\"4\"><Beta value=\"1\"/>"
                                           "<Kept/></Harvelin>"));
        const std::string before = saved(profile);
        if (!c.message) {
            EXPECT_TRUE(profile.loadFromString(c.text, c.expectedRoot));
            EXPECT_EQ(alpha.value, 2);
            EXPECT_TRUE(profile.isIncluded("Alpha"));
            EXPECT_FALSE(profile.isIncluded("Beta"));
            continue;
        }
        try {
            profile.loadFromString(c.text, c.expectedRoot);
            ADD_FAILURE() << "accepted";
        } catch (const InvalidXMLException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(saved(profile), before);
        EXPECT_EQ(profile.name, "Before");
        EXPECT_EQ(profile.includedContent, 4);
        EXPECT_TRUE(profile.isIncluded("Beta"));
        EXPECT_FALSE(profile.isIncluded("Alpha"));
        EXPECT_EQ(alpha.reads, 0);
    }

    // A malformed text propagates the parser's error; an empty text reads nothing.
    Profile profile;
    ASSERT_TRUE(profile.loadFromString("<Harvelin name=\"Before\"/>"));
    EXPECT_THROW(profile.loadFromString("<Harvelin><Alpha></Harvelin>"), XmlParseError);
    EXPECT_FALSE(profile.loadFromString(""));
    EXPECT_FALSE(profile.loadFromString(nullptr));
    EXPECT_EQ(profile.name, "Before");
    EXPECT_EQ(profile.rootElement().attributeCount(), 5u);
}

TEST(ProfileLoad, HeaderIsReadAndTheRootGainsItsFiveAttributes)
{
    Profile profile;
    profile.includedContent = 12;
    profile.contentDescriptions.assign(20, "old");
    ASSERT_TRUE(profile.loadFromString("<Harvelin releaseVersion=\"2\" build=\"0.8.21.1748\" included=\"\">"
                                       "<ContentDescription cursorSettings=\"Pointer\" timeZoom=\"\"/>"
                                       "</Harvelin>"));
    EXPECT_EQ(profile.includedContent, 12); // an empty mask keeps its value
    ASSERT_EQ(profile.contentDescriptions.size(), 18u);
    EXPECT_EQ(profile.contentDescriptions[17], "Pointer");
    EXPECT_EQ(profile.contentDescriptions[1], "old"); // empty attribute: entry kept
    EXPECT_EQ(saved(profile), kDeclaration +
                                  "<Harvelin releaseVersion=\"7\" build=\"10106\" included=\"\" name=\"\" tag=\"\" "
                                  "category=\"\" description=\"\">\n"
                                  "  <ContentDescription cursorSettings=\"Pointer\" timeZoom=\"\"/>\n"
                                  "</Harvelin>");

    ASSERT_TRUE(profile.loadFromString("<Harvelin name=\"N\" tag=\"T\" category=\"C\" description=\"D\" "
                                       "included=\"-9223372036854775807\"/>"));
    EXPECT_EQ(profile.name, "N");
    EXPECT_EQ(profile.displayName, "N");
    EXPECT_EQ(profile.tag, "T");
    EXPECT_EQ(profile.category, "C");
    EXPECT_EQ(profile.description, "D");
    EXPECT_EQ(profile.includedContent, -9223372036854775807LL);
}

TEST(ProfileStore, FreshDocumentHoldsWritableRecordsInKeyOrder)
{
    Profile profile;
    ProfileTestRecord beta("Beta"), alpha("Alpha"), builtIn("BuiltIn", false), lower("alpha");
    for (ProfileTestRecord* r : {&beta, &alpha, &builtIn, &lower})
        profile.addItem(r);
    alpha.value = 1;
    alpha.label = "a<&>\"'";
    beta.value = 2;

    profile.storeItems(false, false); // nothing included yet: an empty document
    EXPECT_EQ(saved(profile), kDeclaration + "<Harvelin releaseVersion=\"7\" build=\"10106\"/>");

    profile.storeItems(true, true);
    const std::string expected = kDeclaration + "<Harvelin releaseVersion=\"7\" build=\"10106\">\n"
                                                "  <Alpha value=\"1\" label=\"a&lt;&amp;&gt;&quot;&apos;\"/>\n"
                                                "  <Beta value=\"2\" label=\"initial\"/>\n"
                                                "  <alpha value=\"-1\" label=\"initial\"/>\n"
                                                "</Harvelin>";
    EXPECT_EQ(saved(profile), expected);

    // writeXML copies into an empty element only, never into one that has children.
    XmlDocument document("Outer");
    document.root().appendChild("Existing");
    profile.writeXML(document.root());
    EXPECT_EQ(document.root().childElements().size(), 1u);
    EXPECT_EQ(document.root().attributeCount(), 0u);
}

TEST(ProfileStore, KeptDocumentKeepsUnknownElementsUntilRebuilt)
{
    Profile profile;
    ProfileTestRecord alpha("Alpha"), beta("Beta"), builtIn("BuiltIn", false), gamma("Gamma");
    for (ProfileTestRecord* r : {&alpha, &beta, &builtIn, &gamma})
        profile.addItem(r);
    ASSERT_TRUE(profile.loadFromString("<Harvelin releaseVersion=\"3\" build=\"77\"><Beta value=\"5\"/>"
                                       "<Unknown x=\"1\"><Inner>text</Inner></Unknown><Alpha value=\"4\"/>"
                                       "<BuiltIn value=\"9\"/></Harvelin>"));
    alpha.value = 40;
    beta.value = 50;
    const std::string header = kDeclaration + "<Harvelin releaseVersion=\"7\" build=\"10106\" name=\"\" tag=\"\" "
                                              "category=\"\" description=\"\" included=\"\">\n";

    profile.storeItems(false, false);
    EXPECT_EQ(saved(profile), header + "  <Unknown x=\"1\">\n"
                                       "    <Inner>text</Inner>\n"
                                       "  </Unknown>\n"
                                       "  <BuiltIn value=\"9\"/>\n"
                                       "  <Alpha value=\"40\" label=\"initial\"/>\n"
                                       "  <Beta value=\"50\" label=\"initial\"/>\n"
                                       "</Harvelin>");

    profile.storeItems(true, false); // all: Gamma joins at the end
    EXPECT_NE(saved(profile).find("  <Gamma value=\"-1\" label=\"initial\"/>\n</Harvelin>"), std::string::npos);

    profile.storeItems(true, true); // rebuilt: unknown and read-only elements are gone
    EXPECT_EQ(saved(profile), kDeclaration + "<Harvelin releaseVersion=\"7\" build=\"10106\">\n"
                                             "  <Alpha value=\"40\" label=\"initial\"/>\n"
                                             "  <Beta value=\"50\" label=\"initial\"/>\n"
                                             "  <Gamma value=\"-1\" label=\"initial\"/>\n"
                                             "</Harvelin>");
}

TEST(ProfileHeader, WriteHeaderPutsTheSetFieldsOnTheRoot)
{
    Profile profile;
    std::string out = "untouched";
    profile.writeHeader(out, true); // no document
    EXPECT_EQ(out, "untouched");

    ProfileTestRecord zoom("TimeZoom");
    profile.addItem(&zoom);
    profile.storeItems(true, true);
    profile.writeHeader(out, false); // empty header, no texts: the bare root
    EXPECT_EQ(out, kDeclaration + "<Harvelin>\n  <TimeZoom value=\"-1\" label=\"initial\"/>\n</Harvelin>");

    profile.contentDescriptions.assign(18, "");
    profile.contentDescriptions[1] = "10.0s";
    profile.contentDescriptions[16] = "EGG";
    profile.writeHeader(out, true);
    EXPECT_EQ(out, kDeclaration + "<Harvelin releaseVersion=\"7\" build=\"10106\">\n"
                                  "  <TimeZoom value=\"-1\" label=\"initial\"/>\n"
                                  "  <ContentDescription timeZoom=\"10.0s\" eggSettings=\"EGG\"/>\n"
                                  "</Harvelin>");

    profile.name = "Zoom";
    profile.tag = "{id}";
    profile.category = "Presets";
    profile.description = "Ten & more";
    profile.includedContent = 2;
    profile.writeHeader(out, true);
    EXPECT_EQ(out, kDeclaration + "<Harvelin releaseVersion=\"7\" build=\"10106\" name=\"Zoom\" tag=\"{id}\" "
                                  "category=\"Presets\" description=\"Ten &amp; more\" included=\"2\">\n"
                                  "  <TimeZoom value=\"-1\" label=\"initial\"/>\n"
                                  "  <ContentDescription timeZoom=\"10.0s\" eggSettings=\"EGG\"/>\n"
                                  "</Harvelin>");
}

TEST(ProfileCopy, CopiesTheHeaderRegistryAndADeepDocument)
{
    Profile original(true);
    ProfileTestRecord alpha("Alpha");
    original.addItem(&alpha);
    ASSERT_TRUE(original.loadFromString("<Harvelin name=\"N\" tag=\"T\" included=\"3\"><Alpha value=\"1\"/></Harvelin>"));
    const std::string text = saved(original);

    const Profile withoutDocument(original, false);
    EXPECT_FALSE(withoutDocument.hasDocument());
    EXPECT_FALSE(withoutDocument.applyOnLoad());
    EXPECT_EQ(withoutDocument.tag, "T");
    EXPECT_TRUE(withoutDocument.isIncluded("Alpha"));
    EXPECT_EQ(withoutDocument.items().at("Alpha").item, &alpha);

    Profile withDocument(original, true);
    ASSERT_TRUE(withDocument.hasDocument());
    withDocument.rootElement().findChild("Alpha").getOrCreateAttribute("value").setValue("2");
    EXPECT_EQ(saved(original), text); // deep copy

    Profile assigned(true);
    assigned = withoutDocument; // assignment always takes the document, here none
    EXPECT_FALSE(assigned.hasDocument());
    EXPECT_TRUE(assigned.applyOnLoad());
    assigned = original;
    EXPECT_EQ(saved(assigned), text);
    EXPECT_EQ(assigned.includedContent, 3);
    const Profile& self = assigned;
    assigned = self;
    EXPECT_EQ(saved(assigned), text);
}

TEST(ProfileElements, ReadingAForeignElementKeepsACopy)
{
    Profile profile;
    ProfileTestRecord alpha("Alpha");
    profile.addItem(&alpha);
    {
        // A settings schema hands over the "Profile" element of its own document.
        XmlDocument schema = XmlDocument::parse("<SettingsSchema><Profile releaseVersion=\"7\">"
                                                "<Alpha value=\"7\">  padded\n text  <!-- note --></Alpha>"
                                                "</Profile></SettingsSchema>");
        profile.readProfile(schema.root().findChild("Profile"), true);
    }
    EXPECT_EQ(alpha.value, 7);
    EXPECT_EQ(profile.rootElement().name(), "Profile");
    const XmlElement copied = profile.rootElement().findChild("Alpha");
    EXPECT_EQ(copied.text(), "padded\n text");
    ASSERT_EQ(copied.childCount(), 2u);
    EXPECT_TRUE(copied.childAt(1).isComment());

    // A schema without its "Profile" element: an empty document; applying it changes nothing.
    profile.readProfile(XmlElement(), false);
    EXPECT_EQ(profile.rootElement().childElements().size(), 0u);
    EXPECT_FALSE(profile.isIncluded("Alpha"));
    profile.applyItems(true);
    EXPECT_EQ(alpha.reads, 1);
}

TEST(ProfileElements, CopyElementFromFollowsADottedPath)
{
    Profile source;
    ASSERT_TRUE(source.loadFromString("<Harvelin><Options><Window cx=\"3\"><Pane/></Window></Options></Harvelin>"));
    Profile target;
    EXPECT_FALSE(target.copyElementFrom(Profile(), "Options"));
    EXPECT_TRUE(target.copyElementFrom(source, "Options.Window"));
    EXPECT_EQ(target.rootElement().name(), "Harvelin");
    EXPECT_EQ(target.rootElement().findChild("Options").findChild("Window").getOrCreateAttribute("cx").value(), "3");

    // Copying again replaces the first element of that name instead of adding one.
    EXPECT_TRUE(target.copyElementFrom(source, "Options.Window"));
    EXPECT_EQ(target.rootElement().findChild("Options").countChildren("Window"), 1);
    EXPECT_TRUE(target.copyElementFrom(target, "Options.Window"));
    EXPECT_EQ(target.rootElement().findChild("Options").findChild("Window").childElements().size(), 1u);

    // A missing element answers false; the intermediate levels made on the way stay.
    EXPECT_FALSE(target.copyElementFrom(source, "Missing.Deeper.Leaf"));
    EXPECT_TRUE(target.rootElement().findChild("Missing").findChild("Deeper"));
}

TEST(ProfileContentKinds, KeysTextsAndTheContentDescriptionElement)
{
    EXPECT_EQ(contentKindKey(0), "frequencyScale");
    EXPECT_EQ(contentKindKey(17), "cursorSettings");
    EXPECT_EQ(contentKindKey(18), "");
    EXPECT_EQ(contentKindTextId(4), 84);
    EXPECT_EQ(contentKindTextId(17), 94);
    // The EGG kind has no text in the string table; it must not show the table's first text.
    EXPECT_EQ(contentKindTextId(16), -1);
    EXPECT_EQ(contentKindDisplayText(16), "EGG Settings");

    XmlDocument document("Root");
    writeContentDescription(std::vector<std::string>(18), document.root());
    EXPECT_FALSE(document.root().findChild("ContentDescription"));
    std::vector<std::string> texts(20, "x"); // entries past 17 are never written
    writeContentDescription(texts, document.root());
    EXPECT_EQ(document.root().findChild("ContentDescription").attributeCount(), 18u);
    std::vector<std::string> read(3, "keep");
    readContentDescription(document.root(), read);
    EXPECT_EQ(read, std::vector<std::string>(18, "x"));
}
