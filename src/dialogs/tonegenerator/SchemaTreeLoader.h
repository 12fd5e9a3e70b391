#pragma once
// SchemaTreeLoader<Manager>: shows the entries of a categorised schema table as a two-column tree
// (name, description) grouped under category rows, selects entries by name, reads back the
// selected names and lets the user drag entries onto another category. The owner (the
// tone-generator profiles window) learns of a drop through SchemaTreeLoaderCallback and moves the
// entries itself; the tree is a snapshot of the table that only loadTree rebuilds.
//
// Rows: category rows at the top level (column 0 italic, IsCategoryRole true, SchemaNameRole the
// title; neither selectable nor editable, yet painted as enabled text and accepting drops), entry
// rows below them (SchemaNameRole the stored name in both columns; bold and not editable nor
// draggable when read-only). Category order: the table's categoryOrder, then the rest by title,
// categoryAtEnd last; inside a category the built-in entries in builtInNames order, then the others
// by display name.
//
// The owner connects the view's selectionChanged to DragDropSchemaModel::onSelectionChanged
// before its own handlers, so that the remembered selection (what a drop moves) is current.
//
// Threads: GUI thread only.
#include "Engine/settings/SchemaManagerBase.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

/// Told when entries were dropped onto a category.
class SchemaTreeLoaderCallback
{
public:
    virtual void moveSchemasToCategory(const std::vector<std::string>& names, const QString& category) = 0;

protected:
    ~SchemaTreeLoaderCallback() = default;
};

template <class Manager>
class SchemaTreeLoader
{
public:
    static constexpr int IsCategoryRole = Qt::UserRole + 1;
    static constexpr int SchemaNameRole = Qt::UserRole + 2;

    class DragDropSchemaModel : public QStandardItemModel
    {
    public:
        DragDropSchemaModel(SchemaTreeLoader* loader, QTreeView* view, SchemaTreeLoaderCallback* callback)
            : QStandardItemModel(view), loader(loader), view(view), callback(callback)
        {
        }

        QMimeData* mimeData(const QModelIndexList& indexes) const override
        {
            // Read-only entries and categories stay where they are.
            for (const QModelIndex& index : indexes)
                if (index.column() == 0 && !(QStandardItemModel::flags(index) & Qt::ItemIsEditable))
                    return nullptr;
            return QStandardItemModel::mimeData(indexes);
        }
        bool canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent) const override
        {
            if (data == nullptr || !data->hasFormat(QStringLiteral("application/x-qabstractitemmodeldatalist")))
                return false;
            const QModelIndex target = resolveDropCategory(row, parent);
            if (!target.isValid())
                return false;
            for (const QModelIndex& index : selectedIndexes)
                if (index.column() == 0 && index.parent() == target)
                    return false;
            return true;
        }
        bool dropMimeData(const QMimeData*, Qt::DropAction, int row, int, const QModelIndex& parent) override
        {
            const QModelIndex target = resolveDropCategory(row, parent);
            if (!target.isValid())
                return false;
            if (callback != nullptr)
                callback->moveSchemasToCategory(selectedNames, target.data(Qt::DisplayRole).toString());
            return true;
        }
        Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
        Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
        Qt::ItemFlags flags(const QModelIndex& index) const override
        {
            if (!index.isValid())
                return QStandardItemModel::flags(index) | Qt::ItemIsDropEnabled;
            if (isCategory(index))
                return Qt::ItemIsDropEnabled;
            Qt::ItemFlags result = QStandardItemModel::flags(index);
            if (result & Qt::ItemIsEditable)
                result |= Qt::ItemIsDragEnabled;
            return result;
        }

        void onSelectionChanged(const QItemSelection& selected, const QItemSelection&)
        {
            selectedIndexes = selected.indexes();
            selectedNames = loader->getSelectedSchemaNames();
        }

        SchemaTreeLoader* loader;
        QTreeView* view;
        SchemaTreeLoaderCallback* callback;
        QModelIndexList selectedIndexes;
        std::vector<std::string> selectedNames;

    private:
        bool isCategory(const QModelIndex& index) const
        {
            return index.sibling(index.row(), 0).data(IsCategoryRole).toBool();
        }
        /// The category row a drop at `row` under `parent` goes to: a drop onto or beside an entry
        /// goes to that entry's category; between top-level rows to the category at or above it.
        QModelIndex resolveDropCategory(int row, const QModelIndex& parent) const
        {
            if (parent.isValid()) {
                const QModelIndex first = parent.sibling(parent.row(), 0);
                return isCategory(first) ? first : first.parent();
            }
            if (row < 0 || row >= rowCount())
                return {};
            for (int r = row; r >= 0; --r)
                if (index(r, 0).data(IsCategoryRole).toBool())
                    return index(r, 0);
            return {};
        }
    };

    class CategoryItemDelegate : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;

    protected:
        void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
        {
            QStyledItemDelegate::initStyleOption(option, index);
            if (index.sibling(index.row(), 0).data(IsCategoryRole).toBool())
                option->state |= QStyle::State_Enabled;
        }
    };

    SchemaTreeLoader(QTreeView* view, Manager* manager, SchemaTreeLoaderCallback* callback)
        : view(view), model(new DragDropSchemaModel(this, view, callback)), manager(manager)
    {
        setHeaderLabels();
        view->setModel(model);
        view->setDragEnabled(true);
        view->setAcceptDrops(true);
        view->setDragDropMode(QAbstractItemView::InternalMove);
        view->setDefaultDropAction(Qt::MoveAction);
        view->setItemDelegate(new CategoryItemDelegate(view));
    }

    /// Rebuilds the whole tree from the table; the owner sees no item changes meanwhile.
    void loadTree()
    {
        const QSignalBlocker blocker(model);
        model->clear();
        setHeaderLabels();
        categoryTitles.clear();
        QFont categoryFont = view->font();
        categoryFont.setItalic(true);

        std::map<std::string, std::vector<std::string>> groups;
        for (const auto& [name, record] : manager->schemas)
            groups[manager->categoryName(record)].push_back(name);
        const std::string& atEnd = manager->categoryAtEnd;
        for (const std::string& title : manager->categoryOrder) {
            const auto group = groups.find(title);
            if (title == atEnd || group == groups.end())
                continue;
            addCategory(group->first, group->second, categoryFont);
            groups.erase(group);
        }
        for (const auto& [title, names] : groups)
            if (title != atEnd)
                addCategory(title, names, categoryFont);
        if (!atEnd.empty()) {
            const auto group = groups.find(atEnd);
            if (group != groups.end())
                addCategory(group->first, group->second, categoryFont);
        }
        view->expandAll();
    }

    /// Stored names of the selected entries (never category titles or empty names).
    std::vector<std::string> getSelectedSchemaNames() const
    {
        std::vector<std::string> names;
        if (view->selectionModel() == nullptr)
            return names;
        for (const QModelIndex& index : view->selectionModel()->selectedRows(0)) {
            if (index.data(IsCategoryRole).toBool())
                continue;
            const QString name = index.data(SchemaNameRole).toString();
            if (!name.isEmpty())
                names.push_back(name.toStdString());
        }
        return names;
    }

    /// Selects exactly the rows of `names` and reveals them; unknown names are ignored.
    void setSelectedSchemaNames(const std::vector<std::string>& names)
    {
        QItemSelectionModel* selection = view->selectionModel();
        selection->clear();
        if (names.empty())
            return;
        const std::set<QString> wanted = [&names] {
            std::set<QString> set;
            for (const std::string& name : names)
                set.insert(QString::fromStdString(name));
            return set;
        }();
        QModelIndexList found;
        collect(QModelIndex(), wanted, found);
        if (found.isEmpty())
            return;
        // One range per run of adjacent rows (collect answers them in tree order): a selection of
        // thousands of single rows, after an import, costs the selection model quadratic time.
        QItemSelection rows;
        QModelIndex first = found.front();
        QModelIndex last = first;
        for (qsizetype i = 1; i <= found.size(); ++i) {
            const bool extends = i < found.size() && found[i].parent() == last.parent() && found[i].row() == last.row() + 1;
            if (extends) {
                last = found[i];
                continue;
            }
            rows.select(first, last);
            if (i < found.size())
                first = last = found[i];
        }
        selection->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Every category that holds one of them opens; the view shows the last, where scrolling
        // to each in turn would end.
        QModelIndex opened;
        for (const QModelIndex& index : found) {
            if (index.parent() == opened)
                continue;
            opened = index.parent();
            for (QModelIndex up = opened; up.isValid(); up = up.parent())
                view->expand(up);
        }
        view->scrollTo(found.back(), QAbstractItemView::EnsureVisible);
    }

    QTreeView* view;
    DragDropSchemaModel* model;
    Manager* manager;
    /// Titles of the category rows in tree order, as of the latest load.
    QStringList categoryTitles;

private:
    void setHeaderLabels()
    {
        model->setHorizontalHeaderLabels(
            {QCoreApplication::translate("QObject", "Name"), QCoreApplication::translate("QObject", "Description")});
    }

    std::string displayNameOf(const std::string& name) const
    {
        const auto found = manager->displayNames.find(name);
        return found != manager->displayNames.end() ? found->second : name;
    }

    void addCategory(const std::string& title, const std::vector<std::string>& names, const QFont& font)
    {
        const QString text = QString::fromStdString(title);
        auto* item = new QStandardItem(text);
        item->setData(font, Qt::FontRole);
        item->setData(true, IsCategoryRole);
        item->setData(text, SchemaNameRole);
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable & ~Qt::ItemIsEditable);
        auto* second = new QStandardItem(QString());
        categoryTitles.append(text);
        model->appendRow({item, second});

        const std::set<std::string> inGroup(names.begin(), names.end());
        const std::set<std::string> builtIn(manager->builtInNames.begin(), manager->builtInNames.end());
        std::set<std::string> added;
        for (const std::string& name : manager->builtInNames) {
            const auto entry = manager->schemas.find(name);
            if (inGroup.count(name) == 0 || entry == manager->schemas.end() || !added.insert(name).second)
                continue;
            addSchemaRow(item, name, entry->second);
        }
        std::vector<std::string> others;
        for (const std::string& name : names)
            if (builtIn.count(name) == 0)
                others.push_back(name);
        std::stable_sort(others.begin(), others.end(), [this](const std::string& a, const std::string& b) {
            return displayNameOf(a) < displayNameOf(b);
        });
        for (const std::string& name : others) {
            const auto entry = manager->schemas.find(name);
            if (entry != manager->schemas.end())
                addSchemaRow(item, name, entry->second);
        }
    }

    void addSchemaRow(QStandardItem* category, const std::string& name, const typename Manager::Record& record)
    {
        const QString stored = QString::fromStdString(name);
        auto* nameItem = new QStandardItem(QString::fromStdString(displayNameOf(name)));
        nameItem->setData(stored, SchemaNameRole);
        auto* descriptionItem = new QStandardItem(QString::fromStdString(record.description));
        descriptionItem->setData(stored, SchemaNameRole);
        if (record.readOnly) {
            const QVariant current = nameItem->data(Qt::FontRole);
            QFont bold = current.isValid() ? current.value<QFont>() : QFont();
            bold.setWeight(QFont::Bold);
            nameItem->setData(bold, Qt::FontRole);
            nameItem->setFlags(nameItem->flags() & ~Qt::ItemIsEditable);
            descriptionItem->setFlags(descriptionItem->flags() & ~Qt::ItemIsEditable);
        }
        category->appendRow({nameItem, descriptionItem});
    }

    void collect(const QModelIndex& parent, const std::set<QString>& wanted, QModelIndexList& found) const
    {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            const bool category = index.data(IsCategoryRole).toBool();
            if (!category && wanted.count(index.data(SchemaNameRole).toString()) != 0)
                found.append(index);
            if (category || model->hasChildren(index))
                collect(index, wanted, found);
        }
    }
};
