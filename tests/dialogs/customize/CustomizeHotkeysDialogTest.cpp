// The hotkey page and its tree: the groups shown and the hidden ids never shown, the Add Key and
// Clear Key rules, a key typed that another command holds (a shown or a hidden one) answered both
// ways (also on the real question box, by its keys), an edit of a read-only profile forking a
// numbered copy, OnOK making the current profile's keys the process-wide table, and the profile
// that was current chosen again bringing its keys back.
#include "Engine/settings/SchemaTables.h"
#include "dialogs/customize/CustomizeHotkeysCtrl.h"
#include "dialogs/customize/CustomizeHotkeysDialog.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/propertybrowser/QtBrowserItem.h"
#include "widgets/propertybrowser/QtVariantPropertyManager.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace CustomizeHotkeysDialogTest_detail {

/// The page with the reassignment question answered by the test.
class ScriptedHotkeysCtrl : public CustomizeHotkeysCtrl
{
public:
    using CustomizeHotkeysCtrl::CustomizeHotkeysCtrl;
    bool answer = true;
    QStringList questions;

protected:
    bool askReassign(const QString& message) override
    {
        questions << message;
        return answer;
    }
};

int slot(const char* xmlName)
{
    return HotkeyTable::slotOfXmlName(xmlName);
}

/// The program-wide hotkey table holding the read-only "Standard" (current) with keys on "New"
/// and "Open" and on the hidden "Save All"; restored afterwards, as is the process-wide table.
struct HotkeysFixture
{
    HotkeySchemaManager saved = hotkeySchemaTable;
    HotkeyTable::HotkeyTableInstance savedLive = HotkeyTable::getInstance();
    SettingsSchemaManager savedProfiles = settingsSchemaTable;
    HotkeysFixture()
    {
        HotkeySchema standard;
        standard.table.setKeySequence(slot("New"), 0, QKeySequence(QStringLiteral("Ctrl+N")));
        standard.table.setKeySequence(slot("Open"), 0, QKeySequence(QStringLiteral("Ctrl+O")));
        standard.table.setKeySequence(slot("Open"), 1, QKeySequence(QStringLiteral("Ctrl+Shift+O")));
        standard.table.setKeySequence(slot("Save All"), 0, QKeySequence(QStringLiteral("Ctrl+Alt+S")));
        standard.readOnly = true;
        standard.isDefault = true;
        hotkeySchemaTable.schemas.clear();
        hotkeySchemaTable.schemas["Standard"] = standard;
        hotkeySchemaTable.currentName.clear();
        hotkeySchemaTable.currentSchema = nullptr;
        hotkeySchemaTable.setCurrentSchema("Standard");
        settingsSchemaTable.schemas.clear();
    }
    ~HotkeysFixture()
    {
        hotkeySchemaTable = saved;
        HotkeyTable::getInstance() = savedLive;
        settingsSchemaTable = savedProfiles;
    }
};

QKeySequence rowKey(QtProperty* row)
{
    return static_cast<QtVariantProperty*>(row)->value().value<QKeySequence>();
}

void type(QtProperty* row, const char* key)
{
    static_cast<QtVariantProperty*>(row)->setValue(QVariant::fromValue(QKeySequence(QString::fromLatin1(key))));
}

void makeCurrent(CustomizeHotkeysCtrl& control, QtProperty* row)
{
    control.setCurrentItem(control.items(row).front());
}

TEST(CustomizeHotkeysCtrl, ShowsTheGroupsAndNeverTheHiddenIds)
{
    HotkeysFixture fixture;
    CustomizeHotkeysCtrl control;
    control.setHotkeyTable(*hotkeySchemaTable.currentSchema);
    QStringList groups;
    for (QtProperty* group : control.properties())
        groups << group->propertyName();
    QStringList expected;
    for (int id : {0, 14, 40, 63, 96, 117, 137, 143, 163, 171})
        expected << HotkeyTable::hotkeyText(id);
    EXPECT_EQ(groups, expected);
    for (int id = 0; id < HotkeyTable::firstProfileSlot; ++id) {
        if (HotkeyTable::isHeading(id))
            continue;
        const bool hidden = HotkeyTable::isHiddenInEditor(id) || (id > 66 && id < 96) || (id > 122 && id < 137);
        EXPECT_EQ(control.keyRow(id, 0) == nullptr, hidden) << id;
    }
    // One row without keys, one for a primary alone, two with an alternate.
    EXPECT_NE(control.keyRow(slot("New"), 0), nullptr);
    EXPECT_EQ(control.keyRow(slot("New"), 1), nullptr);
    EXPECT_NE(control.keyRow(slot("Open"), 1), nullptr);
    EXPECT_EQ(control.propertyId(control.keyRow(slot("Open"), 1)), 4 + 65536 * (2 * slot("Open") + 1));
}

TEST(CustomizeHotkeysCtrl, AddKeyAndClearKeyKeepAtMostOneEmptyRow)
{
    HotkeysFixture fixture;
    CustomizeHotkeysCtrl control;
    control.setHotkeyTable(*hotkeySchemaTable.currentSchema);
    const int newSlot = slot("New");

    makeCurrent(control, control.keyRow(newSlot, 0));
    control.addKey();
    QtProperty* added = control.keyRow(newSlot, 1);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(rowKey(added).isEmpty());
    EXPECT_EQ(control.currentItem()->property(), added);
    // Directly below the command's row.
    const QList<QtProperty*> rows = control.parentProperty(added)->subProperties();
    EXPECT_EQ(rows.indexOf(added), rows.indexOf(control.keyRow(newSlot, 0)) + 1);
    // A second Add Key while a row is empty does nothing.
    control.addKey();
    EXPECT_EQ(control.parentProperty(added)->subProperties().size(), rows.size());

    // Clear Key on the primary with the alternate empty: the alternate row goes.
    makeCurrent(control, control.keyRow(newSlot, 0));
    control.clearKey();
    EXPECT_TRUE(rowKey(control.keyRow(newSlot, 0)).isEmpty());
    EXPECT_EQ(control.keyRow(newSlot, 1), nullptr);

    // Clear Key on the primary while the alternate is set: both rows stay.
    const int openSlot = slot("Open");
    makeCurrent(control, control.keyRow(openSlot, 0));
    control.clearKey();
    EXPECT_NE(control.keyRow(openSlot, 1), nullptr);
    EXPECT_EQ(rowKey(control.keyRow(openSlot, 1)), QKeySequence(QStringLiteral("Ctrl+Shift+O")));
}

TEST(CustomizeHotkeysCtrl, ATakenKeyIsMovedOrDroppedAsTheUserAnswers)
{
    HotkeysFixture fixture;
    struct Case
    {
        const char* what;
        const char* key;
        bool answer;
        const char* holder; // the slot that had the key
        bool newKeepsIt;
    };
    const Case cases[] = {
        {"shown command, yes", "Ctrl+O", true, "Open", true},
        {"shown command, no", "Ctrl+O", false, "Open", false},
        {"hidden command, yes", "Ctrl+Alt+S", true, "Save All", true},
        {"hidden command, no", "Ctrl+Alt+S", false, "Save All", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedHotkeysCtrl control;
        control.answer = c.answer;
        control.setHotkeyTable(*hotkeySchemaTable.currentSchema);
        type(control.keyRow(slot("New"), 0), c.key);
        ASSERT_EQ(control.questions.size(), 1);
        EXPECT_TRUE(control.questions.front().contains(HotkeyTable::hotkeyText(slot(c.holder)))) << control.questions.front().toStdString();
        HotkeySchema out;
        control.getHotkeyTable(out);
        const QKeySequence key(QString::fromLatin1(c.key));
        EXPECT_EQ(out.table.keySequence(slot("New"), 0) == key, c.newKeepsIt);
        EXPECT_EQ(out.table.keySequence(slot(c.holder), 0) == key, !c.newKeepsIt);
    }

    // A free key asks nothing.
    ScriptedHotkeysCtrl control;
    control.setHotkeyTable(*hotkeySchemaTable.currentSchema);
    type(control.keyRow(slot("New"), 0), "Ctrl+Alt+Q");
    EXPECT_TRUE(control.questions.isEmpty());
}

TEST(CustomizeHotkeysDialog, EditingAReadOnlyProfileForksItAndOnOkPublishes)
{
    HotkeysFixture fixture;
    CustomizeHotkeysDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    type(page.m_propertyControl->keyRow(slot("New"), 0), "Ctrl+Alt+Q");
    EXPECT_EQ(page.table.currentName, "Standard1");
    EXPECT_EQ(page.schemeListCombo->currentText(), QStringLiteral("Standard1"));
    EXPECT_EQ(page.table.schemas.at("Standard").table.keySequence(slot("New"), 0), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_TRUE(page.isModified());
    page.OnOK();
    EXPECT_FALSE(page.isModified());
    EXPECT_EQ(hotkeySchemaTable.currentName, "Standard1");
    EXPECT_EQ(HotkeyTable::getInstance().keySequence(slot("New"), 0), QKeySequence(QStringLiteral("Ctrl+Alt+Q")));
    // The hidden entry kept its key.
    EXPECT_EQ(HotkeyTable::getInstance().keySequence(slot("Save All"), 0), QKeySequence(QStringLiteral("Ctrl+Alt+S")));
}

/// Answers the next question box by a key press once it is up.
void answerQuestionWith(Qt::Key key)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        poll->deleteLater();
        poll->stop();
        QTest::keyClick(box, key);
    });
    poll->start(20);
}

TEST(CustomizeHotkeysCtrl, TheQuestionBoxIsAnsweredByItsKeys)
{
    HotkeysFixture fixture;
    struct Case
    {
        Qt::Key key;
        bool newKeepsIt;
    };
    for (const Case c : {Case{Qt::Key_Y, true}, Case{Qt::Key_Escape, false}, Case{Qt::Key_N, false}}) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        CustomizeHotkeysCtrl control;
        control.setHotkeyTable(*hotkeySchemaTable.currentSchema);
        answerQuestionWith(c.key);
        type(control.keyRow(slot("New"), 0), "Ctrl+O");
        HotkeySchema out;
        control.getHotkeyTable(out);
        const QKeySequence key(QStringLiteral("Ctrl+O"));
        EXPECT_EQ(out.table.keySequence(slot("New"), 0) == key, c.newKeepsIt);
        EXPECT_EQ(out.table.keySequence(slot("Open"), 0) == key, !c.newKeepsIt);
    }
}

TEST(CustomizeHotkeysDialog, ChoosingTheProfileThatWasCurrentBringsItsKeysBack)
{
    HotkeysFixture fixture;
    HotkeyTable::getInstance() = hotkeySchemaTable.currentSchema->table;
    CustomizeHotkeysDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    type(page.m_propertyControl->keyRow(slot("New"), 0), "Ctrl+Alt+Q");
    const QKeySequence edited(QStringLiteral("Ctrl+Alt+Q")), before(QStringLiteral("Ctrl+N"));
    // Applied after the page's delay, not at once.
    EXPECT_EQ(HotkeyTable::getInstance().keySequence(slot("New"), 0), before);
    ASSERT_TRUE(QTest::qWaitFor([&] { return HotkeyTable::getInstance().keySequence(slot("New"), 0) == edited; }, 5000));

    // The sheet has no Cancel: choosing "Standard" again is the way back.
    const int row = page.schemeListCombo->findText(QStringLiteral("Standard"));
    ASSERT_GE(row, 0);
    page.schemeListCombo->setCurrentIndex(row);
    ASSERT_TRUE(QTest::qWaitFor([] { return hotkeySchemaTable.currentName == "Standard"; }, 5000));
    EXPECT_EQ(HotkeyTable::getInstance().keySequence(slot("New"), 0), before);
    EXPECT_EQ(rowKey(page.m_propertyControl->keyRow(slot("New"), 0)), before);
    EXPECT_EQ(hotkeySchemaTable.schemas.at("Standard1").table.keySequence(slot("New"), 0), edited);
}

} // namespace CustomizeHotkeysDialogTest_detail
