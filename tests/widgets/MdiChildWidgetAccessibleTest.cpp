// The placeholder of the GPU window in the accessibility tree: "Document panes", whose children
// are the documents the GPU window shows and whose description says how far its drawing is.
#include "rhi/NullScene.h"

#include "rhi/RhiAccessibility.h"
#include "rhi/RhiChildWindow.h"
#include "widgets/MdiChildWidget.h"
#include "widgets/MdiChildWidgetAccessible.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace MdiChildWidgetAccessibleTest_detail {

class Pane : public RhiChildWindow
{
public:
    explicit Pane(MultiRhiWindow* owner) : RhiChildWindow(owner, 2) { setGeometry(QRect(0, 0, 100, 50)); }
    QString accessibleName() const override { return QStringLiteral("Spectrogram"); }
};

TEST(DocumentPanesNode, ListsTheDocumentsShownAndSaysWhetherTheirDrawingIsCurrent)
{
    RhiAccessibility::installFactory();
    MdiChildWidgetAccessible::installFactory();
    NullScene scene(QSize(200, 100));
    NullScene::Document& doc = scene.addDocument();
    new Pane(doc.window.get());
    MdiChildWidget placeholder;
    placeholder.setWindow(scene.window.get());

    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&placeholder);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Document panes"));
    EXPECT_EQ(node->childCount(), 0) << "no frame has collected the documents yet";
    scene.window->scheduleFrame();
    EXPECT_EQ(node->text(QAccessible::Description), QStringLiteral("frames: 0; drawing: pending"));

    emit scene.window->beforeFrameBegin();
    scene.frame();
    emit scene.window->afterFrameEnd();
    EXPECT_EQ(node->text(QAccessible::Description), QStringLiteral("frames: 1; drawing: current"));
    ASSERT_EQ(node->childCount(), 1);
    QAccessibleInterface* document = node->child(0);
    EXPECT_EQ(document->object(), doc.window.get());
    EXPECT_EQ(document->parent(), node);
    EXPECT_EQ(node->indexOfChild(document), 0);
    ASSERT_EQ(document->childCount(), 1);
    EXPECT_EQ(document->child(0)->text(QAccessible::Name), QStringLiteral("Spectrogram"));
}

} // namespace MdiChildWidgetAccessibleTest_detail
