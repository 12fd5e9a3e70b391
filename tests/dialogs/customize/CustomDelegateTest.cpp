// The toolbar editor's list rows: "Separator" and "Spacer" are drawn subdued but stay readable on
// the list's background in the light and the dark scheme.
#include "dialogs/customize/CustomDelegate.h"

#include "Engine/settings/CommandIds.h"
#include "widgets/ColorSchemeSetting.h"

#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

namespace CustomDelegateTest_detail {

using Scheme = ColorSchemeService::Scheme;

// The largest lightness difference between the row's pixels and its right end, where no text is.
int textContrast(const QImage& grab, const QRect& row)
{
    const int background = grab.pixelColor(row.right() - 2, row.center().y()).lightness();
    int contrast = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            contrast = std::max(contrast, std::abs(grab.pixelColor(x, y).lightness() - background));
    return contrast;
}

TEST(CustomDelegate, SeparatorAndSpacerRowsAreSubduedButReadableInBothSchemes)
{
    for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
        SCOPED_TRACE(scheme == Scheme::Dark ? "dark" : "light");
        applyColorScheme(scheme);
        QListWidget list;
        list.setItemDelegate(new CustomDelegate(&list));
        const std::pair<const char*, int> rows[] = {
            {"Separator", CommandIds::separator}, {"Spacer", CommandIds::spacer}, {"Play", 123}};
        for (const auto& [text, id] : rows) {
            auto* item = new QListWidgetItem(QString::fromLatin1(text), &list);
            item->setData(Qt::UserRole, id);
        }
        list.resize(240, 120);
        list.show();
        QApplication::processEvents();
        const QImage grab = list.viewport()->grab().toImage();
        const int command = textContrast(grab, list.visualItemRect(list.item(2)));
        for (int i : {0, 1}) {
            const int layoutItem = textContrast(grab, list.visualItemRect(list.item(i)));
            EXPECT_GT(layoutItem, 80) << list.item(i)->text().toStdString();
            EXPECT_LT(layoutItem, command) << list.item(i)->text().toStdString() << " is subdued";
        }
    }
    applyColorScheme(Scheme::Unknown);
}

} // namespace CustomDelegateTest_detail
