// The cursor service: each cursor type's shape, one override cursor however many requests, the
// wait cursor shutting out every other request, and unknown types falling back to no cursor.
#include "views/framework/CursorManager.h"
#include "views/framework/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <optional>

namespace CursorManagerTests {

std::optional<Qt::CursorShape> overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
}

// How many override cursors are stacked (popping them all).
int popAll()
{
    int depth = 0;
    while (QGuiApplication::overrideCursor()) {
        QGuiApplication::restoreOverrideCursor();
        ++depth;
    }
    return depth;
}

void clean()
{
    popAll();
    CursorManager::reset();
}

TEST(CursorManager, EachTypeShowsItsShapeAsTheOneOverrideCursor)
{
    struct Case
    {
        unsigned type;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {1, Qt::SizeVerCursor},     {2, Qt::SizeHorCursor},    {3, Qt::SizeAllCursor},    {4, Qt::SplitVCursor},
        {5, Qt::SplitHCursor},      {6, Qt::OpenHandCursor},   {7, Qt::OpenHandCursor},   {8, Qt::ClosedHandCursor},
        {9, Qt::ClosedHandCursor},  {10, Qt::PointingHandCursor}, {11, Qt::SizeAllCursor}, {13, Qt::ClosedHandCursor},
        {14, Qt::ForbiddenCursor},  {15, Qt::WaitCursor},
    };
    clean();
    // One after the other without removing: each replaces the last in place.
    for (const Case& c : cases) {
        CursorManager::setCursor(c.type);
        EXPECT_EQ(overrideShape(), c.shape) << "type " << c.type;
    }
    EXPECT_EQ(popAll(), 1) << "requests replace the override cursor instead of stacking";

    CursorManager::setCursor(3);
    CursorManager::setCursor(3);
    CursorManager::setCursor(11); // the same shape as 3
    CursorManager::setCursor(12);
    CursorManager::setCursor(12);
    EXPECT_EQ(popAll(), 1);

    CursorManager::setCursor(6);
    CursorManager::setCursor(0);
    EXPECT_EQ(overrideShape(), std::nullopt) << "type 0 removes the override cursor";
    CursorManager::setCursor(0);
    EXPECT_EQ(popAll(), 0) << "and removing none is harmless";
}

QStringList* capturedDebug = nullptr;
void captureDebug(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg && capturedDebug)
        capturedDebug->append(text);
}

TEST(CursorManager, AnUnknownTypeIsLoggedAndRemovesTheCursor)
{
    clean();
    QStringList lines;
    capturedDebug = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
    CursorManager::setCursor(8);
    CursorManager::setCursor(16);
    qInstallMessageHandler(previous);
    capturedDebug = nullptr;
    EXPECT_EQ(overrideShape(), std::nullopt);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.front(), QStringLiteral("CursorManager::setCursor(): Unknown Cursor type passed in"));
    EXPECT_EQ(popAll(), 0);
}

TEST(CursorManager, AWaitShutsOutOtherRequestsUntilItEndsOrIsReset)
{
    clean();
    CursorManager::setCursor(2);
    {
        WaitCursor outer;
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        {
            WaitCursor inner;
            CursorManager::setCursor(10);
            CursorManager::setCursor(0);
            EXPECT_EQ(overrideShape(), Qt::WaitCursor) << "requests during a wait change nothing";
        }
        CursorManager::setCursor(6);
        EXPECT_EQ(overrideShape(), Qt::WaitCursor) << "the outer wait still holds";
    }
    // The cursor before the wait is not brought back.
    EXPECT_EQ(overrideShape(), std::nullopt);
    EXPECT_EQ(CursorManager::waitNesting(), 0);

    auto pending = std::make_unique<WaitCursor>();
    CursorManager::reset();
    EXPECT_EQ(overrideShape(), std::nullopt) << "reset ends the wait at once";
    CursorManager::setCursor(4);
    EXPECT_EQ(overrideShape(), Qt::SplitVCursor) << "requests work again after a reset";
    pending.reset();
    EXPECT_EQ(CursorManager::waitNesting(), 0);
    EXPECT_EQ(overrideShape(), std::nullopt) << "the late end removes the cursor set meanwhile";
}

} // namespace CursorManagerTests
