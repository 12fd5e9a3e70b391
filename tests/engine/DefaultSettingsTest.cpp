// The built-in defaults res/DefaultSettings.hv: the compiled resource is the file in the
// repository, every authored fragment stands in it unchanged (so scripts/make-default-settings.py
// and the fragments cannot drift apart), its root and children have the shipped form, and it loads
// through the same code as a user's file.
#include "SettingsLayerFixture.h"

#include "Engine/settings/LoadableFromXML.h"
#include "platform/xml/XmlDocument.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <string>
#include <vector>

namespace DefaultSettingsTestHelpers {

using namespace SettingsLayerFixture;

// A fragment as the generator puts it into the file: no byte-order mark, "\n" line ends, no
// line breaks around it; a whole document (ColorTable.xml) loses its declaration and is indented
// by two blanks, as a child of the root.
std::string asStoredInDefaults(std::string text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    const auto trimLineBreaks = [](std::string& s) {
        s.erase(0, s.find_first_not_of('\n') == std::string::npos ? s.size() : s.find_first_not_of('\n'));
        s.erase(s.find_last_not_of('\n') + 1);
    };
    trimLineBreaks(text);
    if (text.starts_with("<?xml")) {
        text.erase(0, text.find("?>") + 2);
        trimLineBreaks(text);
        std::string indented;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            if (end > start)
                indented += "  ";
            indented.append(text, start, end - start);
            if (end < text.size())
                indented += '\n';
            start = end + 1;
        }
        text = indented;
    }
    return text;
}

// The element a fragment file provides; ColorTable.xml stands in for FontAndColorTable.xml.
std::string elementOfFragment(const QString& fileName)
{
    const std::string stem = QFileInfo(fileName).completeBaseName().toStdString();
    return stem == "ColorTable" ? "FontAndColorTable" : stem;
}

std::vector<std::string> childNames(const XmlElement& root)
{
    std::vector<std::string> names;
    for (const XmlElement& child : root.childElements())
        names.push_back(child.name());
    return names;
}

} // namespace DefaultSettingsTestHelpers

using namespace DefaultSettingsTestHelpers;

TEST(DefaultSettingsFile, ResourceIsTheFileInTheRepository)
{
    const std::string resource = readBytes(defaultsResource);
    ASSERT_FALSE(resource.empty()) << "the engine's resources hold no " << defaultsResource;
    EXPECT_EQ(resource, readBytes(defaultsSource));
}

TEST(DefaultSettingsFile, EveryFragmentStandsInItUnchanged)
{
    const std::string file = readBytes(defaultsSource);
    const QDir folder(fragmentsFolder);
    const QStringList fragments = folder.entryList({"*.xml"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(fragments.isEmpty());
    const std::vector<std::string>& order = defaultsElementOrder();
    for (const QString& name : fragments) {
        SCOPED_TRACE(name.toStdString());
        const std::string element = elementOfFragment(name);
        ASSERT_NE(std::find(order.begin(), order.end(), element), order.end())
            << "no root child of the defaults is named " << element
            << "; add it to scripts/make-default-settings.py";
        if (name == "ColorTable.xml" && folder.exists("FontAndColorTable.xml"))
            continue; // the stand-in has been replaced by the full table
        const std::string stored = asStoredInDefaults(readBytes(folder.filePath(name)));
        EXPECT_TRUE(stored.starts_with("  <" + element));
        EXPECT_NE(file.find("\n" + stored + "\n"), std::string::npos)
            << "res/DefaultSettings.hv is out of date: run scripts/make-default-settings.py";
    }
}

TEST(DefaultSettingsFile, RootAndChildrenHaveTheShippedForm)
{
    const std::string file = readBytes(defaultsSource);
    ASSERT_TRUE(file.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<Harvelin releaseVersion=\"2\" build=\"0.8.21.1748\">\n"));
    const XmlDocument document = XmlDocument::parse(file);
    EXPECT_EQ(document.root().attributeCount(), 2u);

    // The children stand in the listed order, each at most once; the eight schema tables are
    // always there (an empty table element until their fragment exists).
    const std::vector<std::string> children = childNames(document.root());
    const std::vector<std::string>& order = defaultsElementOrder();
    auto next = order.begin();
    for (const std::string& child : children) {
        const auto at = std::find(next, order.end(), child);
        ASSERT_NE(at, order.end()) << child << " is out of order or unknown";
        next = at + 1;
    }
    for (const char* table : {"AmbitusDataTable", "AnalyzerDataTable", "ColorGradientTable", "FontAndColorTable",
                              "HotkeySchemaTable", "SettingsSchemaTable", "ToolbarSchemaTable",
                              "ToneGeneratorOptionsTable"}) {
        SCOPED_TRACE(table);
        const XmlElement element = document.root().findChild(table);
        ASSERT_TRUE(element);
        if (std::string(table) != "FontAndColorTable") { // the colour-only stand-in names none
            EXPECT_FALSE(element.findAttribute("current").isNull());
        }
    }
}

TEST(DefaultSettingsFile, LoadsThroughTheProfileLikeAUserFile)
{
    SettingsLayer layer;
    LoadableFromXML::loadedReleaseVersion = 0;
    ASSERT_TRUE(layer.loadDefaults());
    EXPECT_EQ(LoadableFromXML::loadedReleaseVersion, 2);

    const XmlDocument document = XmlDocument::parse(readBytes(defaultsSource));
    for (const std::string& child : childNames(document.root()))
        EXPECT_TRUE(layer.profile.isIncluded(child)) << child;

    EXPECT_EQ(layer.colorMaps.schemas.size(), 32u);
    EXPECT_EQ(layer.colorMaps.builtInNames.size(), 32u);
    EXPECT_EQ(layer.colorMaps.currentName, "Lumarel Video");
    ASSERT_NE(layer.colorMaps.currentSchema, nullptr);
    EXPECT_EQ(layer.colorMaps.currentSchema, &layer.colorMaps.schemas.at("Lumarel Video"));

    // Every table has a current entry; a table whose element holds no entry has exactly the
    // read-only "Standard" fallback.
    layer.forEachTable([&](auto& table) {
        SCOPED_TRACE(table.getElementName());
        EXPECT_NE(table.currentSchema, nullptr);
        const XmlElement element = document.root().findChild(table.getElementName());
        if (element.countChildren(table.entryElementName()) == 0) {
            ASSERT_EQ(table.schemas.size(), 1u);
            EXPECT_TRUE(table.schemas.begin()->second.readOnly);
            EXPECT_EQ(table.currentName, "Standard");
        }
    });

    // The plain base route (one record, one named child of the root) reads the same table.
    ColorGradientSchemaManager colorMaps;
    {
        SettingsLoadingScope defaultsMode(false);
        ASSERT_TRUE(colorMaps.loadFromFile(defaultsResource, "ColorGradientTable"));
    }
    EXPECT_EQ(colorMaps.builtInNames, layer.colorMaps.builtInNames);
    EXPECT_EQ(colorMaps.currentName, "Lumarel Video");
}
