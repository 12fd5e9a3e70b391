// Element handles: lookups by name and index, get-or-create, null handles, copies.
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

TEST(XmlElement, ChildrenByNameAndIndex)
{
    XmlDocument doc("R");
    XmlElement root = doc.root();
    root.appendChild("A").getOrCreateAttribute("i").setValue("0");
    root.appendChild("B");
    root.appendChild("A").getOrCreateAttribute("i").setValue("1");

    EXPECT_EQ(root.findChild("A", 1).findAttribute("i").value(), "1");
    EXPECT_TRUE(root.findChild("A", 2).isNull());
    EXPECT_TRUE(root.findChild("A", -1).isNull());
    EXPECT_EQ(root.countChildren("A"), 2);

    // Asking for the fourth "A" appends the two missing ones.
    XmlElement fourth = root.getOrCreateChild("A", 3);
    EXPECT_EQ(root.countChildren("A"), 4);
    EXPECT_EQ(root.findChild("A", 3), fourth);
    EXPECT_EQ(root.getOrCreateChild("B"), root.findChild("B"));
    EXPECT_EQ(fourth.parent(), root);
}

TEST(XmlElement, AttributesKeepFirstSetOrder)
{
    XmlDocument doc("R");
    XmlElement root = doc.root();
    root.getOrCreateAttribute("x").setValue("1");
    root.getOrCreateAttribute("y").setValue("2");
    root.getOrCreateAttribute("x").setValue("3");
    EXPECT_EQ(doc.toString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R x=\"3\" y=\"2\"/>");
    EXPECT_TRUE(root.removeAttribute("x"));
    EXPECT_FALSE(root.removeAttribute("x"));
    EXPECT_EQ(root.attributeCount(), 1u);
}

TEST(XmlElement, NullHandlesReadAbsentAndIgnoreWrites)
{
    XmlElement none = XmlDocument("R").root().findChild("Missing");
    ASSERT_TRUE(none.isNull());
    EXPECT_TRUE(none.findAttribute("a").isNull());
    EXPECT_TRUE(none.findAttribute("a").isEmpty());
    EXPECT_EQ(none.name(), "");
    EXPECT_TRUE(none.getOrCreateAttribute("a").isNull());
    EXPECT_TRUE(none.appendChild("C").isNull());
    EXPECT_TRUE(none.getOrCreateChild("C").isNull());
    none.getOrCreateAttribute("a").setValue("v"); // no crash, no effect
    none.appendText("t");
    EXPECT_EQ(none.childCount(), 0u);
    EXPECT_TRUE(none.childAt(0).isNull());
}

TEST(XmlElement, DocumentCopiesAreDeepAndAppendCopyImports)
{
    XmlDocument original("R");
    original.root().appendChild("A").appendChild("B").getOrCreateAttribute("v").setValue("1");
    XmlDocument copy = original;
    copy.root().findChild("A").findChild("B").getOrCreateAttribute("v").setValue("2");
    EXPECT_EQ(original.root().findChild("A").findChild("B").findAttribute("v").value(), "1");

    XmlDocument other("S");
    XmlElement imported = other.root().appendCopy(original.root().findChild("A"));
    EXPECT_EQ(imported.parent(), other.root());
    EXPECT_EQ(other.root().findChild("A").findChild("B").findAttribute("v").value(), "1");
    EXPECT_TRUE(other.root().removeChild(imported));
    EXPECT_EQ(other.root().childCount(), 0u);
}

TEST(XmlElement, CommentsNeverBreakTheDocument)
{
    XmlDocument doc("R");
    doc.root().appendComment("a--b-");
    const XmlDocument back = XmlDocument::parse(doc.toString());
    EXPECT_TRUE(back.root().childAt(0).isComment());
}
