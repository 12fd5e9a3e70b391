// The GPU window's documents and panes in the accessibility tree: a document's children are its
// named panes in pane-id order (fillers left out), each with its rectangle on the screen and its
// facts; panes made and deleted by a layout come and go from the tree, and a deleted pane's
// interface goes with it, so that a client asking for it later finds nothing.
#include "NullScene.h"

#include "rhi/PaneFacts.h"
#include "rhi/RhiAccessibility.h"
#include "rhi/RhiChildWindow.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <utility>

namespace RhiAccessibleTreeTest_detail {

class NamedPane : public RhiChildWindow
{
public:
    NamedPane(MultiRhiWindow* owner, int id, QString name, QRect geometry)
        : RhiChildWindow(owner, id), m_name(std::move(name))
    {
        setGeometry(geometry);
    }
    QString accessibleName() const override { return m_name; }
    void accessibleFacts(PaneFacts& facts) const override
    {
        facts.addTimeAxis(true, 1.0, 2.0, geometry().width(), std::nullopt, std::nullopt, std::nullopt);
    }

private:
    QString m_name;
};

QStringList childNames(QAccessibleInterface* node)
{
    QStringList names;
    for (int i = 0; i < node->childCount(); ++i)
        names << node->child(i)->text(QAccessible::Name);
    return names;
}

TEST(RhiAccessibleTree, ADocumentListsItsNamedPanesInIdOrder)
{
    RhiAccessibility::installFactory();
    NullScene scene(QSize(400, 300));
    NullScene::Document& doc = scene.addDocument();
    new NamedPane(doc.window.get(), 7, QStringLiteral("Time scale"), QRect(10, 200, 300, 20));
    new NamedPane(doc.window.get(), 2, QStringLiteral("Spectrogram"), QRect(10, 0, 300, 200));
    new NamedPane(doc.window.get(), 24, QString(), QRect(0, 200, 10, 20)); // a filler corner
    new NamedPane(doc.window.get(), 34, QStringLiteral("Time scale"), QRect(10, 280, 300, 20));

    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(doc.window.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), doc.session->getWindowText());
    EXPECT_TRUE(node->text(QAccessible::Description).startsWith(QStringLiteral("duration: ")))
        << node->text(QAccessible::Description).toStdString();
    EXPECT_TRUE(node->text(QAccessible::Description).contains(QStringLiteral("; analysis: ")));
    EXPECT_TRUE(node->text(QAccessible::Description).contains(QStringLiteral("; recording: no")))
        << "no take records into a document without an engine";
    EXPECT_EQ(childNames(node), (QStringList{QStringLiteral("Spectrogram"), QStringLiteral("Time scale"),
                                             QStringLiteral("Time scale")}));

    QAccessibleInterface* spectrogram = node->child(0);
    EXPECT_EQ(spectrogram->parent(), node);
    EXPECT_EQ(node->indexOfChild(spectrogram), 0);
    EXPECT_EQ(spectrogram->text(QAccessible::Description).section(QStringLiteral("; "), 0, 1),
              QStringLiteral("time axis: horizontal; time start: 1.000000 s"));
    // On the screen at the same offsets as in the window, in logical pixels.
    const QRect shown = spectrogram->rect();
    EXPECT_EQ(shown.size(), QSize(300, 200));
    EXPECT_EQ(node->child(1)->rect().topLeft() - shown.topLeft(), QPoint(0, 200));
}

TEST(RhiAccessibleTree, APaneDeletedLeavesTheTreeAndItsInterfaceGoes)
{
    RhiAccessibility::installFactory();
    NullScene scene(QSize(400, 300));
    NullScene::Document& doc = scene.addDocument();
    new NamedPane(doc.window.get(), 2, QStringLiteral("Spectrogram"), QRect(0, 0, 300, 200));
    auto* ruler = new NamedPane(doc.window.get(), 6, QStringLiteral("Time ruler"), QRect(0, 200, 300, 50));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(doc.window.get());
    ASSERT_EQ(node->childCount(), 2);
    const QAccessible::Id rulerId = QAccessible::uniqueId(node->child(1));

    delete ruler;
    auto* keyboard = new NamedPane(doc.window.get(), 4, QStringLiteral("Keyboard"), QRect(300, 0, 40, 200));

    EXPECT_EQ(QAccessible::accessibleInterface(rulerId), nullptr) << "a client asking for the gone pane finds nothing";
    EXPECT_EQ(childNames(node), (QStringList{QStringLiteral("Spectrogram"), QStringLiteral("Keyboard")}))
        << "the new pane in its place by id";
    EXPECT_EQ(node->indexOfChild(QAccessible::queryAccessibleInterface(keyboard)), 1);
}

} // namespace RhiAccessibleTreeTest_detail
