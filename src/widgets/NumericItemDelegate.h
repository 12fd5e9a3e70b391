#pragma once
// NumericItemDelegate: edits the cells of an item view with a NumericEditWidget that opens as a
// frameless popup over the cell. Each item configures its editor through data roles (below); the
// value goes back to the model under valueRole. While an editor is open the delegate watches the
// application's events: a click elsewhere, Return, Enter or Escape commits and closes it (Escape
// keeps the edited value too), a click on another cell opens that cell at once, and moving the
// window underneath or closing its dialog commits as well. Subclasses override the hooks.
//
// Threads: GUI thread only.
#include <QPointer>
#include <QStyledItemDelegate>

class NumericEditWidget;
class QAbstractItemView;
class QKeyEvent;

class NumericItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Item data roles; defaults apply when a role holds no valid data.
    static constexpr int valueRole = Qt::UserRole + 64;    ///< double, 0
    static constexpr int minimumRole = Qt::UserRole + 65;  ///< double, 0
    static constexpr int maximumRole = Qt::UserRole + 66;  ///< double, 1e9
    static constexpr int stepRole = Qt::UserRole + 67;     ///< double, 1
    static constexpr int decimalsRole = Qt::UserRole + 68; ///< int, 2
    static constexpr int unitRole = Qt::UserRole + 69;     ///< int unit code, 0
    static constexpr int logSliderRole = Qt::UserRole + 70; ///< bool, true
    static constexpr int readOnlyRole = Qt::UserRole + 71; ///< bool: no editor, false

    struct EditorSettings
    {
        double minimum = 0.0;
        double maximum = 1e9;
        double step = 1.0;
        double value = 0.0;
        int unit = 0;
        int decimals = 2;
        bool logSlider = true;
    };

    explicit NumericItemDelegate(QAbstractItemView* view);
    ~NumericItemDelegate() override;

    /// Writes the open editor's value to the model and closes it; nothing without one.
    virtual void commitAndCloseEditor();
    /// Fills the settings of the index's editor; false: no editor for it.
    virtual bool editorSettings(const QModelIndex& index, EditorSettings& settings) const;
    virtual double value(const QModelIndex& index) const;
    virtual void setValue(QAbstractItemModel* model, const QModelIndex& index, double v) const;
    /// Called for every editor created, before it is shown.
    virtual void editorCreated(NumericEditWidget* editor, const QModelIndex& index);
    /// Tab, Backtab and the arrow keys while an editor is open; true consumes the key.
    virtual bool handleNavigationKey(QKeyEvent* event);

    bool isEditorVisible() const;
    /// The open editor, or null.
    NumericEditWidget* openEditor() const;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editorWidget, const QModelIndex& index) const override;
    void setModelData(QWidget* editorWidget, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editorWidget, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QAbstractItemView* view;

private:
    bool belongsToEditor(QObject* watched) const;

    mutable QPointer<NumericEditWidget> editor;
};
