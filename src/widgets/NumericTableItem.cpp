#include "widgets/NumericTableItem.h"

#include "core/LocaleNumbers.h"
#include "widgets/NumericEditWidget.h"

NumericTableItem::NumericTableItem(Getter getter, Setter setter, double minimum, double maximum, double step,
                                   int unit, int decimals, bool readOnly)
    : getter(getter), setter(setter), minimum(minimum), maximum(maximum), step(step), unit(unit),
      decimals(decimals), readOnly(readOnly)
{
    setData(Qt::UserRole, QVariant());
    setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void NumericTableItem::setData(int role, const QVariant& value)
{
    if (role == Qt::UserRole)
        QTableWidgetItem::setData(role, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    else
        QTableWidgetItem::setData(role, value);
}

NumericTableItem* NumericTableItem::fromIndex(const QModelIndex& index)
{
    const QVariant v = index.data(Qt::UserRole);
    if (!v.isValid() || v.typeId() != QMetaType::fromType<quintptr>().id())
        return nullptr;
    return reinterpret_cast<NumericTableItem*>(v.value<quintptr>());
}

void NumericTableItem::setDisplayValue(double v)
{
    if (v <= noValue) {
        setText(QString());
        return;
    }
    setText(systemLocaleNoGroupSeparator().toString(v, 'f', decimals));
}

void NumericTableItem::loadEditor(NumericEditWidget* editor, const FilterParamProxy& proxy) const
{
    editor->setValue((proxy.*getter)());
}

void NumericTableItem::applyEditor(NumericEditWidget* editor, const FilterParamProxy& proxy)
{
    const double v = editor->value();
    (proxy.*setter)(v);
    setDisplayValue(v);
}
