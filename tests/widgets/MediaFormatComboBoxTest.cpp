// The format table of the web-link downloads: headers cannot be chosen, special rows do not widen
// columns, rows with more cells add columns, and an empty list is still one line high.
#include "widgets/MediaFormatComboBox.h"

#include <QAbstractItemView>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace MediaFormatComboBoxTests {

TEST(MediaFormatComboBox, HeadersAreNotSelectableAndColumnsFitTheWidestCell)
{
    MediaFormatComboBox box;
    box.addHeaderRow({"Format", "Extension", "Quality"});
    box.addSpecialItem(QStringLiteral("none - download audio only with a very long text indeed"), -1);
    box.addFormatRow({"251", "webm", "medium", "opus"}, 251);
    box.addFormatRow({"140", "m4a"}, 140);

    EXPECT_EQ(box.itemText(2), "251   webm   medium   opus");
    EXPECT_EQ(box.itemData(2).toInt(), 251);
    EXPECT_EQ(box.itemData(0, MediaFormatComboBox::CellsRole).toStringList().size(), 3);
    EXPECT_TRUE(box.itemData(1, MediaFormatComboBox::SpecialItemRole).toBool());
    EXPECT_TRUE(box.itemData(1, Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(box.firstSelectableIndex(), 1);
    EXPECT_EQ(box.model()->flags(box.model()->index(0, 0)), Qt::NoItemFlags);

    box.adjustPopupWidth();
    ASSERT_EQ(box.columnWidths.size(), 4) << "the row with four cells adds a column";
    QFont bold = box.font();
    bold.setWeight(QFont::Bold);
    EXPECT_EQ(box.columnWidths[0], QFontMetrics(bold).horizontalAdvance(QStringLiteral(" Format ")));
    EXPECT_EQ(box.columnWidths[3], box.fontMetrics().horizontalAdvance(QStringLiteral(" opus ")));
    const int special = box.fontMetrics().horizontalAdvance(box.itemText(1));
    EXPECT_LT(box.columnWidths[0], special) << "the special row widens nothing";
    EXPECT_EQ(box.view()->minimumWidth(), box.tableWidth());
    EXPECT_EQ(box.columnGap, box.fontMetrics().horizontalAdvance(QStringLiteral("  ")));
}

TEST(MediaFormatComboBox, HeadersOnlyHaveNoChoiceAndAnEmptyListIsOneLineHigh)
{
    MediaFormatComboBox box;
    box.addHeaderRow({"Format"});
    EXPECT_EQ(box.firstSelectableIndex(), -1);
    MediaFormatComboBox empty;
    empty.move(0, 200);
    empty.adjustPopupWidth();
    EXPECT_TRUE(empty.columnWidths.isEmpty());
    EXPECT_EQ(empty.view()->minimumHeight(), empty.fontMetrics().height());
}

} // namespace MediaFormatComboBoxTests
