// The edit delays' tuning value and the key editor that follows it: the value read from the
// application settings (missing, unreadable or negative: the delays unchanged), a recording that
// ends as the key is released when the value is 0, and Qt's own end otherwise.
#include "widgets/EditDelays.h"
#include "widgets/TimedKeySequenceEdit.h"

#include <QAbstractEventDispatcher>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString tuningKey = QStringLiteral("Tuning/EditDelayPercent");

class TunedDelays : public ::testing::Test
{
protected:
    void TearDown() override { QSettings().remove(QStringLiteral("Tuning")); }
    void tune(const QVariant& value) { QSettings().setValue(tuningKey, value); }
};

TEST_F(TunedDelays, TheTuningValueScalesTheDelaysAndOnlyAReadablePercentCounts)
{
    struct Case
    {
        QVariant stored; ///< invalid: no value stored
        int scaled500;
    };
    const Case cases[] = {
        {QVariant(), 500}, {QVariant(100), 500}, {QVariant(0), 0}, {QVariant(50), 250},
        {QVariant(QStringLiteral("0")), 0}, {QVariant(QStringLiteral("none")), 500}, {QVariant(-20), 500},
    };
    for (const Case& c : cases) {
        QSettings().remove(tuningKey);
        if (c.stored.isValid())
            tune(c.stored);
        EXPECT_EQ(EditDelays::scaled(500), c.scaled500) << c.stored.toString().toStdString();
    }
}

TEST_F(TunedDelays, AtZeroTheKeyEditorEndsItsRecordingWhenTheKeyIsReleased)
{
    tune(0);
    TimedKeySequenceEdit edit;
    EXPECT_EQ(edit.endDelayMs(), 0);
    QSignalSpy finished(&edit, &QKeySequenceEdit::editingFinished);
    QTest::keyClick(&edit, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(edit.keySequence(), QKeySequence(Qt::CTRL | Qt::Key_O));

    // A second combination starts a new recording, which ends as well.
    QTest::keyClick(&edit, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(finished.count(), 2);
    EXPECT_EQ(edit.keySequence(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

TEST_F(TunedDelays, UntunedTheKeyEditorKeepsRecordingUntilQtEndsIt)
{
    TimedKeySequenceEdit edit;
    EXPECT_EQ(edit.endDelayMs(), TimedKeySequenceEdit::qtEndDelayMs);
    QSignalSpy finished(&edit, &QKeySequenceEdit::editingFinished);
    QTest::keyClick(&edit, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(finished.count(), 0) << "the recording still waits for a second combination";
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 10000));
    EXPECT_EQ(edit.keySequence(), QKeySequence(Qt::CTRL | Qt::Key_O));
}

TEST_F(TunedDelays, AShorterDelayEndsTheRecordingOnceAfterTheLastKey)
{
    tune(20);
    TimedKeySequenceEdit edit;
    EXPECT_EQ(edit.endDelayMs(), 200);
    QSignalSpy finished(&edit, &QKeySequenceEdit::editingFinished);
    QTest::keyClick(&edit, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(finished.count(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() >= 1; }, 10000));
    // Qt's own end, which was pending as well, is gone with it and cannot end it a second time.
    for (const QAbstractEventDispatcher::TimerInfo& timer : QAbstractEventDispatcher::instance()->registeredTimers(&edit))
        EXPECT_NE(timer.interval, TimedKeySequenceEdit::qtEndDelayMs);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(edit.keySequence(), QKeySequence(Qt::CTRL | Qt::Key_O));
}

} // namespace
