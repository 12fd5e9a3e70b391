// FileMarker: colour codes and kinds, derived texts, range changes, merging, equality and the
// "Marker" / "FileMarkers" document.
#include "Engine/session/FileMarker.h"
#include "Engine/session/FileMarkerDBXMLContent.h"
#include "Engine/session/FileMarkerData.h"
#include "Engine/session/FileMarkerRecord.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <limits>
#include <memory>

namespace FileMarkerTests {

constexpr int32_t autoKind(int color) { return static_cast<int32_t>((1u << 24) | unsigned(color)); }

struct KindCase
{
    int32_t code;
    bool point;
    int kind;
    int color;
};

TEST(FileMarkerKind, TableOfCodes)
{
    const KindCase cases[] = {
        {0x00123456, false, 0, 0x123456},
        {autoKind(0x0000FF), false, 1, 0x0000FF},
        {0x07ABCDEF, false, 7, 0xABCDEF},            // other kinds as stored
        {0x00123456, true, 5, 0x123456},             // a point reports kind 5
        {autoKind(0x0000FF), true, 5, 0x0000FF},
        {static_cast<int32_t>(0xFEFFFFFFu), false, 0xFE, 0xFFFFFF}, // top byte below 255
        {-4, false, 4, 0x1818CC},
        {-4, true, 4, 0x1818CC},
        {-3, false, 3, 0x61AB83},
        {-2, false, 2, 0xFFFFFE},
        {-1, true, 2, 0xFFFFFF},
    };
    for (const KindCase& c : cases) {
        const MarkerKindColor kc = markerKind(c.code, c.point);
        EXPECT_EQ(kc.kind, c.kind) << std::hex << c.code << " point " << c.point;
        EXPECT_EQ(kc.color, c.color) << std::hex << c.code;
    }
}

TEST(FileMarkerKind, ConstructorFromColourAndKind)
{
    EXPECT_EQ(FileMarker(1, 2, {0, 10}, "", 0x123456, 2, false).color, -2);
    EXPECT_EQ(FileMarker(1, 2, {0, 10}, "", 0x7F123456, 1, false).color, autoKind(0x123456));
    EXPECT_EQ(FileMarker(1, 2, {0, 10}, "", -4, 0, false).color, -4); // negative colour kept
    const FileMarker m(1, 2, {0, 10}, "", 0x123456, 0xFE, true);
    EXPECT_EQ(static_cast<uint32_t>(m.color), 0xFE123456u);
    EXPECT_TRUE(m.selected);
    EXPECT_EQ(FileMarker(1, 2, {0, 0}, "", -4, 0, false).colorValue(), 0x1818CC);
    EXPECT_EQ(FileMarker(1, 2, {0, 0}, "", -3, 0, false).colorValue(), 0x61AB83);
}

struct TextCase
{
    const char* text;
    int32_t code;
    FrameRange range;
    const char* title;
    const char* number;
};

TEST(FileMarkerText, TitleAndNumberText)
{
    const TextCase cases[] = {
        {"first\nsecond", 0, {0, 10}, "first", ""},
        {"first\rsecond", 0, {0, 10}, "first", ""},
        {"first\tsecond", 0, {0, 10}, "first", ""},
        {"no break", 0, {0, 10}, "no break", ""},
        {"take 3", autoKind(0x0000FF), {100, 900}, "take 3", "3"},
        {"take 3", autoKind(0x0000FF), {100, 100}, "take 3", ""}, // a point has no number
        {"take 12b 7", autoKind(0), {0, 5}, "take 12b 7", "12"},
        {"take 12\n99", autoKind(0), {0, 5}, "take 12", "12"},  // only the title is searched
        {"\n42", autoKind(0), {0, 5}, "", ""},
        {"take 3", 0x00000000, {100, 900}, "take 3", ""},       // range marker: no number
        {"", autoKind(0), {0, 5}, "", ""},
    };
    for (const TextCase& c : cases) {
        const FileMarker m(1, 1, c.range, c.text, c.code, false);
        EXPECT_EQ(m.title, c.title) << c.text;
        EXPECT_EQ(m.numberText, c.number) << c.text;
    }
}

FileMarker markerWithPeak(FrameRange range, int32_t peakPos, float peakInt = 3.0f)
{
    FileMarker m(1, 1, range, "m", 0, false);
    m.traceIndex = 2;
    m.peakPos = peakPos;
    m.peakDistance = 1.5f;
    m.peakFreq = 440.0f;
    m.peakInt = peakInt;
    return m;
}

TEST(FileMarkerRange, PeakOutsideTheNewRangeIsDropped)
{
    FileMarker m = markerWithPeak({0, 1000}, 500);
    m.setRange({0, 501});
    EXPECT_EQ(m.peakPos, 500);
    EXPECT_EQ(m.peakFreq, 440.0f);

    m.setRange({0, 500}); // the end frame is outside
    EXPECT_EQ(m.range, FrameRange(0, 500));
    EXPECT_EQ(m.traceIndex, -1);
    EXPECT_EQ(m.peakPos, -1);
    EXPECT_EQ(m.peakDistance, -1.0f);
    EXPECT_EQ(m.peakFreq, 0.0f);
    EXPECT_EQ(m.peakInt, 0.0f);

    FileMarker n = markerWithPeak({0, 1000}, 500);
    n.setPosition({600, 700}, true); // the ruler's move keeps the peak as it is
    EXPECT_EQ(n.peakPos, 500);
    EXPECT_EQ(n.position(), FrameRange(600, 700));
    EXPECT_EQ(n.secondaryRange(), FrameRange());
}

TEST(FileMarkerMerge, RangesTextsPeaksAndKinds)
{
    FileMarker a(1, 1, {100, 200}, "range", 0x00112233, false);
    FileMarker p(1, 2, {150, 150}, "point", 0x00445566, false);
    a.mergeWith(p);
    EXPECT_EQ(a.range, FrameRange(100, 200));
    EXPECT_EQ(a.text, "range\npoint");
    EXPECT_EQ(a.title, "range");
    EXPECT_EQ(a.color, 0x00112233);

    FileMarker x(1, 1, {300, 300}, "x", autoKind(0x0000FF), false);
    const FileMarker y(1, 2, {300, 300}, "y", 0x00ABCDEF, false);
    x.mergeWith(y);
    EXPECT_EQ(x.range, FrameRange(300, 300));
    EXPECT_EQ(static_cast<uint32_t>(x.color), 0x050000FFu);
    EXPECT_EQ(x.kindAndColor().kind, 5);

    FileMarker whole(1, 1, {0, 10}, "", -2, false);
    whole.mergeWith(FileMarker(1, 2, {20, 30}, "", 0, false));
    EXPECT_EQ(whole.color, -2);
    EXPECT_EQ(whole.range, FrameRange(0, 30));

    // Peaks: taken when this marker has none, or when the other is stronger.
    FileMarker noPeak(1, 1, {0, 100}, "", 0, false);
    noPeak.mergeWith(markerWithPeak({0, 100}, 50, 1.0f));
    EXPECT_EQ(noPeak.peakPos, 50);
    FileMarker weak = markerWithPeak({0, 100}, 10, 1.0f);
    weak.mergeWith(markerWithPeak({0, 100}, 60, 2.0f));
    EXPECT_EQ(weak.peakPos, 60);
    FileMarker strong = markerWithPeak({0, 100}, 10, 5.0f);
    strong.mergeWith(markerWithPeak({0, 100}, 60, 2.0f));
    EXPECT_EQ(strong.peakPos, 10);
}

TEST(FileMarkerCompare, EqualityIgnoresIdsAndSelection)
{
    const FileMarker a(1, 5, {10, 20}, "t", 0x00FF0000, true);
    FileMarker b(9, 7, {10, 20}, "t", 0x00FF0000, false);
    b.compare = true;
    b.visible = false;
    EXPECT_TRUE(a == b);

    // Kind and colour come from markerKind: on a point the kind byte 0 and 1 both read as 5.
    EXPECT_TRUE(FileMarker(1, 1, {5, 5}, "", 0x00000011, false) ==
                FileMarker(1, 1, {5, 5}, "", autoKind(0x11), false));
    EXPECT_FALSE(FileMarker(1, 1, {5, 6}, "", 0x00000011, false) ==
                 FileMarker(1, 1, {5, 6}, "", autoKind(0x11), false));
    EXPECT_FALSE(a == FileMarker(1, 5, {10, 21}, "t", 0x00FF0000, true));
    EXPECT_FALSE(a == FileMarker(1, 5, {10, 20}, "u", 0x00FF0000, true));

    FileMarker nan1 = a;
    nan1.peakFreq = std::numeric_limits<float>::quiet_NaN();
    const FileMarker nan2 = nan1;
    EXPECT_FALSE(nan1 == nan2);
}

TEST(FileMarkerCompare, ListOrder)
{
    const FileMarker early(1, 1, {10, 20}, "", 0, false);
    const FileMarker longer(1, 1, {10, 50}, "", 0, false);
    const FileMarker autoM(1, 1, {10, 50}, "", autoKind(0), false);
    EXPECT_TRUE(early < FileMarker(1, 1, {11, 12}, "", 0, false));
    EXPECT_TRUE(longer < early);
    EXPECT_TRUE(autoM < longer); // larger kind first
    EXPECT_FALSE(longer < autoM);
}

TEST(FileMarkerRecordTest, RoundTripAndMatches)
{
    FileMarker m = markerWithPeak({10, 90}, 40);
    m.fileId = 7;
    m.markerId = -3;
    m.selected = true;
    m.compare = true;
    m.visible = false;
    m.color = autoKind(0x00FF00);
    m.setText("take 4\nmore");

    const FileMarkerRecord r(m);
    EXPECT_EQ(r.markerId, -3);
    EXPECT_EQ(r.fileId, 7);
    EXPECT_TRUE(r.matches("take 4\nmore", 0x00FF00, 1));
    EXPECT_FALSE(r.matches("take 4\nmore", 0x00FF00, 0));
    EXPECT_FALSE(r.matches("take 4", 0x00FF00, 1));

    FileMarker back(r);
    EXPECT_TRUE(back == m);
    EXPECT_EQ(back.numberText, "4");
    EXPECT_TRUE(back.visible);
    EXPECT_TRUE(back.selected && back.compare);

    FileMarker copy(m, 99);
    EXPECT_EQ(copy.fileId, 99);
    EXPECT_EQ(copy.markerId, -3);
    EXPECT_EQ(copy.title, "take 4");
}

std::unique_ptr<XmlDocument> parse(const std::string& text)
{
    return std::make_unique<XmlDocument>(XmlDocument::parse(text));
}

std::string markerXml(const FileMarker& m)
{
    XmlDocument doc;
    writeMarkerElement(m, doc.createRoot("Marker"));
    return doc.toString();
}

TEST(FileMarkerXml, DefaultMarkerWritesColourAndRangeOnly)
{
    XmlDocument doc;
    XmlElement e = doc.createRoot("Marker");
    writeMarkerElement(FileMarker(), e);
    std::vector<std::string> names;
    for (const XmlAttribute& a : e.attributes())
        names.push_back(a.name());
    EXPECT_EQ(names, (std::vector<std::string>{"color", "start", "end"}));
    EXPECT_EQ(e.text(), "");

    FileMarker back = markerWithPeak({1, 2}, 1);
    back.fileId = 3;
    back.markerId = 4;
    back.selected = true;
    readMarkerElement(back, e);
    EXPECT_TRUE(back == FileMarker());
    EXPECT_EQ(back.fileId, 0);
    EXPECT_EQ(back.markerId, 0);
    EXPECT_FALSE(back.selected);
}

TEST(FileMarkerXml, AttributesWrittenAndReadBack)
{
    FileMarker m = markerWithPeak({100, 900}, 500);
    m.color = autoKind(0x0000FF);
    m.compare = true;
    m.peakFreq = -12.5f; // negative frequency is still written
    m.setText("take 3\nsecond line & <more>");

    XmlDocument doc;
    XmlElement e = doc.createRoot("Marker");
    writeMarkerElement(m, e);
    std::vector<std::string> names;
    for (const XmlAttribute& a : e.attributes())
        names.push_back(a.name());
    EXPECT_EQ(names, (std::vector<std::string>{"color", "compare", "traceIndex", "peakPos",
                                               "peakDistance", "peakFreq", "peakInt", "start", "end"}));
    EXPECT_EQ(e.findAttribute("peakFreq").value(), "-12.5");
    EXPECT_EQ(e.findAttribute("color").value(), std::to_string(autoKind(0x0000FF)));

    auto reread = parse(doc.toString());
    FileMarker back;
    readMarkerElement(back, reread->root());
    EXPECT_TRUE(back == m);
    EXPECT_TRUE(back.compare);
    EXPECT_EQ(back.numberText, "3");

    FileMarker zeroPeak;
    zeroPeak.peakFreq = 0.0f;
    zeroPeak.peakInt = 0.0f;
    EXPECT_EQ(markerXml(zeroPeak).find("peak"), std::string::npos);
}

TEST(FileMarkerXml, CompareIsTrueOnlyForExactText)
{
    const struct
    {
        const char* xml;
        bool initial;
        bool expected;
    } cases[] = {
        {"<Marker compare=\"true\"/>", false, true},
        {"<Marker compare=\"True\"/>", true, false},
        {"<Marker compare=\"\"/>", true, false},
        {"<Marker/>", true, true}, // absent: unchanged
    };
    for (const auto& c : cases) {
        auto doc = parse(c.xml);
        FileMarker m;
        m.compare = c.initial;
        readMarkerElement(m, doc->root());
        EXPECT_EQ(m.compare, c.expected) << c.xml;
    }
}

TEST(FileMarkerDocument, HeaderAndMarkersRoundTrip)
{
    FileMarkerData list;
    list.markers.emplace_back(1, 1, FrameRange(0, 100), "", -2, false);
    list.markers.emplace_back(1, 2, FrameRange(10, 20), "a", 0x00FF0000, false);
    list.markers.emplace_back(1, 3, FrameRange(30, 30), "b\nc", 0x00000000, false);
    std::string text;
    {
        FileMarkerDBXMLContent header(&list, true);
        header.computer = "host";
        EXPECT_EQ(list.header, &header);
        EXPECT_EQ(header.tag.size(), 38u);
        EXPECT_LE(std::llabs(header.saveTime - QDateTime::currentSecsSinceEpoch()), 5);
        list.saveToString(text, false);
    }
    EXPECT_EQ(list.header, nullptr);

    auto doc = parse(text);
    const XmlElement root = doc->root();
    EXPECT_EQ(root.name(), "FileMarkers");
    EXPECT_FALSE(root.findAttribute("tag").isNull());
    EXPECT_EQ(root.findAttribute("computer").value(), "host");
    EXPECT_TRUE(root.findAttribute("user").isNull()); // empty: not written
    EXPECT_FALSE(root.findAttribute("saveTime").isNull());
    EXPECT_EQ(root.countChildren("Marker"), 3);

    FileMarkerData read;
    FileMarkerDBXMLContent readHeader(&read);
    read.markers.emplace_back(); // replaced
    ASSERT_TRUE(read.loadFromString(text.c_str()));
    EXPECT_EQ(readHeader.computer, "host");
    EXPECT_EQ(readHeader.user, "");
    ASSERT_EQ(read.markers.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(read.markers[i] == list.markers[i]) << i;
        EXPECT_EQ(read.markers[i].markerId, 0);
        EXPECT_EQ(read.markers[i].fileId, 0);
    }
}

TEST(FileMarkerDocument, ReadingReplacesTheListAndSkipsOtherChildren)
{
    FileMarkerData list;
    list.markers.emplace_back(1, 1, FrameRange(0, 100), "old", 0, false);
    ASSERT_TRUE(list.loadFromString("<FileMarkers tag=\"x\"/>"));
    EXPECT_TRUE(list.markers.empty());

    ASSERT_TRUE(list.loadFromString(
        "<FileMarkers><Other start=\"5\"/><Marker start=\"1\" end=\"2\">one</Marker>"
        "<Marker start=\"3\" end=\"4\">two</Marker></FileMarkers>"));
    ASSERT_EQ(list.markers.size(), 2u);
    EXPECT_EQ(list.markers[0].text, "one");
    EXPECT_EQ(list.markers[1].range, FrameRange(3, 4));
}

TEST(FileMarkerDocument, HeaderReadsOnlyPresentAttributes)
{
    FileMarkerDBXMLContent header(nullptr);
    header.tag = "keep";
    header.user = "me";
    header.saveTime = 12;
    auto doc = parse("<FileMarkers computer=\"pc\" saveTime=\"1700000000123\"/>");
    header.readXML(doc->root());
    EXPECT_EQ(header.tag, "keep");
    EXPECT_EQ(header.user, "me");
    EXPECT_EQ(header.computer, "pc");
    EXPECT_EQ(header.saveTime, 1700000000123LL);
}

TEST(FileMarkerDocument, SaveTimeTextIsLocalTimeInFixedForm)
{
    FileMarkerDBXMLContent header(nullptr);
    header.saveTime = 1700000000;
    const QDateTime local = QDateTime::fromSecsSinceEpoch(1700000000);
    const std::string text = header.saveTimeText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // English day and month names whatever the locale, e.g. "Tue Nov 14 22:13:20 2023".
    EXPECT_EQ(text.size(), std::string("Tue Nov 14 22:13:20 2023\n").size());
    EXPECT_NE(text.find(local.toString(QStringLiteral("HH:mm:ss yyyy")).toStdString()), std::string::npos);
}

TEST(FileMarkerDocument, HeaderOutlivingItsListDoesNotTouchIt)
{
    auto header = std::make_unique<FileMarkerDBXMLContent>(nullptr);
    {
        FileMarkerData list;
        header->owner = &list;
        list.header = header.get();
    }
    EXPECT_EQ(header->owner, nullptr);
    header.reset(); // must not write into the destroyed list
}

} // namespace FileMarkerTests
