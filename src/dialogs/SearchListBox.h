#pragma once
// SearchListBox: the popup below a marker search field: the recent search terms, the most recent
// first (each item's user-role data holds its search types), and two check boxes choosing what is
// searched, marker texts and file names. It never takes the focus; the field handles its keys.
// Whenever its list is shown, the list is refilled from the search history of the engine's options.
//
// A child of the field (SearchBoxEdit). Threads: GUI thread only.
#include <QFrame>

class QCheckBox;
class QListView;
class QStandardItemModel;

class SearchListBox : public QFrame
{
    Q_OBJECT
public:
    explicit SearchListBox(QWidget* parent);
    ~SearchListBox() override;

    /// When neither box is checked, checks `box` without signals.
    void ensureOneChecked(QCheckBox* box);

    QStandardItemModel* model = nullptr;
    QListView* list = nullptr;
    QCheckBox* markerTextsBox = nullptr;
    QCheckBox* fileNamesBox = nullptr;

public slots:
    /// Refills the list from the history, the most recent term first.
    virtual void loadHistoryAndShow();
    /// Makes the hovered item the list's current item (without signals).
    virtual void OnItemEntered(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
