#pragma once
// MediaFormatComboBox: a combo box whose list is a table of media formats: each row's cells
// (format id, extension, quality, codec, bitrate, size ...) in columns as wide as their widest
// cell, bold header rows that cannot be chosen, and italic special rows spanning the whole row.
// The column widths are measured each time the list opens, so rows added later count then.
//
// Threads: GUI thread only.
#include "widgets/FontStyleComboBox.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class MediaFormatComboBox : public FontStyleComboBox
{
    Q_OBJECT
public:
    static constexpr int CellsRole = Qt::UserRole + 110;       // 366
    static constexpr int SpecialItemRole = Qt::UserRole + 111; // 367

    explicit MediaFormatComboBox(QWidget* parent = nullptr);

    void addFormatRow(const QStringList& cells, const QVariant& userData);
    void addSpecialItem(const QString& text, const QVariant& userData);
    /// A bold row that can be neither selected nor enabled.
    void addHeaderRow(const QStringList& cells);
    /// The first selectable and enabled row; -1 when none is.
    int firstSelectableIndex() const;
    /// Measures the columns and sizes the list.
    void adjustPopupWidth() override;
    /// columnGap plus every column's width plus columnGap.
    int tableWidth() const;

    QList<int> columnWidths;
    int columnGap = 0;
};
