#pragma once
// QtVariantEditorFactory: makes the in-place editor of a variant property: a line edit for texts,
// spin boxes for numbers (with the property's "minimum" and "maximum"), a combo box for choices,
// a colour button (opens the colour dialog) for colours, a key-sequence edit for shortcuts.
// Switches are edited by their check box in the tree and need no editor. An editor writes its
// value into the property's manager when the user commits it (Return, focus leaves, a choice).
//
// Threads: GUI thread only.
#include <QObject>

class QWidget;
class QtProperty;
class QtVariantPropertyManager;

class QtVariantEditorFactory : public QObject
{
    Q_OBJECT
public:
    explicit QtVariantEditorFactory(QObject* parent = nullptr);
    ~QtVariantEditorFactory() override;

    /// A new editor for the property, or null for types without one (groups, switches).
    virtual QWidget* createEditor(QtVariantPropertyManager* manager, QtProperty* property, QWidget* parent);
};
