// The check-and-sort header: the master box toggles only on its indicator (a double click toggles
// it twice), section clicks report ascending first and then flip, the sorted section shows its
// triangle where it belongs, and captions size their sections.
#include "widgets/CustomHeaderView.h"

#include <QImage>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace CustomHeaderViewTests {

struct Header
{
    QTableWidget table{2, 3};
    CustomHeaderView* header = new CustomHeaderView(Qt::Horizontal, &table);

    Header()
    {
        table.setHorizontalHeader(header);
        header->setSectionText(1, "Frequency", "(Hz)");
        header->setSectionText(2, "Gain", QString());
        table.resize(400, 200);
        table.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&table));
    }
    QRect section(int i) const { return QRect(header->sectionViewportPosition(i), 0, header->sectionSize(i), header->height()); }
};

TEST(CustomHeaderView, TheMasterBoxTogglesOnItsIndicatorOnly)
{
    Header h;
    QSignalSpy master(h.header, &CustomHeaderView::masterCheckboxClicked);
    QSignalSpy sorts(h.header, &CustomHeaderView::sortByColumn);
    const QRect indicator = h.header->checkboxIndicatorRect(h.section(0));
    ASSERT_TRUE(h.section(0).contains(indicator));

    QTest::mouseClick(h.header->viewport(), Qt::LeftButton, {}, QPoint(h.section(0).left() + 1, 1));
    EXPECT_EQ(master.count(), 0);
    EXPECT_FALSE(h.header->isMasterChecked());

    QTest::mouseClick(h.header->viewport(), Qt::LeftButton, {}, indicator.center());
    ASSERT_EQ(master.count(), 1);
    EXPECT_TRUE(master[0][0].toBool());

    QTest::mouseDClick(h.header->viewport(), Qt::LeftButton, {}, indicator.center());
    // mouseDClick sends press, release, press, double click, release: the box flips with each
    // press and with the double click.
    const int flips = master.count() - 1;
    EXPECT_EQ(flips % 2, 1);
    EXPECT_EQ(h.header->isMasterChecked(), master.last()[0].toBool());
    EXPECT_EQ(sorts.count(), 0);
}

TEST(CustomHeaderView, ADoubleClickIsASecondPress)
{
    Header h;
    QSignalSpy master(h.header, &CustomHeaderView::masterCheckboxClicked);
    const QPoint at = h.header->checkboxIndicatorRect(h.section(0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, h.header->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, {});
    QMouseEvent dclick(QEvent::MouseButtonDblClick, at, h.header->viewport()->mapToGlobal(at), Qt::LeftButton,
                       Qt::LeftButton, {});
    QApplication::sendEvent(h.header->viewport(), &press);
    QApplication::sendEvent(h.header->viewport(), &dclick);
    ASSERT_EQ(master.count(), 2);
    EXPECT_TRUE(master[0][0].toBool());
    EXPECT_FALSE(master[1][0].toBool());
    EXPECT_FALSE(h.header->isMasterChecked());
}

TEST(CustomHeaderView, ClicksSortAscendingFirstThenFlip)
{
    Header h;
    QSignalSpy sorts(h.header, &CustomHeaderView::sortByColumn);
    const int clicks[] = {1, 1, 1, 2};
    const Qt::SortOrder orders[] = {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder, Qt::AscendingOrder};
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(h.header->viewport(), Qt::LeftButton, {}, h.section(clicks[i]).center());
        ASSERT_EQ(sorts.count(), i + 1);
        EXPECT_EQ(sorts[i][0].toInt(), clicks[i]) << i;
        EXPECT_EQ(sorts[i][1].value<Qt::SortOrder>(), orders[i]) << i;
    }
    EXPECT_EQ(h.header->sortedSection(), 2);
}

TEST(CustomHeaderView, TheTrianglePointsTheSortOrderAtTheSectionsRight)
{
    Header h;
    QTest::mouseClick(h.header->viewport(), Qt::LeftButton, {}, h.section(1).center());
    const QRect s = h.section(1);
    const int r = s.right();
    const int m = (s.top() + s.bottom()) / 2;
    const QColor text = h.header->palette().color(QPalette::Text);
    const auto isText = [&](const QImage& image, int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) + std::abs(c.blue() - text.blue()) < 60;
    };
    // Ascending: the point at the top (m - 3), the base at m + 3; wide at the bottom.
    QImage up = h.header->viewport()->grab().toImage();
    EXPECT_TRUE(isText(up, r - 10, m + 2));
    EXPECT_TRUE(isText(up, r - 12, m + 2));
    EXPECT_FALSE(isText(up, r - 12, m - 2));
    QTest::mouseClick(h.header->viewport(), Qt::LeftButton, {}, s.center());
    QImage down = h.header->viewport()->grab().toImage();
    EXPECT_TRUE(isText(down, r - 12, m - 2));
    EXPECT_FALSE(isText(down, r - 12, m + 2));
    // The unsorted section has none.
    const QRect g = h.section(2);
    EXPECT_FALSE(isText(down, g.right() - 10, (g.top() + g.bottom()) / 2));
}

TEST(CustomHeaderView, CaptionsSizeTheirSections)
{
    Header h;
    const QFontMetrics m1(h.header->font());
    QFont small = h.header->font();
    small.setPointSizeF(small.pointSizeF() - 1.0);
    const QFontMetrics m2(small);
    h.header->resizeSections(QHeaderView::ResizeToContents);
    EXPECT_EQ(h.header->sectionSize(1), std::max(m1.horizontalAdvance("Frequency"), m2.horizontalAdvance("(Hz)")) + 16);
    EXPECT_EQ(h.header->height(), m1.height() + m2.height() + 6);
}

} // namespace CustomHeaderViewTests
