#include "widgets/propertybrowser/QtVariantEditorFactory.h"

#include "widgets/propertybrowser/QtProperty.h"
#include "widgets/propertybrowser/QtVariantPropertyManager.h"
#include "widgets/TimedKeySequenceEdit.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>

#include <limits>

QtVariantEditorFactory::QtVariantEditorFactory(QObject* parent)
    : QObject(parent)
{
}

QtVariantEditorFactory::~QtVariantEditorFactory() = default;

QWidget* QtVariantEditorFactory::createEditor(QtVariantPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    const int type = manager->propertyType(property);
    const QVariant value = manager->value(property);
    const QVariant minimum = manager->attributeValue(property, QStringLiteral("minimum"));
    const QVariant maximum = manager->attributeValue(property, QStringLiteral("maximum"));
    QPointer<QtVariantPropertyManager> target(manager);
    const auto commit = [target, property](const QVariant& v) {
        if (target && target->properties().contains(property))
            target->setValue(property, v);
    };

    if (type == QtVariantPropertyManager::enumTypeId()) {
        auto* box = new QComboBox(parent);
        box->addItems(manager->attributeValue(property, QStringLiteral("enumNames")).toStringList());
        box->setCurrentIndex(value.toInt());
        connect(box, &QComboBox::currentIndexChanged, box, [commit](int index) { commit(index); });
        return box;
    }
    switch (type) {
    case QMetaType::Int: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(minimum.isValid() ? minimum.toInt() : std::numeric_limits<int>::min(),
                       maximum.isValid() ? maximum.toInt() : std::numeric_limits<int>::max());
        spin->setValue(value.toInt());
        connect(spin, &QSpinBox::valueChanged, spin, [commit](int v) { commit(v); });
        return spin;
    }
    case QMetaType::Double: {
        auto* spin = new QDoubleSpinBox(parent);
        spin->setDecimals(4);
        spin->setRange(minimum.isValid() ? minimum.toDouble() : -1e12, maximum.isValid() ? maximum.toDouble() : 1e12);
        spin->setValue(value.toDouble());
        connect(spin, &QDoubleSpinBox::valueChanged, spin, [commit](double v) { commit(v); });
        return spin;
    }
    case QMetaType::QString: {
        auto* edit = new QLineEdit(value.toString(), parent);
        connect(edit, &QLineEdit::editingFinished, edit, [commit, edit] { commit(edit->text()); });
        return edit;
    }
    case QMetaType::QKeySequence: {
        auto* edit = new TimedKeySequenceEdit(value.value<QKeySequence>(), parent);
        connect(edit, &QKeySequenceEdit::editingFinished, edit,
                [commit, edit] { commit(QVariant::fromValue(edit->keySequence())); });
        return edit;
    }
    case QMetaType::QColor: {
        auto* button = new QToolButton(parent);
        button->setText(manager->valueText(property));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        const bool alpha = manager->attributeValue(property, QStringLiteral("hasAlphaChannel")).toBool();
        // The dialog starts from the property's present colour and the button shows the chosen
        // one: the editor stays open after a choice and may be used again.
        connect(button, &QToolButton::clicked, button, [commit, button, target, property, value, alpha] {
            const bool known = target && target->properties().contains(property);
            const QColor current = (known ? target->value(property) : value).value<QColor>();
            const QColor chosen = QColorDialog::getColor(current, button, QString(),
                                                         alpha ? QColorDialog::ShowAlphaChannel
                                                               : QColorDialog::ColorDialogOptions());
            if (!chosen.isValid())
                return;
            // The commit may rebuild the grid and take the editor away with it.
            const QPointer<QToolButton> shown(button);
            commit(chosen);
            if (shown && target && target->properties().contains(property))
                shown->setText(target->valueText(property));
        });
        return button;
    }
    default: return nullptr;
    }
}
