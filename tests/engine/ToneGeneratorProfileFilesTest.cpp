// Tone-generator profile files: exporting chosen profiles and importing them into a table --
// identical content skipped whatever its name, changed content stored under a free name, profiles
// with resonances refused, broken and foreign files reported with nothing stored -- and the
// content hash and deep copies the import relies on.
#include "Engine/settings/ProfileImportResult.h"
#include "Engine/settings/SchemaContentHash.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ToneGeneratorProfileFilesTests {

using Options::ToneGeneratorOptions;
using Names = std::vector<std::string>;

ToneGeneratorOptions profile(double from, const char* description = "", const char* category = "Mine")
{
    ToneGeneratorOptions record;
    record.fundamentalFrom = from;
    record.description = record.descriptionSource = description;
    record.category = record.categorySource = category;
    return record;
}

ToneGeneratorSchemaManager tableWith(const std::vector<std::pair<std::string, ToneGeneratorOptions>>& entries)
{
    ToneGeneratorSchemaManager table;
    for (const auto& [name, record] : entries)
        table.schemas[name] = record;
    return table;
}

void writeText(const QString& path, const char* text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class ProfileFiles : public ::testing::Test
{
protected:
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    ToneGeneratorSchemaManager source = tableWith({{"Bright", profile(220.0, "clear")},
                                                   {"Dark", profile(110.0, "low")},
                                                   {"Take 7", profile(330.0)}});
};

TEST_F(ProfileFiles, ExportedProfilesImportIntoAnEmptyTableAndReimportIsSkipped)
{
    source.schemas["Bright"].readOnly = true;
    writeProfileFile({"Take 7", "Bright", "Gone"}, path("two.lmxp"), source);

    ToneGeneratorSchemaManager target;
    ProfileImportResult result;
    importProfileFile(path("two.lmxp"), result, target);
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.importedNames, (Names{"Take 7", "Bright"}));
    EXPECT_TRUE(result.errors.isEmpty());
    ASSERT_EQ(target.schemas.size(), 2u);
    EXPECT_FALSE(target.schemas.at("Bright").readOnly) << "an import is always an editable user profile";
    EXPECT_EQ(target.schemas.at("Bright").description, "clear");
    EXPECT_EQ(target.schemas.at("Take 7").fundamentalFrom, 330.0);
    EXPECT_EQ(target.currentName, "Bright") << "the last stored profile becomes current";

    // The same file again: equal content, nothing stored. The read-only mark was part of the
    // exported content, so a table that holds the exported profile itself skips it too.
    ProfileImportResult again;
    importProfileFile(path("two.lmxp"), again, source);
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.skipped, 2);
    EXPECT_EQ(source.schemas.size(), 3u);
}

TEST_F(ProfileFiles, ChangedContentUnderATakenNameIsStoredUnderAFreeName)
{
    writeProfileFile({"Bright", "Take 7"}, path("file.lmxp"), source);
    ToneGeneratorSchemaManager target =
        tableWith({{"Bright", profile(440.0)}, {"Take 7", profile(330.0)}, {"Renamed", profile(110.0, "low")}});
    ProfileImportResult result;
    importProfileFile(path("file.lmxp"), result, target);
    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(result.skipped, 1) << "Take 7 holds the same content";
    EXPECT_EQ(result.importedNames, (Names{"Bright"}));
    ASSERT_EQ(target.schemas.count("Bright1"), 1u);
    EXPECT_EQ(target.schemas.at("Bright1").fundamentalFrom, 220.0);
    EXPECT_EQ(target.schemas.at("Bright").fundamentalFrom, 440.0) << "an import never overwrites";
}

TEST_F(ProfileFiles, ProfilesWithResonancesAreCountedAsUnsupported)
{
    source.schemas["Dark"].applyFormantFilter = true;
    writeProfileFile({"Dark", "Take 7"}, path("file.lmxp"), source);
    ToneGeneratorSchemaManager target;
    ProfileImportResult result;
    importProfileFile(path("file.lmxp"), result, target);
    EXPECT_EQ(result.unsupported, 1);
    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(target.schemas.count("Dark"), 0u);
}

TEST_F(ProfileFiles, BrokenAndForeignFilesAreReportedAndStoreNothing)
{
    struct Case
    {
        const char* file;
        const char* text; // null: no file at all
        bool error;
    };
    const Case cases[] = {
        {"malformed.lmxp", "<Harvelin><ToneGeneratorOptionsTable><ToneGeneratorOptions name=\"A\"", true},
        {"foreign.lmxp", "<Playlist><ToneGeneratorOptionsTable><ToneGeneratorOptions name=\"A\"/>"
                         "</ToneGeneratorOptionsTable></Playlist>", true},
        {"newer.lmxp", "<Harvelin releaseVersion=\"8\"><ToneGeneratorOptionsTable>"
                       "<ToneGeneratorOptions name=\"A\"/></ToneGeneratorOptionsTable></Harvelin>", true},
        {"missing.lmxp", nullptr, true},
        {"notable.lmxp", "<Harvelin><AnalyzerDataTable/></Harvelin>", false},
        {"nameless.lmxp", "<Profile><ToneGeneratorOptionsTable><ToneGeneratorOptions fundamentalFrom=\"99\"/>"
                          "</ToneGeneratorOptionsTable></Profile>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.text != nullptr)
            writeText(path(c.file), c.text);
        ToneGeneratorSchemaManager target;
        ProfileImportResult result;
        importProfileFile(path(c.file), result, target);
        EXPECT_TRUE(target.schemas.empty());
        EXPECT_EQ(result.imported + result.skipped + result.unsupported, 0);
        ASSERT_EQ(result.errors.size(), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(result.errors.front().startsWith(QStringLiteral("File '%1': ").arg(path(c.file))))
                << result.errors.front().toStdString();
        }
    }
}

TEST_F(ProfileFiles, OneFileHoldingTheSameNewProfileTwiceStoresBoth)
{
    writeText(path("twice.lmxp"), "<Profile><ToneGeneratorOptionsTable>"
                                  "<ToneGeneratorOptions name=\"Same\" fundamentalFrom=\"123\"/>"
                                  "<ToneGeneratorOptions name=\"Same\" fundamentalFrom=\"123\"/>"
                                  "</ToneGeneratorOptionsTable></Profile>");
    ToneGeneratorSchemaManager target;
    ProfileImportResult result;
    importProfileFile(path("twice.lmxp"), result, target);
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(target.schemas.count("Same"), 1u);
    EXPECT_EQ(target.schemas.count("Same1"), 1u);
}

TEST(ProfileContent, HashIgnoresTheNameAndSeesEveryChange)
{
    ToneGeneratorSchemaManager table = tableWith({{"A", profile(200.0)}, {"B", profile(200.0)}, {"C", profile(201.0)}});
    Names duplicates;
    table.rebuildContentIndex(&duplicates);
    EXPECT_EQ(table.contentIndex.size(), 2u);
    EXPECT_EQ(duplicates, (Names{"B"}));
    ToneGeneratorOptions a = table.schemas.at("A");
    EXPECT_EQ(table.contentIndex.at(schemaContentHash(a)), "A");
    EXPECT_EQ(schemaContentHash(a).size(), 32);
}

TEST(ProfileContent, ACopySharesNothingWithItsSource)
{
    ToneGeneratorOptions source = profile(200.0, "d", "c");
    source.CustomAmplitudes = {1.0, 0.5};
    source.NoiseParams[1].enabled = true;
    source.Nodes.emplace_back();
    ToneGeneratorOptions copy = source;
    copy.CustomAmplitudes[0] = 0.25;
    copy.NoiseParams[1].enabled = false;
    copy.Nodes.clear();
    copy.descriptionSource = "changed";
    EXPECT_EQ(source.CustomAmplitudes[0], 1.0);
    EXPECT_TRUE(source.NoiseParams[1].enabled);
    EXPECT_EQ(source.Nodes.size(), 1u);
    EXPECT_EQ(source.descriptionSource, "d");
    const ToneGeneratorOptions& same = copy;
    copy = same;
    EXPECT_TRUE(copy.Nodes.empty());
}

} // namespace ToneGeneratorProfileFilesTests
