#pragma once
// QtBrowserItem: one place where a browser shows a property (a property shown under two parents
// has two items). Owned by its browser; valid while the property is shown there.
//
// Threads: GUI thread only.
#include <QList>

class QtProperty;
class QtTreePropertyBrowser;

class QtBrowserItem
{
public:
    QtProperty* property() const { return m_property; }
    QtBrowserItem* parent() const { return m_parent; }
    QList<QtBrowserItem*> children() const { return m_children; }
    QtTreePropertyBrowser* browser() const { return m_browser; }

private:
    friend class QtTreePropertyBrowser;
    QtBrowserItem(QtTreePropertyBrowser* browser, QtProperty* property, QtBrowserItem* parent)
        : m_property(property)
        , m_parent(parent)
        , m_browser(browser)
    {
    }
    QtProperty* m_property;
    QtBrowserItem* m_parent;
    QtTreePropertyBrowser* m_browser;
    QList<QtBrowserItem*> m_children;
};
