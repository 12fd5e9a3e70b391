#pragma once
// FilterParamEditor: turns a QTableWidget into the editor of a list of filter-like records
// (resonances, frequency filters, rulers, note sliders) reached through the proxy list of a
// FilterParamEditorDataBase. Per record a row with an on/off check box, the frequency, the
// bandwidth and gain (only when the data holds resonances or frequency filters: 5 columns, else
// 3) and the read-only level; below them, when a model is selectable, a row choosing the filter
// model. Record i is shown in row n - 1 - i (the last record on top). Values typed or dragged in
// the numeric popup editor reach the record while they change; the owner is told through
// filterParamChanged (one record) or allFilterParamsChanged (many), and stores a picked model on
// filterModelChanged, passing it back through updateTable.
//
// The editor has no parent: its owner deletes it before the table and the data.
// Threads: GUI thread only.
#include "widgets/NumericItemDelegate.h"

#include <QObject>

#include <limits>
#include <memory>
#include <vector>

class CustomHeaderView;
class FilterParamEditorDataBase;
class FilterParamProxy;
class QCheckBox;
class QComboBox;
class QTableWidget;
class ResonanceCheckboxProxyStyle;

class FilterParamEditor : public QObject
{
    Q_OBJECT
public:
    /// The model code that offers no choice of model (no model row).
    static constexpr int noModelChoice = 5;

    /// The cell delegate of the numeric columns: the editor's records and its key navigation.
    class NumericDelegate : public NumericItemDelegate
    {
    public:
        NumericDelegate(QTableWidget* table, FilterParamEditor* editor);

        void setEditorData(QWidget* editorWidget, const QModelIndex& index) const override;
        void setModelData(QWidget* editorWidget, QAbstractItemModel* model, const QModelIndex& index) const override;
        void commitAndCloseEditor() override;
        bool editorSettings(const QModelIndex& index, EditorSettings& settings) const override;
        void editorCreated(NumericEditWidget* editorWidget, const QModelIndex& index) override;
        bool handleNavigationKey(QKeyEvent* event) override;

    private:
        /// The record of a record row, or -1.
        int recordOf(const QModelIndex& index) const;

        QTableWidget* table;
        FilterParamEditor* editor;
    };

    FilterParamEditor(FilterParamEditorDataBase* data, QTableWidget* table, int model);
    ~FilterParamEditor() override;

    /// Refreshes the table after the owner changed the records or the model; valuesOnly refreshes
    /// only the level cells.
    void updateTable(int model, bool valuesOnly);
    /// Scrolls the record's row into view; nothing for an index outside the records.
    void scrollToRow(int proxyIndex);
    /// Rebuilds all rows.
    void populateTable();
    /// Every record's bandwidth becomes 100 Hz, or its gain 1; then allFilterParamsChanged.
    void resetBandwidths();
    void resetGains();

    int modelCode() const { return model; }
    QComboBox* modelSelector() const { return modelCombo; }
    NumericDelegate* cellDelegate() const { return delegate; }
    /// The check box of a record's row, or null.
    QCheckBox* checkboxOf(int proxyIndex) const;

signals:
    void filterParamChanged(int proxyIndex);
    void filterModelChanged(int modelType);
    void allFilterParamsChanged();

private:
    void showContextMenu(const QPoint& pos);
    void onMasterCheckboxClicked(bool checked);
    void onSortByColumn(int column, Qt::SortOrder order);
    void setupHeader(bool hasFilterRecords);
    void resizeColumns(bool hasFilterRecords);
    void createCheckboxCell(bool checked, int i);
    static QString checkboxLabel(int type);
    void setNumericItem(int row, int column, double (FilterParamProxy::*getter)() const,
                        void (FilterParamProxy::*setter)(double) const, int unit, int decimals, double value,
                        double minimum, double maximum, double step, bool readOnly,
                        double noValue = -std::numeric_limits<double>::infinity());
    void addModelRow();
    /// Writes the numeric cells of one record's row from the record.
    void refreshRow(int i, bool levelOnly);
    void resetAll(void (FilterParamProxy::*setter)(double) const, double value);
    int recordCount() const;
    int wantedColumns(bool hasFilterRecords) const { return hasFilterRecords ? 5 : 3; }

    FilterParamEditorDataBase* data;
    QTableWidget* table;
    int model;
    bool modelSelectable;
    int extraRows;
    QComboBox* modelCombo = nullptr;
    NumericDelegate* delegate;
    std::vector<std::unique_ptr<ResonanceCheckboxProxyStyle>> checkboxStyles;
    bool populating = false;

    friend class NumericDelegate;
};
