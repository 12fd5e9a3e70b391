#pragma once
// SearchBoxEdit: the one-line marker search field. A typed term goes to the search client one
// second after the last key, on Return, or when the field loses the focus; the clear button sends
// an empty search. Below the field a popup (SearchListBox) lists the recent terms and the two
// search-type boxes (marker texts, file names; the last checked box cannot be unchecked). Picking
// a recent term fills the field and reports it with its stored types. While the field is empty
// and unfocused it shows "<search Markers>".
//
// The popup never takes the focus: the field filters its events, handing keys (and mouse input
// outside the check boxes) to itself, and keeps its own focus while the popup is open. Escape
// closes only the popup. Without a client the field searches nothing.
//
// Threads: GUI thread only.
#include <QLineEdit>

class QCheckBox;
class QTimer;
class SearchBoxClient;
class SearchListBox;

class SearchBoxEdit : public QLineEdit
{
    Q_OBJECT
public:
    /// The pause after the last key before a typed term is searched.
    static constexpr int typingDelayMs = 1000;

    explicit SearchBoxEdit(QWidget* parent = nullptr);
    ~SearchBoxEdit() override;

    /// The search types to use: while the field is not shown, those of the most recent term of
    /// the history (when there is one); otherwise 1 for marker texts plus 2 for file names as
    /// checked. A set without either bit gives 2.
    int currentTypes() const;

    QTimer* delayTimer = nullptr;
    /// Not owned; none until an owner sets it.
    SearchBoxClient* client = nullptr;
    SearchListBox* popup = nullptr;

public slots:
    void slotDoSearch();
    void onClearButtonClicked();
    void slotTextChanged();
    void slotRecentSearchChosen(const QModelIndex& index);
    void showPopup();
    void OnBnClickedSearchDescription();
    void OnBnClickedSearchFilename();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void typeBoxToggled(QCheckBox* box);
    bool isPopupPart(QObject* object) const;
    /// The line edit's own clear button.
    QWidget* clearButton() const;
};
