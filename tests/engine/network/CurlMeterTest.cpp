// Reading curl's progress meter as its standard error arrives. curl writes the meter a character at
// a time, so a read can end anywhere in a line: wherever the text is cut, the values read are the
// meter's own, in order, and the last one is the final 100.
#include "Engine/network/CurlMeter.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

// What curl 7.88 writes for a download of 3 MB that takes three seconds.
const QString transcript = QStringLiteral(
    "  % Total    % Received % Xferd  Average Speed   Time    Time     Time  Current\n"
    "                                 Dload  Upload   Total   Spent    Left  Speed\n"
    "\r  0     0    0     0    0     0      0      0 --:--:-- --:--:-- --:--:--     0"
    "\r 33 3072k   33 1024k    0     0  1015k      0  0:00:03  0:00:01  0:00:02 1015k"
    "\r100 3072k  100 3072k    0     0  1021k      0  0:00:03  0:00:03 --:--:-- 1021k\n");

// The values the meter reported, each once where it repeated, feeding `pieces` in order.
QList<int> readAll(const QStringList& pieces)
{
    CurlMeter meter;
    QList<int> values;
    for (const QString& piece : pieces) {
        const int value = meter.feed(piece);
        if (value >= 0 && (values.isEmpty() || values.last() != value))
            values << value;
    }
    return values;
}

const QList<int> meterValues{0, 33, 100};

TEST(CurlMeter, ReadsTheMeterWhateverTheReadsCutFromIt)
{
    EXPECT_EQ(readAll({transcript}), QList<int>{100});

    // One character per read, as curl writes it.
    QStringList characters;
    for (const QChar c : transcript)
        characters << QString(c);
    EXPECT_EQ(readAll(characters), meterValues);

    // Cut in two at every place: the first read may end inside a number ("\r1" | "00 3072k").
    for (qsizetype cut = 1; cut < transcript.size(); ++cut) {
        const QList<int> values = readAll({transcript.left(cut), transcript.mid(cut)});
        ASSERT_FALSE(values.isEmpty()) << "cut at " << cut;
        EXPECT_EQ(values.last(), 100) << "cut at " << cut;
        for (int v : values)
            EXPECT_TRUE(meterValues.contains(v)) << v << " read with the cut at " << cut;
    }
}

TEST(CurlMeter, TextThatIsNoMeterTellsNothing)
{
    CurlMeter meter;
    EXPECT_EQ(meter.feed(QStringLiteral("curl: (7) Failed to connect to 127.0.0.1 port 9 after 0 ms\n")), -1);
    EXPECT_EQ(meter.feed(transcript.left(transcript.indexOf(u'\r'))), -1) << "the heading alone";
    // A line longer than any meter line is not kept, and the meter reads on after it.
    EXPECT_EQ(meter.feed(QString(100000, u'7')), -1);
    EXPECT_EQ(meter.feed(QStringLiteral("\r 42 3072k   42 1290k\r")), 42);
}

} // namespace
