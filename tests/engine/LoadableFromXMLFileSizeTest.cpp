// A settings file beyond the XML parser's size limit is refused by its size, before it is read: a
// 200 MB file used to be read whole and decoded twice (870 MB of memory) before the parser refused
// it. Sparse files cost no disk.
#include "Engine/settings/LoadableFromXML.h"
#include "core/NMException.h"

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

// The process's peak resident memory (VmHWM), in KiB; -1 when unknown.
qint64 peakMemoryKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Starts the peak over at the present use (Linux 4.0 and later). Where that is refused, the peak
// of earlier work in this process stays, which only makes the measure less strict.
void resetPeakMemory()
{
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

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

        resetPeakMemory();
        const qint64 peakBefore = peakMemoryKiB();
        ReadCountingRecord r;
        try {
            r.loadFromFile(path.c_str());
            ADD_FAILURE() << "loaded";
        } catch (const InvalidXMLException& e) {
            // The parser's own message; the excerpt is empty, since nothing was read.
            EXPECT_EQ(std::string(e.what()),
                      "XML Parsing Error in file '" + path + "' at line 1, position 0:\n\n" + limitMessage);
            EXPECT_EQ(e.line, 1);
        }
        EXPECT_EQ(r.readCalls, 0);
        // Reading the file would take at least its size; a few MiB is noise.
        EXPECT_LT(peakMemoryKiB() - peakBefore, 16 * 1024);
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
