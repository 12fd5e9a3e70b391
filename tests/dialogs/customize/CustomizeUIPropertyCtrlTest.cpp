// The property grid of the customisation editors: creation indexes and ids, the client hook that
// is silent while the program fills the tree, value bindings (colour layout, UTF-8 texts), saving
// and restoring the expanded branches, an edit made with the mouse reaching the client, the
// rows walked and edited by keyboard, fonts edited through their family, size and weight, colours
// with an alpha channel, and the colour editor following the chosen colour.
#include "common/TestMain.h"
#include "dialogs/customize/CustomizeUIPropertyCtrl.h"
#include "widgets/propertybrowser/QtBrowserItem.h"
#include "widgets/propertybrowser/QtVariantPropertyManager.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QHeaderView>
#include <QStyle>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace CustomizeUIPropertyCtrlTest_detail {

struct RecordingClient : CustomizeUIPropertyCtrl::Client
{
    void onPropertyChanged(QtProperty* property, const QVariant& value) override
    {
        changes.push_back({property, value});
    }
    void onSelectionChanged(QtProperty* property) override { selections.push_back(property); }
    std::vector<std::pair<QtProperty*, QVariant>> changes;
    std::vector<QtProperty*> selections;
};

QtVariantProperty* variant(QtProperty* property)
{
    return static_cast<QtVariantProperty*>(property);
}

// A tree of `groups` groups with `leaves` number properties each.
std::vector<QtProperty*> buildTree(CustomizeUIPropertyCtrl& grid, int groups, int leaves)
{
    std::vector<QtProperty*> all;
    for (int g = 0; g < groups; ++g) {
        QtProperty* group = grid.addGroupProperty(nullptr, QStringLiteral("Group %1").arg(g));
        all.push_back(group);
        for (int l = 0; l < leaves; ++l)
            all.push_back(grid.addProperty(group, QStringLiteral("Value %1").arg(l), l));
    }
    return all;
}

TEST(CustomizeUIPropertyCtrl, PropertiesAreNumberedInCreationOrderAndKeepTheirIds)
{
    CustomizeUIPropertyCtrl grid;
    QtProperty* group = grid.addGroupProperty(nullptr, QStringLiteral("General"));
    QtProperty* text = grid.addProperty(group, QStringLiteral("Name"), QStringLiteral("x"));
    QtProperty* choice = grid.addEnumProperty(group, QStringLiteral("Mode"), {"A", "B", "C"}, 2);
    QtProperty* own = grid.manager->addProperty(QMetaType::Int, QStringLiteral("made directly"));

    EXPECT_EQ(grid.propertyIndex(group), 0);
    EXPECT_EQ(grid.propertyIndex(text), 1);
    EXPECT_EQ(grid.propertyIndex(choice), 2);
    EXPECT_EQ(grid.propertyIndex(own), -1) << "never registered";
    grid.registerProperty(own);
    EXPECT_EQ(grid.propertyIndex(own), 3);

    EXPECT_EQ(grid.parentProperty(text), group);
    EXPECT_EQ(grid.parentProperty(group), nullptr) << "top level";
    EXPECT_EQ(variant(choice)->value().toInt(), 2);
    EXPECT_EQ(grid.manager->valueText(choice), QStringLiteral("C"));
    EXPECT_EQ(variant(text)->propertyType(), QMetaType::QString);

    EXPECT_EQ(grid.propertyId(text), 0);
    EXPECT_FALSE(grid.hasPropertyId(text));
    grid.setPropertyId(text, 22);
    EXPECT_EQ(grid.propertyId(text), 22);
    EXPECT_TRUE(grid.hasPropertyId(text));
    grid.clearPropertyIds();
    EXPECT_FALSE(grid.hasPropertyId(text));

    // A rebuild made the same way numbers the same way.
    grid.clear();
    grid.manager->clear();
    grid.clearPropertyIndexes();
    EXPECT_TRUE(grid.topLevelItems().isEmpty());
    const std::vector<QtProperty*> again = buildTree(grid, 1, 2);
    EXPECT_EQ(grid.propertyIndex(again[0]), 0);
    EXPECT_EQ(grid.propertyIndex(again[2]), 2);
    EXPECT_EQ(grid.treeWidget()->topLevelItemCount(), 1);
    EXPECT_EQ(grid.treeWidget()->topLevelItem(0)->childCount(), 2);
}

TEST(CustomizeUIPropertyCtrl, TheClientHearsEditsAndSelectionsOnlyWhileNotSuppressed)
{
    CustomizeUIPropertyCtrl grid;
    RecordingClient client;
    QtProperty* number = grid.addProperty(nullptr, QStringLiteral("Number"), 1);
    EXPECT_TRUE(client.changes.empty());

    grid.client = &client;
    grid.suppressNotifications = true;
    variant(number)->setValue(5);
    EXPECT_TRUE(client.changes.empty()) << "a fill is not an edit";
    grid.suppressNotifications = false;
    variant(number)->setValue(7);
    ASSERT_EQ(client.changes.size(), 1u);
    EXPECT_EQ(client.changes[0].first, number);
    EXPECT_EQ(client.changes[0].second.toInt(), 7);
    variant(number)->setValue(7);
    EXPECT_EQ(client.changes.size(), 1u) << "an unchanged value is no edit";

    grid.setCurrentItem(grid.items(number).first());
    grid.setCurrentItem(nullptr);
    ASSERT_EQ(client.selections.size(), 2u);
    EXPECT_EQ(client.selections[0], number);
    EXPECT_EQ(client.selections[1], nullptr);

    grid.client = nullptr;
    variant(number)->setValue(9); // goes nowhere, and does not crash
    EXPECT_EQ(client.changes.size(), 1u);
}

TEST(CustomizeUIPropertyCtrl, BindingsCopyFieldsIntoPropertiesAndBack)
{
    CustomizeUIPropertyCtrl grid;
    RecordingClient client;
    struct Record
    {
        std::string name = "Stimmb\xc3\xa4nder \xe5\xa3\xb0";
        int color = 0x7f563412; // top byte set: not part of the colour
        int count = 3;
        bool on = true;
        double gain = -2.5;
        QKeySequence key = QKeySequence(QStringLiteral("Ctrl+K"));
    } record;
    auto* name = variant(grid.addProperty(nullptr, QStringLiteral("Name"), QString()));
    auto* color = variant(grid.addProperty(nullptr, QStringLiteral("Colour"), QColor()));
    auto* count = variant(grid.addProperty(nullptr, QStringLiteral("Count"), 0));
    auto* on = variant(grid.addProperty(nullptr, QStringLiteral("On"), false));
    auto* gain = variant(grid.addProperty(nullptr, QStringLiteral("Gain"), 0.0));
    auto* key = variant(grid.addProperty(nullptr, QStringLiteral("Key"), QVariant::fromValue(QKeySequence())));
    grid.bindings = {new CustomizeUIPropertyCtrl::StringPropertyDataBinding(&record.name, name),
                     new CustomizeUIPropertyCtrl::ColorPropertyDataBinding(&record.color, color),
                     new CustomizeUIPropertyCtrl::IntPropertyDataBinding(&record.count, count),
                     new CustomizeUIPropertyCtrl::BoolPropertyDataBinding(&record.on, on),
                     new CustomizeUIPropertyCtrl::DoublePropertyDataBinding(&record.gain, gain),
                     new CustomizeUIPropertyCtrl::KeySequencePropertyDataBinding(&record.key, key)};
    grid.client = &client;

    grid.writeBindingsToProperties();
    EXPECT_TRUE(client.changes.empty()) << "showing a record is not an edit";
    EXPECT_EQ(name->value().toString(), QString::fromUtf8("Stimmb\xc3\xa4nder \xe5\xa3\xb0"));
    EXPECT_EQ(color->value().value<QColor>(), QColor(0x12, 0x34, 0x56, 255));
    EXPECT_EQ(count->value().toInt(), 3);
    EXPECT_TRUE(on->value().toBool());
    EXPECT_DOUBLE_EQ(gain->value().toDouble(), -2.5);
    EXPECT_EQ(key->value().value<QKeySequence>(), QKeySequence(QStringLiteral("Ctrl+K")));

    color->setValue(QColor(18, 52, 86));
    name->setValue(QString::fromUtf8("Kopfstimme \xc3\xa9t\xc3\xa9"));
    count->setValue(QStringLiteral("not a number"));
    key->setValue(QStringLiteral("Ctrl+Shift+L"));
    grid.readBindingsFromProperties();
    EXPECT_EQ(record.color, 18 + 52 * 256 + 86 * 65536);
    EXPECT_EQ(record.name, "Kopfstimme \xc3\xa9t\xc3\xa9");
    EXPECT_EQ(record.count, 0) << "a text that is no number reads as 0";
    EXPECT_EQ(record.key, QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    grid.deleteBindings();
    EXPECT_TRUE(grid.bindings.empty());
}

TEST(CustomizeUIPropertyCtrl, ExpansionIsSavedByCreationIndexAndRestoredIntoALargerTree)
{
    // An empty node: groups open, everything else closed, scrolled to the top.
    {
        CustomizeUIPropertyCtrl grid;
        const std::vector<QtProperty*> all = buildTree(grid, 2, 2);
        Options::ExpansionState::Node empty;
        grid.restoreExpansionState(&empty);
        for (QtProperty* p : all) {
            const bool group = grid.manager->propertyType(p) == QtVariantPropertyManager::groupTypeId();
            EXPECT_EQ(grid.isExpanded(grid.items(p).first()), group) << p->propertyName().toStdString();
        }
        EXPECT_EQ(grid.treeWidget()->verticalScrollBar()->value(), 0);
    }

    // Saved from 10 properties (groups closed but the second), restored into 12: the two new
    // properties (a group and a number) take the default.
    Options::ExpansionState::Node node;
    {
        CustomizeUIPropertyCtrl grid;
        const std::vector<QtProperty*> all = buildTree(grid, 2, 4); // indexes 0..9
        for (QtProperty* p : all)
            grid.setExpanded(grid.items(p).first(), false);
        grid.setExpanded(grid.items(all[5]).first(), true); // the second group
        grid.saveExpansionState(&node);
    }
    ASSERT_EQ(node.values.size(), 10u);
    EXPECT_EQ(node.getValue(0), 0);
    EXPECT_EQ(node.getValue(5), 1);

    CustomizeUIPropertyCtrl grid;
    std::vector<QtProperty*> all = buildTree(grid, 2, 4);
    QtProperty* newGroup = grid.addGroupProperty(nullptr, QStringLiteral("New")); // index 10
    all.push_back(newGroup);
    all.push_back(grid.addProperty(newGroup, QStringLiteral("Leaf"), 1)); // index 11
    grid.restoreExpansionState(&node);
    EXPECT_FALSE(grid.isExpanded(grid.items(all[0]).first()));
    EXPECT_TRUE(grid.isExpanded(grid.items(all[5]).first()));
    EXPECT_TRUE(grid.isExpanded(grid.items(all[10]).first())) << "a new group opens";
    EXPECT_FALSE(grid.isExpanded(grid.items(all[11]).first())) << "a new value stays closed";
}

TEST(CustomizeUIPropertyCtrl, ClickingASwitchReachesTheClient)
{
    CustomizeUIPropertyCtrl grid;
    RecordingClient client;
    grid.client = &client;
    QtProperty* group = grid.addGroupProperty(nullptr, QStringLiteral("Display"));
    QtProperty* toggle = grid.addProperty(group, QStringLiteral("Show Timeline on top"), false);
    grid.resize(400, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setExpanded(grid.items(group).first(), true);

    QTreeWidget* tree = grid.treeWidget();
    QTreeWidgetItem* row = grid.treeItem(grid.items(toggle).first());
    ASSERT_TRUE(row);
    // The check box sits at the left of the value cell.
    const QRect cell = tree->visualItemRect(row);
    const int valueLeft = tree->header()->sectionPosition(1);
    const QPoint box(valueLeft + tree->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 4, cell.center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box);
    ASSERT_EQ(client.changes.size(), 1u);
    EXPECT_EQ(client.changes[0].first, toggle);
    EXPECT_TRUE(client.changes[0].second.toBool());
    EXPECT_TRUE(variant(toggle)->value().toBool());
}

TEST(CustomizeUIPropertyCtrl, AFontIsEditedThroughItsFamilySizeAndWeight)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_GE(families.size(), 2);
    CustomizeUIPropertyCtrl grid;
    RecordingClient client;
    grid.client = &client;
    QFont start(families.first());
    start.setPointSize(11);
    QtProperty* font = grid.addProperty(nullptr, QStringLiteral("Label font"), start);
    ASSERT_EQ(variant(font)->propertyType(), QMetaType::QFont);
    const QList<QtProperty*> parts = font->subProperties();
    ASSERT_EQ(parts.size(), 3);
    QtVariantProperty* family = variant(parts[0]);
    QtVariantProperty* size = variant(parts[1]);
    QtVariantProperty* bold = variant(parts[2]);
    EXPECT_EQ(grid.manager->valueText(family), families.first());
    EXPECT_EQ(size->value().toInt(), 11);
    EXPECT_FALSE(bold->value().toBool());
    EXPECT_EQ(grid.manager->valueText(font), QStringLiteral("[%1, 11]").arg(families.first()));
    EXPECT_EQ(grid.treeWidget()->topLevelItem(0)->childCount(), 3) << "the parts are rows of the tree";

    // Each part edited changes the font, and the client hears the font's new value.
    struct Edit
    {
        QtVariantProperty* part;
        QVariant value;
    };
    const int lastFamily = int(families.size()) - 1;
    for (const Edit& edit : {Edit{size, 14}, Edit{bold, true}, Edit{family, lastFamily}}) {
        client.changes.clear();
        edit.part->setValue(edit.value);
        ASSERT_FALSE(client.changes.empty());
        EXPECT_EQ(client.changes.back().first, font);
    }
    const QFont edited = variant(font)->value().value<QFont>();
    EXPECT_EQ(edited.pointSize(), 14);
    EXPECT_TRUE(edited.bold());
    EXPECT_EQ(edited.family(), families.last());

    // The font set as a whole shows in its parts; a family this machine lacks is kept, not lost.
    QFont other(QStringLiteral("No Such Family Here"));
    other.setPointSize(30);
    other.setBold(false);
    variant(font)->setValue(other);
    EXPECT_EQ(grid.manager->valueText(family), QStringLiteral("No Such Family Here"));
    EXPECT_EQ(size->value().toInt(), 30);
    EXPECT_FALSE(bold->value().toBool());
    EXPECT_EQ(variant(font)->value().value<QFont>().family(), QStringLiteral("No Such Family Here"));

    // A font sized in pixels keeps its size when its parts are filled.
    QFont pixels(families.first());
    pixels.setPixelSize(20);
    variant(font)->setValue(pixels);
    EXPECT_EQ(variant(font)->value().value<QFont>().pixelSize(), 20);

    grid.clear();
    grid.manager->clear(); // parts and font go together
    EXPECT_TRUE(grid.manager->properties().isEmpty());
}

TEST(CustomizeUIPropertyCtrl, AColourWithAlphaChannelShowsAndKeepsItsAlpha)
{
    CustomizeUIPropertyCtrl grid;
    QtProperty* plain = grid.addProperty(nullptr, QStringLiteral("Line"), QColor(10, 20, 30, 128));
    QtProperty* translucent = grid.addProperty(nullptr, QStringLiteral("Fill"), QColor(10, 20, 30, 128));
    variant(translucent)->setAttribute(QStringLiteral("hasAlphaChannel"), true);
    EXPECT_EQ(grid.manager->valueText(plain), QStringLiteral("[10, 20, 30]"));
    EXPECT_EQ(grid.manager->valueText(translucent), QStringLiteral("[10, 20, 30] (128)"));
    variant(translucent)->setValue(QColor(1, 2, 3, 4));
    EXPECT_EQ(variant(translucent)->value().value<QColor>().alpha(), 4);
    EXPECT_EQ(grid.manager->valueText(translucent), QStringLiteral("[1, 2, 3] (4)"));
}

} // namespace CustomizeUIPropertyCtrlTest_detail

namespace CustomizeUIPropertyCtrlTest_detail {

// By keyboard only: Down makes the next row current and opens its value's editor (never an editor
// on the row's name, which would rename the row on screen); a key in the editor changes the value;
// Escape hands the keys back to the tree; Space on a switch row flips it.
TEST(CustomizeUIPropertyCtrl, MovingTheRowByKeyboardEditsTheValueNeverTheName)
{
    CustomizeUIPropertyCtrl grid;
    RecordingClient client;
    grid.client = &client;
    QtProperty* group = grid.addGroupProperty(nullptr, QStringLiteral("User Interface"));
    QtProperty* choice =
        grid.addEnumProperty(group, QStringLiteral("Appearance"), {"Follow System", "Light", "Dark"}, 2);
    QtProperty* toggle = grid.addProperty(group, QStringLiteral("Reopen last session"), false);
    grid.resize(400, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setExpanded(grid.items(group).first(), true);
    QTreeWidget* tree = grid.treeWidget();
    tree->setFocus();
    tree->setCurrentItem(grid.treeItem(grid.items(group).first()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->hasFocus(); }));

    QTest::keyClick(tree, Qt::Key_Down);
    QTreeWidgetItem* choiceRow = grid.treeItem(grid.items(choice).first());
    ASSERT_EQ(tree->currentItem(), choiceRow);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(qobject_cast<QComboBox*>(editor), nullptr) << editor->metaObject()->className();
    QTest::keyClick(editor, Qt::Key_X); // a letter typed into a name editor would replace the name
    EXPECT_EQ(choiceRow->text(0), QStringLiteral("Appearance"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(variant(choice)->value().toInt(), 1);
    ASSERT_FALSE(client.changes.empty());
    EXPECT_EQ(client.changes.back().first, choice);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->hasFocus(); }));
    EXPECT_EQ(variant(choice)->value().toInt(), 1) << "Escape closes the editor, the choice stays";
    QTest::keyClick(tree, Qt::Key_Down);
    ASSERT_EQ(tree->currentItem(), grid.treeItem(grid.items(toggle).first()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(variant(toggle)->value().toBool());
    EXPECT_EQ(client.changes.back().first, toggle);
}

} // namespace CustomizeUIPropertyCtrlTest_detail

namespace CustomizeUIPropertyCtrlTest_detail {

// Answers the next colour dialog that opens modally with `act`.
void answerColorDialog(std::function<void(QColorDialog*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// A colour chosen in the dialog shows on the open editor's button at once, and the editor's next
// dialog starts from that colour, not from the one the editor opened with.
TEST(CustomizeUIPropertyCtrl, TheColourEditorShowsAndStartsFromTheChosenColour)
{
    CustomizeUIPropertyCtrl grid;
    QtProperty* group = grid.addGroupProperty(nullptr, QStringLiteral("Analyzer View"));
    QtProperty* fill = grid.addProperty(group, QStringLiteral("Spectrum Fill"), QColor(140, 140, 188));
    grid.resize(400, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setExpanded(grid.items(group).first(), true);
    QTreeWidget* tree = grid.treeWidget();
    tree->setCurrentItem(grid.treeItem(grid.items(fill).first()), 1);
    QToolButton* button = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (button = tree->viewport()->findChild<QToolButton*>()) != nullptr; }));

    answerColorDialog([](QColorDialog* dialog) {
        dialog->setCurrentColor(QColor(0, 192, 0));
        dialog->accept();
    });
    button->click();
    EXPECT_EQ(variant(fill)->value().value<QColor>(), QColor(0, 192, 0));
    EXPECT_EQ(button->text(), grid.manager->valueText(fill));

    QColor offered;
    answerColorDialog([&offered](QColorDialog* dialog) {
        offered = dialog->currentColor();
        dialog->reject();
    });
    button->click();
    EXPECT_EQ(offered, QColor(0, 192, 0));
    EXPECT_EQ(variant(fill)->value().value<QColor>(), QColor(0, 192, 0)) << "a cancelled dialog changes nothing";
}

} // namespace CustomizeUIPropertyCtrlTest_detail
