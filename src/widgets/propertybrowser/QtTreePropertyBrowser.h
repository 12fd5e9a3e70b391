#pragma once
// QtTreePropertyBrowser: shows properties as a two-column tree (name, value). Each property added
// at the top level appears with its sub-properties; changes made through the manager (values,
// names, sub-properties, deletion) show at once. A value is edited in place with the editor the
// factory makes; switches with their check box.
//
// Threads: GUI thread only.
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class QtBrowserItem;
class QtProperty;
class QtVariantEditorFactory;
class QtVariantPropertyManager;

class QtTreePropertyBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit QtTreePropertyBrowser(QWidget* parent = nullptr);
    ~QtTreePropertyBrowser() override;

    /// Shows the manager's properties with the factory's editors (one manager per browser).
    void setFactoryForManager(QtVariantPropertyManager* manager, QtVariantEditorFactory* factory);

    /// Shows the property (and its sub-properties) at the top level; its item.
    QtBrowserItem* addProperty(QtProperty* property);
    void removeProperty(QtProperty* property);
    /// Removes every top-level property (the properties themselves stay).
    void clear();
    QList<QtProperty*> properties() const;
    QList<QtBrowserItem*> topLevelItems() const;
    /// Every item that shows the property.
    QList<QtBrowserItem*> items(QtProperty* property) const;

    bool isExpanded(QtBrowserItem* item) const;
    void setExpanded(QtBrowserItem* item, bool expanded);
    QtBrowserItem* currentItem() const;
    /// Makes the item current (null: none); emits currentItemChanged when that changes.
    void setCurrentItem(QtBrowserItem* item);

    /// Properties without value (groups) get a shaded row.
    void setPropertiesWithoutValueMarked(bool mark);
    void setRootIsDecorated(bool show);

    /// The tree view (scroll bars, viewport for input).
    QTreeWidget* treeWidget() const { return m_tree; }
    /// The tree row of a browser item (for tests and scrolling); null for a stale item.
    QTreeWidgetItem* treeItem(QtBrowserItem* item) const { return m_treeItems.value(item); }

signals:
    void currentItemChanged(QtBrowserItem* current);

private:
    QtBrowserItem* createItem(QtProperty* property, QtBrowserItem* parent);
    void deleteItem(QtBrowserItem* item);
    void refresh(QtBrowserItem* item);
    void onPropertyInserted(QtProperty* property, QtProperty* parent);
    void onPropertyRemoved(QtProperty* property, QtProperty* parent);
    void onPropertyDestroyed(QtProperty* property);
    void onPropertyChanged(QtProperty* property);
    void onTreeItemChanged(QTreeWidgetItem* item, int column);
    void onTreeCurrentChanged(QTreeWidgetItem* current);

    friend class QtTreePropertyBrowserDelegate;
    QTreeWidget* m_tree;
    QPointer<QtVariantPropertyManager> m_manager;
    QPointer<QtVariantEditorFactory> m_factory;
    QList<QtBrowserItem*> m_topLevel;
    QHash<QtBrowserItem*, QTreeWidgetItem*> m_treeItems;
    QHash<QTreeWidgetItem*, QtBrowserItem*> m_browserItems;
    QHash<QtProperty*, QList<QtBrowserItem*>> m_propertyItems;
    QtBrowserItem* m_current = nullptr;
    bool m_markWithoutValue = false;
    bool m_updating = false;
};
