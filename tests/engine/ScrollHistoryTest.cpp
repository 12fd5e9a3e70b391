// The scroll history (saved form, text export) and the incremental line fit that smooths the
// cursor.
#include "Engine/settings/LinearFit.h"
#include "Engine/settings/ScrollHistory.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>

TEST(ScrollHistoryXml, TicksAreWrittenAndReadBack)
{
    ScrollHistory history;
    history.addTick(10, 0.5);
    history.addTick(-3, 2.0);
    std::string text;
    history.saveToString(text, false);
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<ScrollHistory>\n"
                    "  <Tick pos=\"10\" time=\"0.5\"/>\n"
                    "  <Tick pos=\"-3\" time=\"2.0\"/>\n"
                    "</ScrollHistory>");

    ScrollHistory back;
    back.addTick(99, 9.0);
    ASSERT_TRUE(back.loadFromString(text.c_str()));
    EXPECT_EQ(back.ticks, history.ticks);

    ASSERT_TRUE(back.loadFromString(R"(<ScrollHistory><Tick time="1.5"/><Tick pos="" time=""/><Other pos="4"/></ScrollHistory>)"));
    EXPECT_EQ(back.ticks, (std::vector<ScrollHistory::Tick>{{0, 1.5}, {0, 0.0}}));
}

TEST(ScrollHistory, ExportTextCreatesTheFolderAndWritesSevenDecimals)
{
    ScrollHistory history;
    history.addTick(10, 0.5);
    history.addTick(-2, 1.23456789);
    const QString path = TestEnv::makeTempDir() + "/sub/dir/scroll.csv";
    ASSERT_TRUE(history.exportText(path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "pos;time\n10;0.5000000\n-2;1.2345679\n");
}

TEST(ScrollHistory, ExportTextFailsWhereNoFileCanBe)
{
    // A folder standing where the file must go.
    const QString path = TestEnv::makeTempDir() + "/taken";
    ASSERT_TRUE(QDir().mkpath(path));
    ScrollHistory history;
    EXPECT_FALSE(history.exportText(path));
}

TEST(LinearFit, FitsLinesFromTheThirdPoint)
{
    LinearFit fit;
    fit.add(0, 1);
    fit.add(1, 3);
    EXPECT_EQ(fit.slope, 0.0); // two points: no fit yet
    EXPECT_EQ(fit.intercept, 0.0);
    fit.add(2, 5);
    EXPECT_DOUBLE_EQ(fit.slope, 2.0);
    EXPECT_DOUBLE_EQ(fit.intercept, 1.0);
    EXPECT_EQ(fit.count, 3);

    const double xs[] = {3, 3, 3, 3};
    const double ys[] = {1, 2, 3, 4};
    fit.fit(xs, ys, 4); // no spread in x
    EXPECT_EQ(fit.slope, 0.0);
    EXPECT_EQ(fit.intercept, 0.0);
    EXPECT_EQ(fit.count, 4);

    const double lineX[] = {10, 20, 30, 40};
    const double lineY[] = {-1, -2, -3, -4};
    fit.fit(lineX, lineY, 2);
    EXPECT_EQ(fit.slope, 0.0);
    fit.fit(lineX, lineY, 4);
    EXPECT_DOUBLE_EQ(fit.slope, -0.1);
    EXPECT_NEAR(fit.intercept, 0.0, 1e-12); // cancellation in the sums
    fit.fit(lineX, lineY, 0);
    EXPECT_EQ(fit.count, 0);
    EXPECT_EQ(fit.sumXY, 0.0);
}

TEST(LinearFit, RefitNeedsThreePoints)
{
    LinearFit fit;
    fit.add(0, 0);
    fit.add(1, 1);
    fit.intercept = 5.0;
    fit.refit();
    EXPECT_EQ(fit.intercept, 5.0);
    fit.add(2, 2);
    fit.intercept = 5.0;
    fit.refit();
    EXPECT_NEAR(fit.intercept, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(secondsPerNanosecond, 1e-9);
}
