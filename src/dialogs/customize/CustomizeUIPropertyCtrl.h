#pragma once
// CustomizeUIPropertyCtrl: the property grid of the customisation editors (advanced settings,
// voice ranges, fonts and colours, linked colours, hotkeys). A tree browser whose properties are
// numbered in creation order; every edit and every change of the current item goes to the host
// page (Client) unless the program itself is filling the tree (suppressNotifications). Value
// bindings copy one field of the host's working copy of a settings record into one property and
// back. Which branches are open and where the tree is scrolled is kept in an
// Options::ExpansionState node that the host chooses.
//
// Rebuild protocol of the subclasses: save suppressNotifications and set it; clear the browser and
// the manager; deleteBindings; clearPropertyIndexes (and clearPropertyIds where ids are used);
// build the tree; restore suppressNotifications. A host whose control has expansionStateLoaded
// saves the expansion state before the rebuild and restores it after.
//
// Colours in settings records are ints with red in the lowest byte (red + green * 256 +
// blue * 65536); the colour binding converts between that and QColor.
//
// Threads: GUI thread only.
#include "Engine/settings/ExpansionState.h"
#include "widgets/propertybrowser/QtProperty.h"
#include "widgets/propertybrowser/QtTreePropertyBrowser.h"

#include <QHash>
#include <QKeySequence>
#include <QStringList>
#include <QVariant>

#include <string>
#include <vector>

class QtBrowserItem;
class QtVariantEditorFactory;
class QtVariantPropertyManager;

class CustomizeUIPropertyCtrl : public QtTreePropertyBrowser
{
    Q_OBJECT
public:
    /// The page that shows the control.
    class Client
    {
    public:
        virtual ~Client() = default;
        /// A property's value changed (not while notifications are suppressed).
        virtual void onPropertyChanged(QtProperty* property, const QVariant& value) = 0;
        /// The control rebuilt its whole tree.
        virtual void onPropertiesRebuilt() {}
        /// The current item changed; null when none is current.
        virtual void onSelectionChanged(QtProperty* property) { Q_UNUSED(property); }
    };

    class IAbstractPropertyDataBinding
    {
    public:
        virtual ~IAbstractPropertyDataBinding() {}
        /// Property value -> the bound field.
        virtual void readFromProperty() = 0;
        /// The bound field -> property value.
        virtual void writeToProperty() = 0;
    };

    /// Binds one field (not owned) to one property (not owned).
    template <class T>
    class AbstractPropertyDataBinding : public IAbstractPropertyDataBinding
    {
    public:
        AbstractPropertyDataBinding(T* data, QtVariantProperty* property)
            : data(data)
            , property(property)
        {
        }
        T* data;
        QtVariantProperty* property;
    };

    class StringPropertyDataBinding : public AbstractPropertyDataBinding<std::string>
    {
    public:
        using AbstractPropertyDataBinding::AbstractPropertyDataBinding;
        void readFromProperty() override { *data = property->value().toString().toStdString(); }
        void writeToProperty() override { property->setValue(QString::fromStdString(*data)); }
    };
    class IntPropertyDataBinding : public AbstractPropertyDataBinding<int>
    {
    public:
        using AbstractPropertyDataBinding::AbstractPropertyDataBinding;
        void readFromProperty() override { *data = property->value().toInt(); }
        void writeToProperty() override { property->setValue(*data); }
    };
    class BoolPropertyDataBinding : public AbstractPropertyDataBinding<bool>
    {
    public:
        using AbstractPropertyDataBinding::AbstractPropertyDataBinding;
        void readFromProperty() override { *data = property->value().toBool(); }
        void writeToProperty() override { property->setValue(*data); }
    };
    class DoublePropertyDataBinding : public AbstractPropertyDataBinding<double>
    {
    public:
        using AbstractPropertyDataBinding::AbstractPropertyDataBinding;
        void readFromProperty() override { *data = property->value().toDouble(); }
        void writeToProperty() override { property->setValue(*data); }
    };
    class ColorPropertyDataBinding : public AbstractPropertyDataBinding<int>
    {
    public:
        using AbstractPropertyDataBinding::AbstractPropertyDataBinding;
        void readFromProperty() override;
        void writeToProperty() override;
    };
    class KeySequencePropertyDataBinding : public AbstractPropertyDataBinding<QKeySequence>
    {
    public:
        using AbstractPropertyDataBinding::AbstractPropertyDataBinding;
        void readFromProperty() override;
        void writeToProperty() override { property->setValue(QVariant::fromValue(*data)); }
    };

    explicit CustomizeUIPropertyCtrl(QWidget* parent = nullptr);
    ~CustomizeUIPropertyCtrl() override;

    // ---- property creation: a null parent adds at the top level; every property is registered ----
    QtProperty* addGroupProperty(QtProperty* parent, int textId);
    QtProperty* addGroupProperty(QtProperty* parent, const QString& name);
    /// A property of the value's type holding the value.
    QtProperty* addProperty(QtProperty* parent, int textId, const QVariant& value);
    QtProperty* addProperty(QtProperty* parent, const QString& name, const QVariant& value);
    /// A choice: "enumNames" = choices, value = index.
    QtProperty* addEnumProperty(QtProperty* parent, int textId, const QStringList& choices, int index);
    QtProperty* addEnumProperty(QtProperty* parent, const QString& name, const QStringList& choices, int index);
    /// Gives a property the subclass made through the manager the next creation index.
    void registerProperty(QtProperty* property);

    // ---- queries and bookkeeping ----
    /// The property whose sub-properties include `child`; null for a top-level property.
    QtProperty* parentProperty(QtProperty* child) const;
    /// Creation index; -1 for a property never registered.
    int propertyIndex(QtProperty* property) const;
    void clearPropertyIndexes();
    void setPropertyId(QtProperty* property, int id);
    /// The attached id; 0 when none.
    int propertyId(QtProperty* property) const;
    bool hasPropertyId(QtProperty* property) const;
    void clearPropertyIds();
    /// Deletes every binding and empties the list (start of a rebuild).
    void deleteBindings();
    /// Writes every bound field into its property, without telling the client.
    void writeBindingsToProperties();
    /// Reads every property into its bound field.
    void readBindingsFromProperties();

    void saveExpansionState(Options::ExpansionState::Node* node);
    void restoreExpansionState(Options::ExpansionState::Node* node);

    QtVariantPropertyManager* manager = nullptr;
    std::vector<IAbstractPropertyDataBinding*> bindings;
    Client* client = nullptr;
    QHash<QtProperty*, int> propertyIds;
    QHash<QtProperty*, int> propertyIndexes;
    bool suppressNotifications = false;
    int nextPropertyIndex = 0;
    int savedScrollPos = 0;
    bool expansionStateLoaded = false;

public slots:
    virtual void OnPropertyChanged(QtProperty* property, const QVariant& value);
    virtual void OnSelectionChanged(QtBrowserItem* item);
    void OnUpdateScrollPos();

private:
    QtProperty* attach(QtProperty* parent, QtProperty* property);
    QtVariantEditorFactory* factory = nullptr;
};
