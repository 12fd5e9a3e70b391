// The XML persistence base: the saved document form, the release-version check, loading from
// texts and files with their errors, and that a failed load leaves the record as it was.
#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/ScopedCLocale.h"
#include "core/NMException.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocale>

#include <string>

namespace LoadableFromXMLTestHelpers {

// A record with a few typed fields and one child element.
class XmlSampleRecord : public LoadableFromXML
{
public:
    int count = 1;
    double gain = 0.5;
    std::string label = "old";
    float childValue = 2.0f;
    int readCalls = 0;
    int nestingSeen = -1;

    void readXML(const XmlElement& element) override
    {
        ++readCalls;
        nestingSeen = ScopedCLocale::nestingCount();
        getXmlInt(count, element, "count");
        getXmlDouble(gain, element, "gain");
        getXmlNonEmptyString(label, element, "label");
        getXmlFloat(childValue, element.findChild("Child"), "value");
    }
    void writeXML(XmlElement element) override
    {
        setXmlInt(element, "count", count);
        setXmlDouble(element, "gain", gain);
        setXmlString(element, "label", label);
        setXmlFloat(element.appendChild("Child"), "value", childValue);
    }
    std::string getElementName() const override { return "Sample"; }
};

std::string xmlTestPath(const QString& dir, const char* name)
{
    return (dir + "/" + name).toStdString();
}

void writeXmlTestFile(const std::string& path, const std::string& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
}

void expectSampleUnchanged(const XmlSampleRecord& r)
{
    EXPECT_EQ(r.readCalls, 0);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.gain, 0.5);
    EXPECT_EQ(r.label, "old");
}

const char* const kXmlDeclarationLine = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

} // namespace LoadableFromXMLTestHelpers

using namespace LoadableFromXMLTestHelpers;

TEST(LoadableFromXMLSave, RecordElementIsTheRoot)
{
    XmlSampleRecord r;
    r.label = "a&b";
    std::string out = "previous content";
    r.saveToString(out);
    EXPECT_EQ(out, std::string(kXmlDeclarationLine) +
                       "<Sample count=\"1\" gain=\"0.5\" label=\"a&amp;b\" releaseVersion=\"7\" build=\"10106\">\n"
                       "  <Child value=\"2.0\"/>\n"
                       "</Sample>");

    r.saveToString(out, false, nullptr, "Mine");
    EXPECT_EQ(out, std::string(kXmlDeclarationLine) + "<Sample name=\"Mine\" count=\"1\" gain=\"0.5\" label=\"a&amp;b\">\n"
                                          "  <Child value=\"2.0\"/>\n"
                                          "</Sample>");
}

TEST(LoadableFromXMLSave, WithRootName)
{
    XmlSampleRecord r;
    std::string out;
    r.saveToString(out, true, "Harvelin", "P'1");
    EXPECT_EQ(out, std::string(kXmlDeclarationLine) + "<Harvelin releaseVersion=\"7\" build=\"10106\">\n"
                                          "  <Sample name=\"P&apos;1\" count=\"1\" gain=\"0.5\" label=\"old\">\n"
                                          "    <Child value=\"2.0\"/>\n"
                                          "  </Sample>\n"
                                          "</Harvelin>");
}

TEST(LoadableFromXMLLoad, RoundTripAndChildName)
{
    XmlSampleRecord source;
    source.count = -12;
    source.gain = 1.0 / 3.0;
    source.label = "x<y>\"z\"";
    source.childValue = -0.125f;
    std::string text;
    source.saveToString(text, true, "Harvelin");

    XmlSampleRecord target;
    EXPECT_TRUE(target.loadFromString(text.c_str(), "Sample"));
    EXPECT_EQ(target.count, -12);
    EXPECT_NEAR(target.gain, 1.0 / 3.0, 1e-15);
    EXPECT_EQ(target.label, source.label);
    EXPECT_EQ(target.childValue, -0.125f);

    // A child name the root does not hold: true, nothing read.
    XmlSampleRecord untouched;
    EXPECT_TRUE(untouched.loadFromString(text.c_str(), "Other"));
    expectSampleUnchanged(untouched);

    // Empty texts read nothing and leave the loaded version alone.
    LoadableFromXML::loadedReleaseVersion = 3;
    EXPECT_FALSE(untouched.loadFromString(""));
    EXPECT_FALSE(untouched.loadFromString(nullptr));
    EXPECT_EQ(LoadableFromXML::loadedReleaseVersion, 3);
}

TEST(LoadableFromXMLLoad, ReleaseVersions)
{
    struct Case
    {
        const char* root;
        bool loads;
        int loadedVersion;
    };
    const Case cases[] = {
        {"<Sample count=\"5\"/>", true, 7},
        {"<Sample count=\"5\" releaseVersion=\"7\" build=\"0.8.21.1748\"/>", true, 7},
        {"<Sample count=\"5\" releaseVersion=\"2\"/>", true, 2},
        {"<Sample count=\"5\" releaseVersion=\"\"/>", true, 7},
        {"<Sample count=\"5\" releaseVersion=\"8\"/>", false, 8},
        {"<Sample count=\"5\" releaseVersion=\"70\"/>", false, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        XmlSampleRecord r;
        LoadableFromXML::loadedReleaseVersion = 0;
        if (c.loads) {
            EXPECT_TRUE(r.loadFromString(c.root));
            EXPECT_EQ(r.count, 5);
        } else {
            try {
                r.loadFromString(c.root);
                ADD_FAILURE() << "loaded";
            } catch (const InvalidXMLException& e) {
                EXPECT_NE(std::string(e.what()).find("more recent than yours"), std::string::npos);
                EXPECT_EQ(e.line, 1);
            }
            expectSampleUnchanged(r);
        }
        EXPECT_EQ(LoadableFromXML::loadedReleaseVersion, c.loadedVersion);
        EXPECT_EQ(ScopedCLocale::nestingCount(), 0);
    }
}

TEST(LoadableFromXMLLoad, ParseErrorsLeaveTheRecordUnchanged)
{
    XmlSampleRecord r;
    try {
        r.loadFromString("<Sample count=\"9\">\n  <Child value=\"1\">\n</Sample>");
        ADD_FAILURE() << "loaded";
    } catch (const XmlParseError& e) {
        EXPECT_EQ(e.line(), 3);
    }
    expectSampleUnchanged(r);
    EXPECT_EQ(ScopedCLocale::nestingCount(), 0);

    EXPECT_THROW(r.loadFromString("<!DOCTYPE S [<!ENTITY e \"9\">]><Sample count=\"&e;\"/>"), XmlParseError);
    expectSampleUnchanged(r);
    EXPECT_FALSE(LoadableFromXML::tryLoadFromString(r, "<Sample count=\"9\">"));
    expectSampleUnchanged(r);
    EXPECT_TRUE(LoadableFromXML::tryLoadFromString(r, "<Sample count=\"9\"/>"));
    EXPECT_EQ(r.count, 9);
}

TEST(LoadableFromXMLFile, SaveThenLoad)
{
    const QString dir = TestEnv::makeTempDir("xmlfile");
    const std::string path = xmlTestPath(dir, "sub/folder/Record.hv"); // folders are created
    XmlSampleRecord source;
    source.count = 77;
    source.saveToFile(path.c_str());

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    std::string expected;
    source.saveToString(expected);
    EXPECT_EQ(bytes.toStdString(), "\xEF\xBB\xBF" + expected);

    XmlSampleRecord target;
    EXPECT_TRUE(target.loadFromFileName(path));
    EXPECT_EQ(target.count, 77);
    EXPECT_FALSE(target.loadFromFile(xmlTestPath(dir, "missing.hv").c_str()));
}

TEST(LoadableFromXMLFile, SaveFailureThrowsIOException)
{
    const QString dir = TestEnv::makeTempDir("xmlsavefail");
    // A plain file stands where the folder should be (works as root too).
    writeXmlTestFile(xmlTestPath(dir, "blocker"), "x");
    XmlSampleRecord r;
    EXPECT_THROW(r.saveToFile(xmlTestPath(dir, "blocker/Record.hv").c_str()), IOException);
    // A folder stands where the file should be: the save fails and the folder stays.
    QDir(dir).mkdir("target.hv");
    EXPECT_THROW(r.saveToFile(xmlTestPath(dir, "target.hv").c_str()), IOException);
    EXPECT_TRUE(QFileInfo(dir + "/target.hv").isDir());
}

TEST(LoadableFromXMLFile, ErrorsNameTheFileAndPlace)
{
    const QString dir = TestEnv::makeTempDir("xmlerr");
    struct Case
    {
        const char* name;
        std::string content;
        const char* messageStart;
        int line;
        const char* excerpt;
    };
    const Case cases[] = {
        {"broken.hv", "<?xml version=\"1.0\"?>\n<Sample count=\"3\">\n  <Child value=\"1\"\n</Sample>",
         "XML Parsing Error in file '", 4, "</Sample>"},
        {"newer.hv", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Sample count=\"3\" releaseVersion=\"8\"/>",
         "Error in file '", 2, "<Sample count=\"3\" releaseVersion=\"8\"/>"},
        {"entities.hv",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE Sample [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>\n<Sample label=\"&b;\"/>",
         "XML Parsing Error in file '", 2, "<!DOCTYPE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = xmlTestPath(dir, c.name);
        writeXmlTestFile(path, c.content);
        XmlSampleRecord r;
        try {
            r.loadFromFile(path.c_str());
            ADD_FAILURE() << "loaded";
        } catch (const InvalidXMLException& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(std::string(c.messageStart) + path + "' at line " + std::to_string(c.line) +
                                        ", position ",
                                    0),
                      0u)
                << message;
            EXPECT_NE(message.find("\n" + std::string(c.excerpt)), std::string::npos) << message;
            EXPECT_EQ(e.line, c.line);
        }
        expectSampleUnchanged(r);
    }
}

TEST(LoadableFromXMLFile, FallbackWhenTheFirstFileCannotBeRead)
{
    // A record whose file hook refuses files named "*.locked" the way an unreadable file would.
    class LockedRecord : public XmlSampleRecord
    {
    public:
        std::string lockedPath;
        void preprocessText(std::string&) override {}
        bool loadFromFile(const char* path, const char* childName) override
        {
            if (lockedPath == path)
                throw IOException("ERROR: Could not open file: locked");
            return XmlSampleRecord::loadFromFile(path, childName);
        }
    };

    const QString dir = TestEnv::makeTempDir("xmlfallback");
    const std::string good = xmlTestPath(dir, "good.hv");
    const std::string fallback = xmlTestPath(dir, "fallback.hv");
    const std::string newer = xmlTestPath(dir, "newer.hv");
    writeXmlTestFile(good, "<Sample count=\"2\"/>");
    writeXmlTestFile(fallback, "<Sample count=\"3\"/>");
    writeXmlTestFile(newer, "<Sample count=\"4\" releaseVersion=\"9\"/>");

    LockedRecord r;
    r.lockedPath = xmlTestPath(dir, "locked.hv");
    EXPECT_FALSE(r.loadFromFileWithFallback(good.c_str(), fallback.c_str()));
    EXPECT_EQ(r.count, 2);
    EXPECT_TRUE(r.loadFromFileWithFallback(r.lockedPath.c_str(), fallback.c_str()));
    EXPECT_EQ(r.count, 3);
    EXPECT_FALSE(r.loadFromFileWithFallback(r.lockedPath.c_str(), nullptr));
    // Regression: a first file that is simply missing (answered false, not thrown) still falls back.
    r.count = 0;
    const std::string missing = xmlTestPath(dir, "missing.hv");
    EXPECT_TRUE(r.loadFromFileWithFallback(missing.c_str(), fallback.c_str()));
    EXPECT_EQ(r.count, 3);
    EXPECT_FALSE(r.loadFromFileWithFallback(missing.c_str(), nullptr));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(r.loadFromFileWithFallback(newer.c_str(), fallback.c_str()));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("more recent"), std::string::npos);
    EXPECT_EQ(r.count, 3);
}

TEST(LoadableFromXMLFile, OldFixtureWithBomAndCrLf)
{
    XmlSampleRecord r;
    ASSERT_TRUE(r.loadFromFile(TestEnv::fixture("xml/sample-v2-crlf.hv").toStdString().c_str(), "Sample"));
    EXPECT_EQ(LoadableFromXML::loadedReleaseVersion, 2);
    EXPECT_EQ(r.count, 42);
    EXPECT_EQ(r.gain, 0.75);
    EXPECT_EQ(r.label, "Größe & Gewicht");
    EXPECT_EQ(r.childValue, 1.5f);
}

TEST(LoadableFromXMLScope, NestedLoadsCountOnce)
{
    // A record that loads another document while it is being read.
    class Outer : public XmlSampleRecord
    {
    public:
        XmlSampleRecord inner;
        void readXML(const XmlElement& element) override
        {
            XmlSampleRecord::readXML(element);
            inner.loadFromString("<Sample count=\"8\"/>");
        }
    };
    Outer outer;
    ASSERT_EQ(ScopedCLocale::nestingCount(), 0);
    EXPECT_TRUE(outer.loadFromString("<Sample count=\"6\"/>"));
    EXPECT_EQ(outer.nestingSeen, 1);
    EXPECT_EQ(outer.inner.nestingSeen, 2);
    EXPECT_EQ(outer.inner.count, 8);
    EXPECT_EQ(ScopedCLocale::nestingCount(), 0);
}

TEST(LoadableFromXMLLocale, DecimalCommaLocaleWritesAndReadsPoint)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    XmlSampleRecord r;
    r.gain = 1234.5;
    r.childValue = 0.25f;
    std::string out;
    r.saveToString(out);
    EXPECT_NE(out.find("gain=\"1234.5\""), std::string::npos) << out;
    EXPECT_NE(out.find("value=\"0.25\""), std::string::npos) << out;
    XmlSampleRecord back;
    EXPECT_TRUE(back.loadFromString(out.c_str()));
    EXPECT_EQ(back.gain, 1234.5);
    QLocale::setDefault(previous);
}

TEST(LoadableFromXMLMergeMode, IsTheSettingsLoadingFlag)
{
    ASSERT_FALSE(LoadableFromXML::mergeMode);
    LoadableFromXML::mergeMode = true;
    EXPECT_TRUE(isSettingsLoading());
    setSettingsLoading(false);
    EXPECT_FALSE(LoadableFromXML::mergeMode);
}
