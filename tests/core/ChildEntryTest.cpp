// Child entry points are not tests of their own: a listing of the tests (what ctest's discovery
// reads) leaves them out, whatever filter it is given, and the arguments a parent test starts one
// with run it alone.
#include "common/ChildEntry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <string>

// Started by the test below; prints a line of its own.
CHILD_ENTRY(ChildEntryListing, Probe)
{
    std::printf("child entry ran\n");
}

TEST(ChildEntryListing, AListingLeavesThemOutAndTheirArgumentsRunOneAlone)
{
    const struct
    {
        const char* why;
        QStringList arguments;
        bool listsThisTest;
    } listings[] = {
        {"no filter", {}, true},
        {"a positive filter", {QStringLiteral("--gtest_filter=ChildEntryListing.*")}, true},
        {"a filter naming the entry", {QStringLiteral("--gtest_filter=ChildEntryListing.DISABLED_ChildEntry_Probe")},
         false},
        {"positive and negative patterns", {QStringLiteral("--gtest_filter=ChildEntryListing.*-Nothing.*:None.*")}, true},
        {"negative patterns only", {QStringLiteral("--gtest_filter=-Nothing.*")}, true},
        {"disabled tests asked for", {QStringLiteral("--gtest_also_run_disabled_tests")}, true},
    };
    for (const auto& l : listings) {
        QProcess lister;
        lister.setProcessChannelMode(QProcess::MergedChannels);
        lister.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--gtest_list_tests")} + l.arguments);
        ASSERT_TRUE(lister.waitForFinished(60000)) << l.why;
        const std::string output = QString::fromUtf8(lister.readAll()).toStdString();
        EXPECT_EQ(output.find("DISABLED_ChildEntry_"), std::string::npos) << l.why << ":\n" << output;
        EXPECT_EQ(output.find("AListingLeavesThemOutAndTheirArgumentsRunOneAlone") != std::string::npos, l.listsThisTest)
            << l.why << ":\n" << output;
    }

    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), ChildEntry::arguments("ChildEntryListing", "Probe"));
    ASSERT_TRUE(child.waitForFinished(60000));
    const std::string output = QString::fromUtf8(child.readAll()).toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("child entry ran"), std::string::npos) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}
