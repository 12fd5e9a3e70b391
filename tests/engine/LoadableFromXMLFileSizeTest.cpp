// A settings file beyond the XML parser's size limit is refused by its size, before it is read: a
// 200 MB file used to be read whole and decoded twice (870 MB of memory) before the parser refused
// it. Sparse files cost no disk. Nor does any other name that is no usable settings file hold the
// reader or cost it memory: a pipe, a link to /dev/zero, a folder, a file of many small elements.
#include "Engine/settings/LoadableFromXML.h"
#include "core/IOFileContents.h"
#include "core/NMException.h"

#include "common/HostileFile.h"
#include "common/PeakMemory.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>

#include <unistd.h>

namespace LoadableFromXMLFileSizeTestHelpers {

class ReadCountingRecord : public LoadableFromXML
{
public:
    int readCalls = 0;
    void readXML(const XmlElement&) override { ++readCalls; }
    std::string getElementName() const override { return "Sample"; }
};

} // namespace LoadableFromXMLFileSizeTestHelpers

using namespace LoadableFromXMLFileSizeTestHelpers;

TEST(LoadableFromXMLFileSize, OversizedFileIsRefusedUnread)
{
    const std::string path = (TestEnv::makeTempDir("xmlhuge") + "/Huge.hv").toStdString();
    const std::string limitMessage = "the document is larger than the limit of " +
                                     std::to_string(XmlDocument::maxInputBytes / (1024 * 1024)) + " MiB";
    const qint64 sizes[] = {qint64(XmlDocument::maxInputBytes) + 5, // past the limit and the longest mark
                            qint64(200) * 1000 * 1000};
    for (const qint64 size : sizes) {
        SCOPED_TRACE(size);
        {
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("<Sample count=\"3\">");
        }
        ASSERT_EQ(::truncate(path.c_str(), off_t(size)), 0);

        ReadCountingRecord r;
        const qint64 growth = PeakMemory::growthKiB([&] {
            try {
                r.loadFromFile(path.c_str());
                ADD_FAILURE() << "loaded";
            } catch (const InvalidXMLException& e) {
                // The parser's own message; the excerpt is empty, since nothing was read.
                EXPECT_EQ(std::string(e.what()),
                          "XML Parsing Error in file '" + path + "' at line 1, position 0:\n\n" + limitMessage);
                EXPECT_EQ(e.line, 1);
            }
        });
        EXPECT_EQ(r.readCalls, 0);
        // Reading the file would take at least its size; a few MiB is noise.
        EXPECT_LT(growth, 16 * 1024);
    }
}

// A file at the limit is still read, and the parser decides.
TEST(LoadableFromXMLFileSize, FileAtTheLimitIsStillParsed)
{
    const std::string path = (TestEnv::makeTempDir("xmlatlimit") + "/Limit.hv").toStdString();
    std::string text = "<Sample>";
    text.resize(XmlDocument::maxInputBytes - 9, ' ');
    text += "</Sample>";
    ASSERT_EQ(text.size(), XmlDocument::maxInputBytes);
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
    }
    ReadCountingRecord r;
    EXPECT_TRUE(r.loadFromFile(path.c_str()));
    EXPECT_EQ(r.readCalls, 1);
}

// Every name that is no usable settings file is refused with a message that says why, without
// waiting on it and without memory near what reading or building it would take. The text reader
// under it refuses the same names (it reads the many small elements as the text they are).
TEST(LoadableFromXMLFileSize, NamesThatAreNoSettingsFileAreRefusedAtOnce)
{
    using HostileFile::Kind;
    const QString dir = TestEnv::makeTempDir("xmlhostile");
    const struct
    {
        Kind kind;
        const char* message; // a part of the loader's message
        bool textRead;       // whether the plain text reader reads it
    } cases[] = {
        {Kind::Pipe, "It is not a regular file.", false},
        {Kind::LinkToZero, "It is not a regular file.", false},
        {Kind::Folder, "It is not a regular file.", false},
        {Kind::Oversized, "the document is larger than the limit of 64 MiB", false},
        // Three million elements in 12 MB: each would cost some 600 bytes once parsed.
        {Kind::Amplifying, "the document has more than 1000000 elements", true},
    };
    const std::string amplifying = "<Sample>" + HostileFile::repeated("<a/>", 3000000) + "</Sample>";
    for (const auto& c : cases) {
        SCOPED_TRACE(HostileFile::name(c.kind));
        const QString path = dir + QStringLiteral("/Settings.xml");
        std::optional<PipeRescue> pipe;
        HostileFile::place(c.kind, path, "<Sample>", qint64(XmlDocument::maxInputBytes) + 5, amplifying, pipe);

        ReadCountingRecord record;
        std::string message;
        const qint64 growth = PeakMemory::growthKiB([&] {
            try {
                record.loadFromFile(path.toUtf8().constData());
                ADD_FAILURE() << "not refused";
            } catch (const NMException& e) {
                message = e.what();
            }
        });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_NE(message.find(path.toStdString()), std::string::npos) << "the message names the file: " << message;
        EXPECT_EQ(record.readCalls, 0);
        EXPECT_LT(growth, HostileFile::mostGrowthKiB);

        std::string text;
        EXPECT_EQ(IO::readTextFile(path.toUtf8().constData(), text), c.textRead);
        HostileFile::expectNotWaitedOn(pipe);
        HostileFile::remove(path);
    }
}
