// Note-slider layout files: the built-in default layout reads and writes back unchanged, a file
// that is not a layout or asks for impossible counts is refused without touching the sliders, so
// is any name that is no usable layout (at once and without memory near what it would build), and
// saving replaces the file whole.
#include "Engine/session/SliderData.h"
#include "Engine/session/SliderLayoutFile.h"
#include "Engine/settings/LinLogConverter.h"

#include "common/HostileFile.h"
#include "common/PeakMemory.h"
#include "common/TestMain.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <stdexcept>
#include <string>
#include <vector>

namespace SliderLayoutFileTests {

const char* const defaultLayout = TestEnv::sourcePath("res/DefaultSliderLayout.hv");

/// The file's text, without the byte-order mark the program writes.
std::string readBytes(const QString& path)
{
    QFile file(path);
    std::string bytes = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    return bytes;
}

void writeBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), qint64(bytes.size()));
}

std::string written(SliderData& set)
{
    XmlDocument out(SliderData::elementName);
    set.writeXML(out.root());
    return out.toString();
}

/// Name and attributes of an element (in order), and the same of its element children.
std::vector<std::string> describe(const XmlElement& element)
{
    std::vector<std::string> out;
    for (const XmlElement& child : element.childElements()) {
        std::string text = child.name();
        for (const XmlAttribute& attribute : child.attributes())
            text += " " + attribute.name() + "=" + attribute.value();
        out.push_back(text);
    }
    return out;
}

TEST(SliderLayoutFile, DefaultLayoutComesBackUnchanged)
{
    const XmlDocument file = XmlDocument::parse(readBytes(defaultLayout));
    const XmlElement original = file.root().findChild("SliderData");
    ASSERT_TRUE(original);
    ASSERT_GT(original.findChild("Sliders").countChildren("Note"), 0);

    SliderData set;
    SliderLayoutFile::load(defaultLayout, set, nullptr);
    EXPECT_EQ(set.name, "Default");
    EXPECT_EQ(set.numSliders, int(set.sliders.size()));

    const QString dir = TestEnv::makeTempDir("layout");
    const std::string saved = (dir + "/saved.hv").toStdString();
    SliderLayoutFile::save(saved, set, nullptr);
    const XmlDocument again = XmlDocument::parse(readBytes(QString::fromStdString(saved)));
    const XmlElement rewritten = again.root().findChild("SliderData");
    ASSERT_TRUE(rewritten);
    for (const char* list : {"Sliders", "Notes"}) {
        SCOPED_TRACE(list);
        EXPECT_EQ(describe(rewritten.findChild(list)), describe(original.findChild(list)))
            << "every slider element is written as it was read";
    }
    for (const char* attribute : {"temporal", "name", "numSliders"})
        EXPECT_EQ(rewritten.findAttribute(attribute).value(), original.findAttribute(attribute).value()) << attribute;
    EXPECT_EQ(again.root().findAttribute("releaseVersion").value(), "7");
}

TEST(SliderLayoutFile, ASavedLayoutLoadsIntoTheSameSetAndConverter)
{
    LoadableFromXML::loadedReleaseVersion = 7;
    const XmlDocument source = XmlDocument::parse(
        "<SliderData temporal=\"true\" name=\"Song\"><Notes><Note f=\"196.0\" o=\"3\" b=\"0.5\" l=\"1,\"/>"
        "<Note f=\"220.0\" b=\"1.0\" e=\"2.5\"/></Notes><Rulers><Ruler f=\"300.0\"/></Rulers></SliderData>");
    SliderData set(source.root());
    LinLogConverter axis(16.0);
    axis.setRange(false, 100.0, 2000.0);

    const std::string path = (TestEnv::makeTempDir("layout") + "/song.hv").toStdString();
    SliderLayoutFile::save(path, set, &axis);

    SliderData loaded;
    LinLogConverter loadedAxis(16.0);
    SliderLayoutFile::load(path, loaded, &loadedAxis);
    EXPECT_EQ(written(loaded), written(set));
    EXPECT_DOUBLE_EQ(loadedAxis.getRequiredMin(), 100.0);
    EXPECT_DOUBLE_EQ(loadedAxis.getRequiredMax(), 2000.0);
}

TEST(SliderLayoutFile, AHostileLayoutIsRefusedAndTheSlidersKept)
{
    struct Case
    {
        const char* what;
        const char* sliderData;
        const char* message; // a part of the message
    };
    const Case cases[] = {
        {"a negative slider count",
         "<SliderData numSliders=\"-1\"><Sliders><Note f=\"100.0\" b=\"0.0\"/></Sliders></SliderData>",
         "the number of sliders is -1"},
        {"too many overtones",
         "<SliderData><Sliders><Note f=\"1.0\" o=\"40000\" b=\"0.0\"/></Sliders></SliderData>", "\"o\" of note 1"},
        {"negative undertones in a note list",
         "<SliderData temporal=\"true\"><Notes><Note f=\"1.0\" b=\"0.0\"/><Note f=\"9.0\" u=\"-2\" b=\"1.0\"/></Notes>"
         "</SliderData>",
         "\"u\" of note 2 in \"Notes\""},
        {"an overtone count beyond any int in the legacy form",
         "<SliderData><Sliders><Slider numOvertones=\"99999999999\"/></Sliders></SliderData>", "numOvertones"},
    };
    const QString dir = TestEnv::makeTempDir("hostile");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadableFromXML::loadedReleaseVersion = 7;
        const XmlDocument current = XmlDocument::parse(
            "<SliderData name=\"Mine\"><Sliders><Note f=\"123.0\" o=\"2\" b=\"0.0\" e=\"1.0\"/></Sliders></SliderData>");
        SliderData set(current.root());
        LinLogConverter axis(16.0);
        axis.setRange(false, 80.0, 900.0);
        const std::string before = written(set);

        const QString path = dir + "/hostile.hv";
        writeBytes(path, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin releaseVersion=\"7\">"
                                     "<LinLog scaleMode=\"1\" requiredMin=\"20\" requiredMax=\"20000\"/>")
                             + c.sliderData + "</Harvelin>");
        try {
            SliderLayoutFile::load(path.toStdString(), set, &axis);
            ADD_FAILURE() << "the layout was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("outside"), std::string::npos) << e.what();
        }
        EXPECT_EQ(written(set), before) << "the current sliders stay";
        EXPECT_DOUBLE_EQ(axis.getRequiredMin(), 80.0) << "and so does the converter";
    }
}

// A 54 MB layout of two million notes once took 3.7 GB and kept 0.9 GB; a link to /dev/zero was
// read until memory ran out; a pipe held the window in its open for good.
TEST(SliderLayoutFile, NamesThatAreNoUsableLayoutAreRefusedAtOnce)
{
    using HostileFile::Kind;
    const auto layout = [](const std::string& notes) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin releaseVersion=\"7\">"
               "<LinLog scaleMode=\"1\" requiredMin=\"20\" requiredMax=\"20000\"/><SliderData temporal=\"true\"><Notes>" +
               notes + "</Notes></SliderData></Harvelin>";
    };
    const struct
    {
        const char* what;
        Kind kind;
        std::string amplifying;
        const char* message; // a part of the message
    } cases[] = {
        {"", Kind::Pipe, "", "It is not a regular file."},
        {"", Kind::LinkToZero, "", "It is not a regular file."},
        {"", Kind::Folder, "", "It is not a regular file."},
        {"", Kind::Oversized, "", "the document is larger than the limit of 64 MiB"},
        // 14 MB.
        {"two million notes", Kind::Amplifying, layout(HostileFile::repeated("<Note/>", 2000000)),
         "more than 100000 notes"},
        // Few notes, but each with the most lines a note may have: 4 KB that would build 1 GB.
        {"notes of the most lines", Kind::Amplifying,
         layout(HostileFile::repeated("<Note f=\"50\" o=\"32767\" u=\"32767\" b=\"0\"/>", 100)),
         "more than 500000 lines"},
    };
    const QString dir = TestEnv::makeTempDir("layouthostile");
    for (const auto& c : cases) {
        SCOPED_TRACE(HostileFile::name(c.kind) + std::string(" ") + c.what);
        LoadableFromXML::loadedReleaseVersion = 7;
        const XmlDocument current = XmlDocument::parse(
            "<SliderData name=\"Mine\"><Sliders><Note f=\"123.0\" o=\"2\" b=\"0.0\" e=\"1.0\"/></Sliders></SliderData>");
        SliderData set(current.root());
        LinLogConverter axis(16.0);
        axis.setRange(false, 80.0, 900.0);
        const std::string before = written(set);
        const QString path = dir + QStringLiteral("/hostile.hv");
        std::optional<PipeRescue> pipe;
        HostileFile::place(c.kind, path, layout(""), qint64(XmlDocument::maxInputBytes) + 5, c.amplifying, pipe);

        std::string message;
        const qint64 growth = PeakMemory::growthKiB([&] {
            try {
                SliderLayoutFile::load(path.toStdString(), set, &axis);
                ADD_FAILURE() << "the layout was accepted";
            } catch (const std::exception& e) {
                message = e.what();
            }
        });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_LT(growth, HostileFile::mostGrowthKiB);
        // Not compared with EXPECT_EQ: a set that took two million notes would print them all.
        EXPECT_TRUE(written(set) == before) << "the current sliders stay";
        EXPECT_DOUBLE_EQ(axis.getRequiredMin(), 80.0) << "and so does the converter";
        HostileFile::expectNotWaitedOn(pipe);
        HostileFile::remove(path);
    }
}

TEST(SliderLayoutFile, AFileWithoutSlidersIsNoLayout)
{
    const QString dir = TestEnv::makeTempDir("nolayout");
    writeBytes(dir + "/settings.hv", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<Harvelin releaseVersion=\"7\"><LinLog scaleMode=\"0\"/></Harvelin>");
    for (const QString& path : {dir + "/settings.hv", dir + "/missing.hv"}) {
        SCOPED_TRACE(path.toStdString());
        SliderData set;
        set.setNumSliders(3, false);
        try {
            SliderLayoutFile::load(path.toStdString(), set, nullptr);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), SliderLayoutFile::unrecognizedFileType);
        }
        EXPECT_EQ(set.sliders.size(), 3u);
    }
}

TEST(SliderLayoutFile, SavingReplacesTheFileWhole)
{
    const QString dir = TestEnv::makeTempDir("replace");
    const QString path = dir + "/layout.hv";
    writeBytes(path, std::string(100000, '~'));

    SliderData set;
    set.setNumSliders(2, false);
    SliderLayoutFile::save(path.toStdString(), set, nullptr);
    const std::string bytes = readBytes(path);
    EXPECT_EQ(bytes.find('~'), std::string::npos) << "nothing of the old file is left";
    EXPECT_LT(bytes.size(), 1000u);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("layout.hv")})
        << "no temporary file is left beside it";

    SliderData loaded;
    SliderLayoutFile::load(path.toStdString(), loaded, nullptr);
    EXPECT_EQ(written(loaded), written(set));
}

} // namespace SliderLayoutFileTests
