#include "widgets/FilterParamEditor.h"

#include "Engine/generator/FilterParam.h"
#include "Engine/session/FilterParamEditorDataBase.h"
#include "widgets/CustomHeaderView.h"
#include "widgets/NumericTableItem.h"
#include "widgets/ResonanceCheckboxProxyStyle.h"
#include "widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int unitNone = 0;
constexpr int unitHz = 1;
constexpr int unitDb = 3;

struct ModelItem
{
    int code;
    const char* text;
};
constexpr ModelItem modelItems[] = {{0, QT_TRANSLATE_NOOP("FilterParamEditor", "Fant")},
                                    {1, QT_TRANSLATE_NOOP("FilterParamEditor", "BiQuad")},
                                    {2, QT_TRANSLATE_NOOP("FilterParamEditor", "Cos")},
                                    {3, QT_TRANSLATE_NOOP("FilterParamEditor", "Lorentz")}};

/// The item under a record's switch. The check box is a widget of the cell, which item views do
/// not list to screen readers: the item tells the switch's state as its accessible text ("on",
/// "off"), read from the box whenever asked, and takes no edit or selection of its own.
class SwitchCellItem : public QTableWidgetItem
{
public:
    explicit SwitchCellItem(QCheckBox* box) : box(box) { setFlags(Qt::ItemIsEnabled); }

    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleTextRole && box)
            return box->isChecked() ? FilterParamEditor::tr("on") : FilterParamEditor::tr("off");
        return QTableWidgetItem::data(role);
    }

private:
    QPointer<QCheckBox> box;
};

} // namespace

FilterParamEditor::FilterParamEditor(FilterParamEditorDataBase* data, QTableWidget* table, int model)
    : data(data), table(table), model(model), modelSelectable(model != noModelChoice),
      extraRows(model != noModelChoice ? 1 : 0), delegate(new NumericDelegate(table, this))
{
    setupHeader(data->hasFilterRecords());
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(10);
    table->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    updateTable(model, false);
    resizeColumns(data->hasFilterRecords());
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QWidget::customContextMenuRequested, this, &FilterParamEditor::showContextMenu);
}

FilterParamEditor::~FilterParamEditor()
{
    delete delegate;
}

int FilterParamEditor::recordCount() const
{
    return data->itemCount();
}

QCheckBox* FilterParamEditor::checkboxOf(int proxyIndex) const
{
    const int n = recordCount();
    if (proxyIndex < 0 || proxyIndex >= n)
        return nullptr;
    QWidget* cell = table->cellWidget(n - 1 - proxyIndex, 0);
    return cell ? cell->findChild<QCheckBox*>() : nullptr;
}

void FilterParamEditor::setupHeader(bool hasFilterRecords)
{
    auto* header = qobject_cast<CustomHeaderView*>(table->horizontalHeader());
    if (!header) {
        header = new CustomHeaderView(Qt::Horizontal, table);
        table->setHorizontalHeader(header);
        connect(header, &CustomHeaderView::masterCheckboxClicked, this, &FilterParamEditor::onMasterCheckboxClicked);
        connect(header, &CustomHeaderView::sortByColumn, this, &FilterParamEditor::onSortByColumn);
    }
    const int columns = wantedColumns(hasFilterRecords);
    if (table->columnCount() == columns)
        return;
    table->setColumnCount(columns);
    for (int c = 1; c < columns; ++c)
        table->setItemDelegateForColumn(c, delegate);
    header->setSectionText(0, QString(), QString());
    header->setSectionText(1, tr("Frequency"), QStringLiteral("(Hz)"));
    if (hasFilterRecords) {
        header->setSectionText(2, tr("Bandwidth"), QStringLiteral("(Hz)"));
        header->setSectionText(3, tr("Gain"), QString());
    }
    header->setSectionText(columns - 1, tr("Intensity"), QStringLiteral("(dB)"));
}

void FilterParamEditor::resizeColumns(bool hasFilterRecords)
{
    QHeaderView* header = table->horizontalHeader();
    header->resizeSections(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    if (hasFilterRecords && table->columnCount() == 5) {
        header->setSectionResizeMode(2, QHeaderView::Stretch);
        header->setSectionResizeMode(3, QHeaderView::Fixed);
    }
    header->setSectionResizeMode(table->columnCount() - 1, QHeaderView::Stretch);
    table->setColumnWidth(0, 45);
}

void FilterParamEditor::populateTable()
{
    delegate->commitAndCloseEditor();
    populating = true;
    if (table->rowCount() > 0)
        table->setSpan(table->rowCount() - 1, 0, 1, 1);
    const bool filters = data->hasFilterRecords();
    if (table->columnCount() != wantedColumns(filters))
        setupHeader(filters);
    const int n = recordCount();
    table->setRowCount(n + extraRows);
    const int last = table->columnCount() - 1;
    for (int i = 0; i < n; ++i) {
        const int r = n - 1 - i;
        const FilterParamProxy& p = data->getItem(i);
        createCheckboxCell(p.isEnabled(), i);
        setNumericItem(r, 1, &FilterParamProxy::frequency, &FilterParamProxy::setFrequency, unitHz, 1, p.frequency(),
                       0.0, 20000.0, 1.0, false);
        if (filters) {
            setNumericItem(r, 2, &FilterParamProxy::bandwidth, &FilterParamProxy::setBandwidth, unitHz, 1,
                           p.bandwidth(), 0.0, 1000.0, 1.0, false);
            setNumericItem(r, 3, &FilterParamProxy::gain, &FilterParamProxy::setGain, unitNone, 2, p.gain(), 0.0,
                           10.0, 0.1, false);
        }
        // Resonances and rulers without a level of their own keep the "none" mark (the same value
        // for both kinds); that cell stays empty.
        setNumericItem(r, last, &FilterParamProxy::intensity, &FilterParamProxy::setIntensity, unitDb, 1,
                       p.intensity(), -200.0, 100.0, 0.1, true, Options::FilterParam::noIntensity);
    }
    if (n > 0) {
        table->scrollToBottom();
        addModelRow();
    }
    resizeColumns(filters);
    populating = false;
}

void FilterParamEditor::setNumericItem(int row, int column, double (FilterParamProxy::*getter)() const,
                                       void (FilterParamProxy::*setter)(double) const, int unit, int decimals,
                                       double value, double minimum, double maximum, double step, bool readOnly,
                                       double noValue)
{
    auto* item = new NumericTableItem(getter, setter, minimum, maximum, step, unit, decimals, readOnly);
    item->noValue = noValue;
    item->setDisplayValue(value);
    item->setData(Qt::UserRole, QVariant());
    item->readOnly = readOnly;
    table->setItem(row, column, item);
}

QString FilterParamEditor::checkboxLabel(int type)
{
    switch (type) {
    case FilterParamProxy::FrequencyFilterType:
        return QStringLiteral("F");
    case FilterParamProxy::RulerType:
        return QStringLiteral("R");
    default:
        return QStringLiteral("S");
    }
}

void FilterParamEditor::createCheckboxCell(bool checked, int i)
{
    auto* box = new QCheckBox(table);
    box->setChecked(checked);
    const FilterParamProxy& p = data->getItem(i);
    if (p.type == FilterParamProxy::FilterParamType && size_t(i) < checkboxStyles.size()) {
        box->setStyle(checkboxStyles[size_t(i)].get());
        box->setText(QStringLiteral("FR99")); // reserves the width of the label the style draws
    } else {
        box->setText(checkboxLabel(p.type));
    }
    connect(box, &QCheckBox::stateChanged, this, [this, i](int state) {
        data->getItem(i).setEnabled(state == Qt::Checked);
        emit filterParamChanged(i);
    });
    auto* cell = new QWidget(table);
    auto* layout = new QVBoxLayout(cell);
    const int side = table->style()->pixelMetric(QStyle::PM_LayoutLeftMargin) / 2;
    layout->setContentsMargins(side, 0, side, 0);
    layout->setSpacing(0);
    layout->addWidget(box, 0, Qt::AlignCenter);
    cell->setFixedHeight(table->verticalHeader()->defaultSectionSize());
    table->setCellWidget(recordCount() - 1 - i, 0, cell);
    table->setItem(recordCount() - 1 - i, 0, new SwitchCellItem(box));
}

void FilterParamEditor::addModelRow()
{
    if (!modelSelectable)
        return;
    auto* cell = new QWidget(table);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(new QLabel(tr("Model:"), cell));
    modelCombo = new QComboBox(cell);
    setComboBoxPadding(modelCombo);
    for (const ModelItem& item : modelItems)
        modelCombo->addItem(tr(item.text), item.code);
    const int found = modelCombo->findData(model);
    if (found >= 0)
        modelCombo->setCurrentIndex(found);
    layout->addWidget(modelCombo);
    layout->addStretch();
    QComboBox* combo = modelCombo;
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this, combo](int index) { emit filterModelChanged(combo->itemData(index).toInt()); });
    const int row = table->rowCount() - 1;
    table->setCellWidget(row, 0, cell);
    table->setSpan(row, 0, 1, table->columnCount());
}

void FilterParamEditor::refreshRow(int i, bool levelOnly)
{
    const int r = recordCount() - 1 - i;
    const FilterParamProxy& p = data->getItem(i);
    for (int c = levelOnly ? table->columnCount() - 1 : 1; c < table->columnCount(); ++c) {
        if (auto* item = dynamic_cast<NumericTableItem*>(table->item(r, c)))
            item->setDisplayValue((p.*(item->getter))());
    }
}

void FilterParamEditor::updateTable(int newModel, bool valuesOnly)
{
    if (modelSelectable)
        model = newModel;
    const QSignalBlocker blocker(table);
    const int n = recordCount();
    if (valuesOnly) {
        for (int i = 0; i < n; ++i)
            refreshRow(i, true);
        return;
    }
    if (checkboxStyles.size() != size_t(n)) {
        checkboxStyles.clear();
        for (int i = 0; i < n; ++i)
            checkboxStyles.push_back(std::make_unique<ResonanceCheckboxProxyStyle>(i + 1));
    }
    if (table->rowCount() == n + extraRows) {
        for (int i = 0; i < n; ++i) {
            if (QCheckBox* box = checkboxOf(i))
                box->setChecked(data->getItem(i).isEnabled());
            refreshRow(i, false);
        }
        return;
    }
    populateTable();
}

void FilterParamEditor::scrollToRow(int proxyIndex)
{
    const int n = recordCount();
    if (proxyIndex < 0 || proxyIndex >= n)
        return;
    table->scrollTo(table->model()->index(n - 1 - proxyIndex, 0), QAbstractItemView::EnsureVisible);
}

void FilterParamEditor::resetAll(void (FilterParamProxy::*setter)(double) const, double value)
{
    for (int i = 0; i < recordCount(); ++i)
        (data->getItem(i).*setter)(value);
    updateTable(model, false);
    emit allFilterParamsChanged();
}

void FilterParamEditor::resetBandwidths()
{
    resetAll(&FilterParamProxy::setBandwidth, 100.0);
}

void FilterParamEditor::resetGains()
{
    resetAll(&FilterParamProxy::setGain, 1.0);
}

void FilterParamEditor::showContextMenu(const QPoint& pos)
{
    QMenu menu(tr("Filter Parameters"), table);
    QAction* bandwidths = menu.addAction(tr("Reset Bandwidths"));
    QAction* gains = menu.addAction(tr("Reset Gains"));
    QAction* chosen = menu.exec(table->viewport()->mapToGlobal(pos));
    if (chosen == bandwidths)
        resetBandwidths();
    else if (chosen == gains)
        resetGains();
}

void FilterParamEditor::onMasterCheckboxClicked(bool checked)
{
    {
        const QSignalBlocker blocker(table);
        for (int i = 0; i < recordCount(); ++i) {
            data->getItem(i).setEnabled(checked);
            if (QCheckBox* box = checkboxOf(i)) {
                const QSignalBlocker boxBlocker(box);
                box->setChecked(checked);
            }
        }
    }
    emit allFilterParamsChanged();
}

void FilterParamEditor::onSortByColumn(int column, Qt::SortOrder order)
{
    const int keyColumn = column == 2 && !data->hasFilterRecords() ? 4 : column;
    const auto key = [keyColumn](const FilterParamProxy& p) {
        switch (keyColumn) {
        case 1:
            return p.frequency();
        case 2:
            return p.bandwidth();
        case 3:
            return p.gain();
        case 4:
            return p.intensity();
        default:
            return 0.0;
        }
    };
    std::stable_sort(data->items.begin(), data->items.end(),
                     [&](const FilterParamProxy& a, const FilterParamProxy& b) {
                         return order == Qt::AscendingOrder ? key(a) < key(b) : key(a) > key(b);
                     });
    populateTable();
    emit allFilterParamsChanged();
}
