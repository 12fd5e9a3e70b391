#pragma once
// CustomHeaderView: the horizontal header of the filter-parameter table. Section 0 shows a master
// check box, toggled only by a press on its indicator; the other sections show two-line captions
// (a title and a smaller subtitle such as a unit) and sort on a click: the first click on a section
// reports ascending, each further click on it flips the order, and a small triangle marks the
// sorted section. It sorts nothing itself: the owner reorders its data on sortByColumn. A double
// click counts as a second press.
//
// Threads: GUI thread only.
#include <QHeaderView>
#include <QMap>
#include <QPair>
#include <QString>

class CustomHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    CustomHeaderView(Qt::Orientation orientation, QWidget* parent);

    /// Stores the section's captions and repaints it; a section without a title is a plain one.
    void setSectionText(int section, const QString& title, const QString& subtitle);

    bool isMasterChecked() const { return masterChecked; }
    int sortedSection() const { return sortColumn; }
    Qt::SortOrder sortedOrder() const { return sortOrder; }
    /// The master check box's indicator within section 0's rectangle.
    QRect checkboxIndicatorRect(const QRect& section) const;

signals:
    void masterCheckboxClicked(bool checked);
    void sortByColumn(int column, Qt::SortOrder order);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QMap<int, QPair<QString, QString>> sectionTexts;
    bool masterChecked = false;
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
};
