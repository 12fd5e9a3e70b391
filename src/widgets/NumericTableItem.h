#pragma once
// NumericTableItem: one numeric cell of the filter-parameter table. It knows how to read and write
// its column's value through a record's FilterParamProxy, the editor range and step, the unit and
// the decimals it is shown with; read-only cells (the level) never open an editor. Whatever is
// stored under Qt::UserRole, the item keeps a pointer to itself there, so a delegate finds the
// item of a model index.
//
// Threads: GUI thread only.
#include "Engine/session/FilterParamProxy.h"

#include <QTableWidgetItem>

#include <limits>

class NumericEditWidget;

class NumericTableItem : public QTableWidgetItem
{
public:
    using Getter = double (FilterParamProxy::*)() const;
    using Setter = void (FilterParamProxy::*)(double) const;

    NumericTableItem(Getter getter, Setter setter, double minimum, double maximum, double step, int unit,
                     int decimals, bool readOnly);

    void setData(int role, const QVariant& value) override;
    /// The item a model index carries under Qt::UserRole, or null.
    static NumericTableItem* fromIndex(const QModelIndex& index);

    /// The text: `v` with `decimals` decimals, system locale without group separators; an empty
    /// cell for a value at or below `noValue`.
    void setDisplayValue(double v);
    void loadEditor(NumericEditWidget* editor, const FilterParamProxy& proxy) const;
    void applyEditor(NumericEditWidget* editor, const FilterParamProxy& proxy);

    Getter getter;
    Setter setter;
    double minimum;
    double maximum;
    double step;
    int unit;
    int decimals;
    bool readOnly;
    /// The records' mark for "no value" (a resonance or ruler without a level keeps -10000 dB):
    /// shown as an empty cell, not as a number nobody measured. None by default.
    double noValue = -std::numeric_limits<double>::infinity();
};
