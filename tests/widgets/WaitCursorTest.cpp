// The scoped wait cursor: one override cursor however deep the nesting, removed by the outermost
// end or at once by reset; a wait replaces a cursor already set instead of stacking on it.
#include "widgets/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <optional>

namespace WaitCursorTest_detail {

// The shape of the current override cursor, or none.
std::optional<Qt::CursorShape> overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
}

void clearOverrides()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    WaitCursor::reset();
}

TEST(WaitCursor, NestedWaitsShowOneCursorUntilTheOutermostEnds)
{
    clearOverrides();
    {
        WaitCursor outer;
        EXPECT_EQ(WaitCursor::nestingCount(), 1);
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        {
            WaitCursor inner;
            EXPECT_EQ(WaitCursor::nestingCount(), 2);
            EXPECT_TRUE(WaitCursor::isWaiting());
        }
        EXPECT_EQ(WaitCursor::nestingCount(), 1);
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(WaitCursor::nestingCount(), 0);
    EXPECT_EQ(overrideShape(), std::nullopt);
}

TEST(WaitCursor, ReplacesACursorAlreadySet)
{
    clearOverrides();
    QGuiApplication::setOverrideCursor(QCursor(Qt::SizeAllCursor));
    {
        WaitCursor wait;
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    // Nothing was stacked: the end of the wait leaves no override cursor.
    EXPECT_EQ(overrideShape(), std::nullopt);
}

TEST(WaitCursor, ResetEndsEveryWaitAtOnce)
{
    clearOverrides();
    auto outer = std::make_unique<WaitCursor>();
    auto inner = std::make_unique<WaitCursor>();
    WaitCursor::reset();
    EXPECT_EQ(WaitCursor::nestingCount(), 0);
    EXPECT_FALSE(WaitCursor::isWaiting());
    EXPECT_EQ(overrideShape(), std::nullopt);

    // A pending wait that ends later keeps the count at 0 and removes a cursor set meanwhile.
    QGuiApplication::setOverrideCursor(QCursor(Qt::OpenHandCursor));
    inner.reset();
    EXPECT_EQ(WaitCursor::nestingCount(), 0);
    EXPECT_EQ(overrideShape(), std::nullopt);
    outer.reset();
    EXPECT_EQ(WaitCursor::nestingCount(), 0);

    // And a fresh wait after that works as usual.
    {
        WaitCursor again;
        EXPECT_EQ(WaitCursor::nestingCount(), 1);
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(overrideShape(), std::nullopt);
}

} // namespace WaitCursorTest_detail
