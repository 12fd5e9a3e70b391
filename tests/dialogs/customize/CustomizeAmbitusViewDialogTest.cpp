// The voice-range page and its tree: the rows per range type and colour type, a renamed range
// collected with its group caption, the range buttons' enabled rules, adding to a read-only
// profile (a numbered copy with the new "Name" row current), removing and moving with the
// selection that follows, OnOK making the edited profile the one the views draw, the page's
// apply delay doing the same after an edit, and the profile that was current chosen again
// bringing its ranges back.
#include "Engine/settings/SchemaTables.h"
#include "core/StringTable.h"
#include "dialogs/customize/CustomizeAmbitusDataCtrl.h"
#include "dialogs/customize/CustomizeAmbitusViewDialog.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/propertybrowser/QtBrowserItem.h"
#include "widgets/propertybrowser/QtVariantPropertyManager.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace CustomizeAmbitusViewDialogTest_detail {

Options::AmbitusData profileWith(int mode, std::vector<int> colorTypes)
{
    Options::AmbitusData data;
    data.ranges.clear();
    data.displayMode = mode;
    int i = 0;
    for (int type : colorTypes) {
        Options::AmbitusData::Range range("R" + std::to_string(i), 0x0000FF, i, 100.0 + i, 110.0 + i, 200.0 + i, 220.0 + i);
        range.displayName = range.name;
        range.color = type;
        range.octave = i == 0 ? -1 : 1;
        data.ranges.push_back(range);
        ++i;
    }
    return data;
}

QStringList rowNames(QtProperty* group)
{
    QStringList names;
    for (QtProperty* row : group->subProperties())
        names << row->propertyName();
    return names;
}

TEST(CustomizeAmbitusDataCtrl, RowsFollowTheRangeTypeAndColourType)
{
    CustomizeAmbitusDataCtrl control;
    control.setAmbitusData(profileWith(0, {0, 2, 3, 7}), "Choir");
    QtProperty* root = control.properties().front();
    EXPECT_EQ(root->propertyName(), QStringLiteral("Choir"));
    EXPECT_EQ(root->subProperties().size(), 6 + 4);
    ASSERT_EQ(control.m_rangeGroups.size(), 4u);
    const QStringList bounds = {"Outer End", "Inner End", "Inner Start", "Outer Start"};
    EXPECT_EQ(rowNames(control.m_rangeGroups[0]), (QStringList{"Name", "Track", "Color Type"} + bounds));
    EXPECT_EQ(rowNames(control.m_rangeGroups[1]), (QStringList{"Name", "Track", "Color Type", "Color"} + bounds));
    EXPECT_EQ(rowNames(control.m_rangeGroups[2]),
              (QStringList{"Name", "Track", "Color Type", "Start Color", "End Color"} + bounds));
    // An unknown colour type shows and collects as "Overtone".
    EXPECT_EQ(control.m_ambitusData.ranges[3].color, 0);
    EXPECT_EQ(control.propertyId(control.m_rangeGroups[2]), 2);
    EXPECT_EQ(control.propertyId(root->subProperties()[2]), CustomizeAmbitusDataCtrl::rangeTypeId);
    EXPECT_EQ(CustomizeAmbitusDataCtrl::rangeTypeId, -65528);

    control.setAmbitusData(profileWith(1, {3}), "Choir");
    EXPECT_EQ(control.properties().front()->subProperties().size(), 9 + 1);
    EXPECT_EQ(rowNames(control.m_rangeGroups[0]), (QStringList{"Name", "Track", "Start Color", "End Color", "Frequency (Hz)"}));

    control.setAmbitusData(profileWith(2, {2, 2}), "Choir");
    // Octave -1: the period row is labelled as a frequency (string-table texts).
    EXPECT_EQ(rowNames(control.m_rangeGroups[0]).at(3), StringTable::text(StringTable::STR_SET_FREQUENCY_HZ));
    EXPECT_EQ(rowNames(control.m_rangeGroups[1]).at(3), StringTable::text(StringTable::STR_SET_PERIOD_PLUS_OCTAVE));
    EXPECT_EQ(rowNames(control.m_rangeGroups[1]).size(), 5);

    // Two rebuilds from one profile number the rows alike.
    const int before = control.propertyIndex(control.m_rangeNameRows[1]);
    control.setAmbitusData(profileWith(2, {2, 2}), "Choir");
    EXPECT_EQ(control.propertyIndex(control.m_rangeNameRows[1]), before);
}

TEST(CustomizeAmbitusDataCtrl, ARenamedRangeIsCollectedWithItsCaption)
{
    CustomizeAmbitusDataCtrl control;
    control.setAmbitusData(profileWith(0, {2, 2}), "Choir");
    static_cast<QtVariantProperty*>(control.m_rangeNameRows[1])->setValue(QStringLiteral("Alto"));
    Options::AmbitusData out;
    control.getAmbitusData(out);
    EXPECT_EQ(out.ranges[1].name, "Alto");
    EXPECT_EQ(control.m_rangeGroups[1]->propertyName(), QStringLiteral("Alto"));
}

/// The program-wide voice-range table holding the read-only "SATB" (current) in category
/// "Choir"; the table and the profile the views draw are restored afterwards.
struct RangesFixture
{
    AmbitusDataSchemaManager saved = ambitusDataSchemaTable;
    Options::AmbitusData savedCurrent = currentAmbitusData;
    RangesFixture()
    {
        Options::AmbitusData satb = profileWith(0, {2, 2, 2});
        satb.category = satb.categorySource = "Choir";
        satb.readOnly = true;
        satb.isDefault = true;
        ambitusDataSchemaTable.schemas.clear();
        ambitusDataSchemaTable.schemas["SATB"] = satb;
        ambitusDataSchemaTable.currentName.clear();
        ambitusDataSchemaTable.currentSchema = nullptr;
        ambitusDataSchemaTable.setCurrentSchema("SATB");
    }
    ~RangesFixture()
    {
        ambitusDataSchemaTable = saved;
        currentAmbitusData = savedCurrent;
    }
};

void selectGroup(CustomizeAmbitusViewDialog& page, int i)
{
    page.m_propertyControl->setCurrentItem(page.m_propertyControl->items(page.m_propertyControl->m_rangeGroups[size_t(i)]).front());
}

TEST(CustomizeAmbitusViewDialog, RangeButtonsAddRemoveAndMove)
{
    RangesFixture fixture;
    CustomizeAmbitusViewDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    EXPECT_FALSE(page.removeButton->isEnabled());
    EXPECT_FALSE(page.isModified());

    struct Case
    {
        int group;
        bool remove, up, down;
    };
    const Case cases[] = {{0, true, false, true}, {1, true, true, true}, {2, true, true, false}};
    for (const Case& c : cases) {
        selectGroup(page, c.group);
        EXPECT_EQ(page.removeButton->isEnabled(), c.remove) << c.group;
        EXPECT_EQ(page.moveUpButton->isEnabled(), c.up) << c.group;
        EXPECT_EQ(page.moveDownButton->isEnabled(), c.down) << c.group;
    }

    // Adding to the read-only profile forks it; the new range's "Name" row is current.
    page.addButton->click();
    EXPECT_EQ(page.table.currentName, "SATB1");
    EXPECT_EQ(page.table.schemas.at("SATB").ranges.size(), 3u);
    EXPECT_EQ(page.table.currentSchema->ranges.size(), 4u);
    ASSERT_NE(page.m_propertyControl->currentItem(), nullptr);
    EXPECT_EQ(page.m_propertyControl->currentItem()->property(), page.m_propertyControl->m_rangeNameRows.back());
    EXPECT_TRUE(page.isModified());

    // Moving range 0 down keeps it selected at 1.
    selectGroup(page, 0);
    page.moveDownButton->click();
    EXPECT_EQ(page.table.currentSchema->ranges[1].name, "R0");
    EXPECT_EQ(page.m_propertyControl->currentItem()->property(), page.m_propertyControl->m_rangeGroups[1]);

    // Removing the last range selects the new last one.
    selectGroup(page, 3);
    page.removeButton->click();
    EXPECT_EQ(page.table.currentSchema->ranges.size(), 3u);
    EXPECT_EQ(page.m_propertyControl->currentItem()->property(), page.m_propertyControl->m_rangeGroups[2]);

    page.OnOK();
    EXPECT_EQ(ambitusDataSchemaTable.currentName, "SATB1");
    EXPECT_EQ(currentAmbitusData.ranges.size(), 3u);
    EXPECT_EQ(currentAmbitusData.ranges[1].name, "R0");
}

TEST(CustomizeAmbitusViewDialog, ACategoryRowHidesTheTreeAndItsShowInListBox)
{
    RangesFixture fixture;
    CustomizeAmbitusViewDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    page.show();
    int header = -1;
    for (int row = 0; row < page.schemeListCombo->count(); ++row)
        if (page.schemeListCombo->itemData(row, CustomizeAmbitusViewDialog::headerRole).toBool())
            header = row;
    ASSERT_GE(header, 0);
    page.schemeListCombo->setCurrentIndex(header);
    EXPECT_FALSE(page.m_propertyControl->isVisible());
    EXPECT_TRUE(page.m_hideCategoryLabel->isVisible());
    EXPECT_FALSE(page.addButton->isEnabled());
    EXPECT_TRUE(page.isVisibleCheckBox->isChecked());
    page.isVisibleCheckBox->click();
    EXPECT_EQ(page.table.hiddenNames.count(page.rowNames[size_t(header)]), 1u);
    EXPECT_TRUE(page.isModified());
}

int rowOf(const CustomizeAmbitusViewDialog& page, const std::string& name)
{
    for (size_t row = 0; row < page.rowNames.size(); ++row)
        if (page.rowNames[row] == name && !page.schemeListCombo->itemData(int(row), CustomizeAmbitusViewDialog::headerRole).toBool())
            return int(row);
    return -1;
}

std::vector<std::string> drawnNames()
{
    std::vector<std::string> names;
    for (const Options::AmbitusData::Range& range : currentAmbitusData.ranges)
        names.push_back(range.name);
    return names;
}

TEST(CustomizeAmbitusViewDialog, EditsReachTheDrawnProfileAfterTheDelayAndTheOldProfileComesBack)
{
    RangesFixture fixture;
    currentAmbitusData = *ambitusDataSchemaTable.currentSchema;
    CustomizeAmbitusViewDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    const std::vector<std::string> satb{"R0", "R1", "R2"};

    static_cast<QtVariantProperty*>(page.m_propertyControl->m_rangeNameRows[0])->setValue(QStringLiteral("Bass"));
    // Not at once: a burst of edits is applied once, after the page's delay.
    EXPECT_EQ(drawnNames(), satb);
    ASSERT_TRUE(QTest::qWaitFor([] { return drawnNames() == std::vector<std::string>{"Bass", "R1", "R2"}; }, 5000));
    EXPECT_EQ(ambitusDataSchemaTable.currentName, "SATB1");

    // Move Up on the last range: it becomes the middle one and stays selected; the first cannot move up.
    selectGroup(page, 2);
    page.moveUpButton->click();
    EXPECT_EQ(page.m_propertyControl->currentItem()->property(), page.m_propertyControl->m_rangeGroups[1]);
    ASSERT_TRUE(QTest::qWaitFor([] { return drawnNames() == std::vector<std::string>{"Bass", "R2", "R1"}; }, 5000));
    selectGroup(page, 0);
    EXPECT_FALSE(page.moveUpButton->isEnabled());

    // The sheet has no Cancel: choosing the profile that was current is the way back.
    const int satbRow = rowOf(page, "SATB");
    ASSERT_GE(satbRow, 0);
    page.schemeListCombo->setCurrentIndex(satbRow);
    ASSERT_TRUE(QTest::qWaitFor([] { return ambitusDataSchemaTable.currentName == "SATB"; }, 5000));
    EXPECT_EQ(drawnNames(), satb);
    // The copy with the edits is kept.
    EXPECT_EQ(ambitusDataSchemaTable.schemas.at("SATB1").ranges[1].name, "R2");
}

} // namespace CustomizeAmbitusViewDialogTest_detail
