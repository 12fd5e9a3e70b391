#include "dialogs/SearchBoxEdit.h"

#include "dialogs/SearchBoxClient.h"
#include "dialogs/SearchHistoryAccess.h"
#include "dialogs/SearchListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>

SearchBoxEdit::SearchBoxEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("SearchBoxEdit"));
    delayTimer = new QTimer(this);
    delayTimer->setSingleShot(true);
    popup = new SearchListBox(this);
    popup->list->setFocusProxy(this);

    for (QObject* part : {static_cast<QObject*>(popup->list), static_cast<QObject*>(popup->markerTextsBox),
                          static_cast<QObject*>(popup->fileNamesBox), static_cast<QObject*>(popup),
                          static_cast<QObject*>(this)})
        part->installEventFilter(this);

    connect(popup->list, &QListView::activated, this, &SearchBoxEdit::slotRecentSearchChosen);
    connect(popup->list, &QListView::clicked, this, &SearchBoxEdit::slotRecentSearchChosen);
    connect(popup->markerTextsBox, &QCheckBox::toggled, this, &SearchBoxEdit::OnBnClickedSearchDescription);
    connect(popup->fileNamesBox, &QCheckBox::toggled, this, &SearchBoxEdit::OnBnClickedSearchFilename);

    setClearButtonEnabled(true);
    // Queued, as the line edit clears its text queued: the notice then follows the clearing, and
    // the typing pause the clearing starts is stopped again.
    if (auto* clear = findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")))
        connect(clear, &QAction::triggered, this, &SearchBoxEdit::onClearButtonClicked, Qt::QueuedConnection);

    connect(this, &QLineEdit::textChanged, this, &SearchBoxEdit::slotTextChanged);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        slotDoSearch();
        popup->hide();
    });
    connect(delayTimer, &QTimer::timeout, this, &SearchBoxEdit::slotDoSearch);
    popup->hide();
}

SearchBoxEdit::~SearchBoxEdit() = default;

void SearchBoxEdit::slotTextChanged()
{
    delayTimer->start(typingDelayMs);
}

void SearchBoxEdit::slotDoSearch()
{
    delayTimer->stop();
    const QString typed = text();
    const bool blank = typed.simplified().isEmpty();
    if (client != nullptr)
        client->search(blank ? QString() : typed);
    if (blank)
        return;
    const QStandardItemModel* model = popup->model;
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->item(row, 0) != nullptr && model->item(row, 0)->text() == typed)
            return;
    showPopup();
}

void SearchBoxEdit::onClearButtonClicked()
{
    delayTimer->stop();
    if (popup->isVisible())
        popup->hide();
    if (client != nullptr)
        client->search(QString());
}

void SearchBoxEdit::slotRecentSearchChosen(const QModelIndex& index)
{
    int types = index.data(Qt::UserRole).toInt();
    if ((types & int(SearchHistoryAccess::typeMask)) == 0)
        types |= 2;
    {
        const QSignalBlocker blockTexts(popup->markerTextsBox);
        const QSignalBlocker blockNames(popup->fileNamesBox);
        popup->markerTextsBox->setChecked((types & 1) != 0);
        popup->fileNamesBox->setChecked((types & 2) != 0);
    }
    if (!popup->isVisible())
        return;
    setText(index.data(Qt::DisplayRole).toString());
    delayTimer->stop();
    popup->hide();
    if (client != nullptr)
        client->recentSearchChosen(text(), types);
}

void SearchBoxEdit::showPopup()
{
    popup->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), popup->sizeHint().height())));
    if (!popup->isVisible())
        popup->show();
}

void SearchBoxEdit::OnBnClickedSearchDescription()
{
    typeBoxToggled(popup->markerTextsBox);
}

void SearchBoxEdit::OnBnClickedSearchFilename()
{
    typeBoxToggled(popup->fileNamesBox);
}

void SearchBoxEdit::typeBoxToggled(QCheckBox* box)
{
    popup->ensureOneChecked(box);
    if (client == nullptr)
        return;
    client->searchTypesChanged(currentTypes());
    box->setFocus();
}

int SearchBoxEdit::currentTypes() const
{
    const SearchHistoryData* history = SearchHistoryAccess::history();
    int types = 0;
    if (!isVisible() && history != nullptr && !history->terms.empty())
        types = static_cast<int>(history->terms.back().flags & SearchHistoryAccess::typeMask);
    else
        types = (popup->markerTextsBox->isChecked() ? 1 : 0) + (popup->fileNamesBox->isChecked() ? 2 : 0);
    return types == 0 ? 2 : types;
}

void SearchBoxEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("  ") + QCoreApplication::translate("SearchBoxEdit", "<search Markers>"));
}

void SearchBoxEdit::mousePressEvent(QMouseEvent* event)
{
    if (hasFocus() && !popup->isVisible()) {
        showPopup();
        setFocus();
    }
    QLineEdit::mousePressEvent(event);
}

void SearchBoxEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    update();
}

void SearchBoxEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    update();
}

bool SearchBoxEdit::event(QEvent* event)
{
    if (popup != nullptr && popup->isVisible()) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                // A shortcut override is accepted so that no Escape shortcut of the window fires.
                if (event->type() == QEvent::KeyPress)
                    popup->hide();
                event->accept();
                return true;
            }
            if (event->type() == QEvent::KeyPress && (key == Qt::Key_Tab || key == Qt::Key_Backtab))
                popup->hide();
        }
    }
    return QLineEdit::event(event);
}

bool SearchBoxEdit::isPopupPart(QObject* object) const
{
    return object == popup || object == popup->list || object == popup->markerTextsBox ||
           object == popup->fileNamesBox;
}

QWidget* SearchBoxEdit::clearButton() const
{
    // The clear action's button is the line edit's only tool-button child.
    return findChild<QToolButton*>();
}

bool SearchBoxEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        // While the popup is open the field keeps editing: a focus-out would end it.
        if (event->type() == QEvent::FocusOut && popup->isVisible())
            return true;
        return QLineEdit::eventFilter(watched, event);
    }
    if (!isPopupPart(watched))
        return QLineEdit::eventFilter(watched, event);
    const bool onCheckBox = watched == popup->markerTextsBox || watched == popup->fileNamesBox;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return this->event(event);
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return onCheckBox ? false : this->event(event);
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The press in the field's coordinates, the popup lying right below the field.
        const QPoint local = watched == popup ? press->position().toPoint()
                                              : static_cast<QWidget*>(watched)->mapTo(popup, press->position().toPoint());
        const QPoint at(local.x(), local.y() + height());
        const QRect popupRect(QPoint(0, height()), popup->size());
        if (popup->isVisible() && !popupRect.contains(at) && !rect().contains(at)) {
            popup->hide();
            setFocus();
            return false;
        }
        if (popup->isVisible() && !text().isEmpty()) {
            const int top = (height() - 16) / 2;
            const QRect clearSquare(QPoint(width() - 20, top), QPoint(width() - 5, top + 15));
            if (clearSquare.contains(at)) {
                if (auto* button = qobject_cast<QToolButton*>(clearButton()))
                    button->click();
                else if (auto* clear = findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")))
                    clear->trigger();
                return true;
            }
        }
        return onCheckBox ? false : this->event(event);
    }
    default:
        return QLineEdit::eventFilter(watched, event);
    }
}
