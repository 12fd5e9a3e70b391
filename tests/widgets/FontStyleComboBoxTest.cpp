// The styled combo box: item fonts, headings never highlighted, detail texts in one column after
// the widest name, and a popup that shows at most 25 items, fits its items where the screen
// allows, and never animates (leaving the application's setting as it was).
#include "widgets/FontStyleComboBox.h"

#include "common/DisplayChild.h"
#include "widgets/FontStyleComboBoxDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace FontStyleComboBoxTest_detail {

class RecordingCombo : public FontStyleComboBox
{
public:
    void itemHighlighted(int row) override { highlighted.push_back(row); }
    void adjustPopupWidth() override
    {
        animatedWhileShowing = QApplication::isEffectEnabled(Qt::UI_AnimateCombo);
        FontStyleComboBox::adjustPopupWidth();
    }
    std::vector<int> highlighted;
    bool animatedWhileShowing = true;
};

// Paints item `row` as the popup would, selected when asked, into a white image.
QImage paintItem(FontStyleComboBox& combo, int row, bool selected, int width = 300)
{
    auto* delegate = static_cast<FontStyleComboBoxDelegate*>(combo.itemDelegate());
    QStyleOptionViewItem option;
    option.initFrom(combo.view());
    option.font = combo.font();
    option.rect = QRect(0, 0, width, 20);
    option.showDecorationSelected = true; // as the popup's view asks its style
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    option.palette.setColor(QPalette::Highlight, QColor(0, 0, 255));
    option.palette.setColor(QPalette::HighlightedText, Qt::white);
    option.palette.setColor(QPalette::Text, Qt::black);
    QImage image(width, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    delegate->paint(&painter, option, combo.model()->index(row, 0));
    return image;
}

int firstInkX(const QImage& image, int from)
{
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

TEST(FontStyleComboBox, ItemFonts)
{
    FontStyleComboBox combo;
    combo.addItem(QStringLiteral("plain"), false, false, 1);
    combo.addItem(QStringLiteral("bold"), true, false, 2);
    combo.addItem(QStringLiteral("italic"), false, true, 3);
    EXPECT_FALSE(combo.itemData(0, Qt::FontRole).isValid());
    EXPECT_EQ(combo.itemData(0), 1);
    EXPECT_EQ(combo.itemData(1, Qt::FontRole).value<QFont>().weight(), QFont::Bold);
    EXPECT_TRUE(combo.itemData(2, Qt::FontRole).value<QFont>().italic());
    combo.setItemFontStyle(1, false, false); // neither: the bold font stays
    EXPECT_EQ(combo.itemData(1, Qt::FontRole).value<QFont>().weight(), QFont::Bold);
    EXPECT_EQ(combo.maxVisibleItems(), 25);
}

TEST(FontStyleComboBox, HeadingsAreNeverHighlighted)
{
    RecordingCombo combo;
    combo.addItem(QStringLiteral("Schemes"), true, false);
    combo.setItemData(0, true, FontStyleComboBox::headingRole);
    combo.addItem(QStringLiteral("Default"), false, false);

    const QImage heading = paintItem(combo, 0, true);
    EXPECT_NE(heading.pixel(2, 10), qRgb(0, 0, 255));
    EXPECT_TRUE(combo.highlighted.empty());
    const QImage item = paintItem(combo, 1, true);
    EXPECT_EQ(item.pixel(2, 10), qRgb(0, 0, 255));
    EXPECT_EQ(combo.highlighted, std::vector<int>{1});
}

TEST(FontStyleComboBox, DetailTextsStartAtTheWidestName)
{
    FontStyleComboBox combo;
    combo.addItem(QStringLiteral("A"), false, false);
    combo.addItem(QStringLiteral("A much longer name"), true, false);
    combo.addItem(QStringLiteral("A heading wider than every item there is"), false, false);
    combo.setItemData(0, QStringLiteral("first"), FontStyleComboBox::detailRole);
    combo.setItemData(1, QStringLiteral("second"), FontStyleComboBox::detailRole);
    combo.setItemData(2, true, FontStyleComboBox::headingRole);
    combo.adjustPopupWidth();
    QFont bold = combo.font();
    bold.setWeight(QFont::Bold);
    const int widest = QFontMetrics(bold).boundingRect(QStringLiteral(" A much longer name ")).width();
    const int column = static_cast<FontStyleComboBoxDelegate*>(combo.itemDelegate())->nameColumnWidth;
    EXPECT_EQ(column, widest); // the heading is not measured
    const int a = firstInkX(paintItem(combo, 0, false, 500), column);
    const int b = firstInkX(paintItem(combo, 1, false, 500), column);
    EXPECT_GE(a, column);
    EXPECT_EQ(a, b);
}

TEST(FontStyleComboBox, PopupOnTheDisplay)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, true);
    ASSERT_TRUE(QApplication::isEffectEnabled(Qt::UI_AnimateCombo));
    RecordingCombo many;
    for (int i = 0; i < 40; ++i)
        many.addItem(QStringLiteral("Item %1").arg(i), false, false);
    many.move(100, 100);
    many.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&many));
    many.showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&many] { return many.view()->isVisible(); }));
    EXPECT_FALSE(many.animatedWhileShowing);
    EXPECT_TRUE(QApplication::isEffectEnabled(Qt::UI_AnimateCombo));
    // The popup is made tall enough for every item where the screen has room (this style shows
    // non-editable combos as a menu, without the 25-item scroll limit).
    const int line = QFontMetrics(many.font()).height();
    const QRect area = many.screen()->availableGeometry();
    const int space = std::max(area.bottom() - many.mapToGlobal(QPoint(0, many.height() - 1)).y(),
                               many.mapToGlobal(QPoint(0, 0)).y() - area.top());
    EXPECT_EQ(many.view()->minimumHeight(), std::min(space, 40 * line));
    many.hidePopup();

    // Three items at the bottom of the screen: the space above holds them.
    RecordingCombo few;
    for (int i = 0; i < 3; ++i)
        few.addItem(QStringLiteral("Entry %1").arg(i), false, false);
    const QRect screen = few.screen()->availableGeometry();
    few.move(200, screen.bottom() - few.sizeHint().height());
    few.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&few));
    few.showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&few] { return few.view()->isVisible(); }));
    EXPECT_GE(few.view()->minimumHeight(), 3 * QFontMetrics(few.font()).height());
    EXPECT_GE(few.view()->height(), 3 * QFontMetrics(few.font()).height());
    few.hidePopup();
}

} // namespace FontStyleComboBoxTest_detail
