#include "widgets/propertybrowser/QtTreePropertyBrowser.h"

#include "widgets/propertybrowser/QtBrowserItem.h"
#include "widgets/propertybrowser/QtProperty.h"
#include "widgets/propertybrowser/QtVariantEditorFactory.h"
#include "widgets/propertybrowser/QtVariantPropertyManager.h"

#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

// Asks the browser's factory for the value column's editor; the editor commits by itself.
class QtTreePropertyBrowserDelegate : public QStyledItemDelegate
{
public:
    explicit QtTreePropertyBrowserDelegate(QtTreePropertyBrowser* browser)
        : QStyledItemDelegate(browser)
        , m_browser(browser)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        if (index.column() != 1 || !m_browser->m_manager || !m_browser->m_factory)
            return nullptr;
        QtBrowserItem* item = m_browser->m_browserItems.value(m_browser->m_tree->itemFromIndex(index));
        if (item == nullptr)
            return nullptr;
        QWidget* editor = m_browser->m_factory->createEditor(m_browser->m_manager, item->property(), parent);
        if (editor != nullptr)
            editor->setAutoFillBackground(true);
        return editor;
    }
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

private:
    QtTreePropertyBrowser* m_browser;
};

QtTreePropertyBrowser::QtTreePropertyBrowser(QWidget* parent)
    : QWidget(parent)
    , m_tree(new QTreeWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({tr("Property"), tr("Value")});
    m_tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_tree->setAlternatingRowColors(true);
    m_tree->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked);
    // One delegate for both columns: it makes editors for values only, so a row's name is never
    // opened for editing.
    m_tree->setItemDelegate(new QtTreePropertyBrowserDelegate(this));
    setFocusProxy(m_tree);
    // A row made current (by the arrow keys, or a click on its name) is current in its value
    // column: that column's editor opens, and Space flips a switch's box, which sits there.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid() && current.column() == 0 && (current.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
            m_tree->setCurrentIndex(current.siblingAtColumn(1));
    });
    connect(m_tree, &QTreeWidget::itemChanged, this, &QtTreePropertyBrowser::onTreeItemChanged);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { onTreeCurrentChanged(current); });
}

QtTreePropertyBrowser::~QtTreePropertyBrowser()
{
    // The tree must not report its teardown to a half-destroyed browser.
    disconnect(m_tree, nullptr, this, nullptr);
    delete m_tree;
    qDeleteAll(m_browserItems);
}

void QtTreePropertyBrowser::setFactoryForManager(QtVariantPropertyManager* manager, QtVariantEditorFactory* factory)
{
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    m_factory = factory;
    connect(manager, &QtVariantPropertyManager::propertyInserted, this, &QtTreePropertyBrowser::onPropertyInserted);
    connect(manager, &QtVariantPropertyManager::propertyRemoved, this, &QtTreePropertyBrowser::onPropertyRemoved);
    connect(manager, &QtVariantPropertyManager::propertyDestroyed, this, &QtTreePropertyBrowser::onPropertyDestroyed);
    connect(manager, &QtVariantPropertyManager::propertyChanged, this, &QtTreePropertyBrowser::onPropertyChanged);
}

QtBrowserItem* QtTreePropertyBrowser::createItem(QtProperty* property, QtBrowserItem* parent)
{
    auto* item = new QtBrowserItem(this, property, parent);
    auto* row = parent != nullptr ? new QTreeWidgetItem(m_treeItems.value(parent)) : new QTreeWidgetItem(m_tree);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_treeItems.insert(item, row);
    m_browserItems.insert(row, item);
    m_propertyItems[property].append(item);
    if (parent != nullptr)
        parent->m_children.append(item);
    refresh(item);
    for (QtProperty* child : property->subProperties())
        createItem(child, item);
    return item;
}

void QtTreePropertyBrowser::deleteItem(QtBrowserItem* item)
{
    while (!item->m_children.isEmpty())
        deleteItem(item->m_children.last());
    if (item->m_parent != nullptr)
        item->m_parent->m_children.removeOne(item);
    m_topLevel.removeOne(item);
    QList<QtBrowserItem*>& shown = m_propertyItems[item->property()];
    shown.removeOne(item);
    if (shown.isEmpty())
        m_propertyItems.remove(item->property());
    QTreeWidgetItem* row = m_treeItems.take(item);
    m_browserItems.remove(row);
    if (m_current == item) {
        m_current = nullptr;
        emit currentItemChanged(nullptr);
    }
    delete item;
    const bool updating = m_updating;
    m_updating = true;
    delete row;
    m_updating = updating;
}

void QtTreePropertyBrowser::refresh(QtBrowserItem* item)
{
    QTreeWidgetItem* row = m_treeItems.value(item);
    if (row == nullptr || !m_manager)
        return;
    const bool updating = m_updating;
    m_updating = true;
    QtProperty* property = item->property();
    const int type = m_manager->propertyType(property);
    row->setText(0, property->propertyName());
    if (type == QMetaType::Bool) {
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(1, m_manager->value(property).toBool() ? Qt::Checked : Qt::Unchecked);
    } else {
        row->setFlags((row->flags() & ~Qt::ItemIsUserCheckable)
                      | (type == QtVariantPropertyManager::groupTypeId() ? Qt::NoItemFlags : Qt::ItemIsEditable));
        row->setData(1, Qt::DecorationRole,
                     type == QMetaType::QColor ? m_manager->value(property) : QVariant());
    }
    row->setText(1, m_manager->valueText(property));
    if (m_markWithoutValue && type == QtVariantPropertyManager::groupTypeId()) {
        QFont bold = m_tree->font();
        bold.setBold(true);
        row->setFont(0, bold);
        row->setFirstColumnSpanned(true);
    }
    m_updating = updating;
}

QtBrowserItem* QtTreePropertyBrowser::addProperty(QtProperty* property)
{
    if (property == nullptr)
        return nullptr;
    for (QtBrowserItem* item : std::as_const(m_topLevel))
        if (item->property() == property)
            return item;
    QtBrowserItem* item = createItem(property, nullptr);
    m_topLevel.append(item);
    return item;
}

void QtTreePropertyBrowser::removeProperty(QtProperty* property)
{
    for (QtBrowserItem* item : QList<QtBrowserItem*>(m_topLevel))
        if (item->property() == property)
            deleteItem(item);
}

void QtTreePropertyBrowser::clear()
{
    while (!m_topLevel.isEmpty())
        deleteItem(m_topLevel.last());
}

QList<QtProperty*> QtTreePropertyBrowser::properties() const
{
    QList<QtProperty*> result;
    for (QtBrowserItem* item : m_topLevel)
        result.append(item->property());
    return result;
}

QList<QtBrowserItem*> QtTreePropertyBrowser::topLevelItems() const
{
    return m_topLevel;
}

QList<QtBrowserItem*> QtTreePropertyBrowser::items(QtProperty* property) const
{
    return m_propertyItems.value(property);
}

bool QtTreePropertyBrowser::isExpanded(QtBrowserItem* item) const
{
    QTreeWidgetItem* row = m_treeItems.value(item);
    return row != nullptr && row->isExpanded();
}

void QtTreePropertyBrowser::setExpanded(QtBrowserItem* item, bool expanded)
{
    if (QTreeWidgetItem* row = m_treeItems.value(item))
        row->setExpanded(expanded);
}

QtBrowserItem* QtTreePropertyBrowser::currentItem() const
{
    return m_current;
}

void QtTreePropertyBrowser::setCurrentItem(QtBrowserItem* item)
{
    QTreeWidgetItem* row = m_treeItems.value(item);
    if (item != nullptr && row == nullptr)
        return;
    m_tree->setCurrentItem(row);
    onTreeCurrentChanged(row); // a null row may not change the view's current index
}

void QtTreePropertyBrowser::setPropertiesWithoutValueMarked(bool mark)
{
    m_markWithoutValue = mark;
    for (QtBrowserItem* item : m_treeItems.keys())
        refresh(item);
}

void QtTreePropertyBrowser::setRootIsDecorated(bool show)
{
    m_tree->setRootIsDecorated(show);
}

void QtTreePropertyBrowser::onPropertyInserted(QtProperty* property, QtProperty* parent)
{
    for (QtBrowserItem* parentItem : m_propertyItems.value(parent))
        createItem(property, parentItem);
}

void QtTreePropertyBrowser::onPropertyRemoved(QtProperty* property, QtProperty* parent)
{
    for (QtBrowserItem* item : m_propertyItems.value(property))
        if (item->parent() != nullptr && item->parent()->property() == parent)
            deleteItem(item);
}

void QtTreePropertyBrowser::onPropertyDestroyed(QtProperty* property)
{
    while (!m_propertyItems.value(property).isEmpty())
        deleteItem(m_propertyItems.value(property).last());
}

void QtTreePropertyBrowser::onPropertyChanged(QtProperty* property)
{
    for (QtBrowserItem* item : m_propertyItems.value(property))
        refresh(item);
}

void QtTreePropertyBrowser::onTreeItemChanged(QTreeWidgetItem* row, int column)
{
    if (m_updating || column != 1 || !m_manager)
        return;
    QtBrowserItem* item = m_browserItems.value(row);
    if (item != nullptr && m_manager->propertyType(item->property()) == QMetaType::Bool)
        m_manager->setValue(item->property(), row->checkState(1) == Qt::Checked);
}

void QtTreePropertyBrowser::onTreeCurrentChanged(QTreeWidgetItem* current)
{
    QtBrowserItem* item = m_browserItems.value(current);
    if (item == m_current)
        return;
    m_current = item;
    emit currentItemChanged(item);
}
