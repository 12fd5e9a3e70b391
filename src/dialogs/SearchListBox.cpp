#include "dialogs/SearchListBox.h"

#include "dialogs/SearchHistoryAccess.h"

#include "Engine/settings/SearchHistoryData.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

SearchListBox::SearchListBox(QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("SearchListBox", text); };
    setObjectName(QStringLiteral("SearchListBox"));
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::StyledPanel);
    model = new QStandardItemModel(this);
    list = new QListView(this);
    list->setObjectName(QStringLiteral("list"));
    list->setModel(model);
    list->setFocusPolicy(Qt::NoFocus);
    list->setMouseTracking(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    markerTextsBox = new QCheckBox(tr("Marker texts"), this);
    markerTextsBox->setObjectName(QStringLiteral("markerTextsBox"));
    markerTextsBox->setToolTip(tr("Search marker texts"));
    markerTextsBox->setFocusPolicy(Qt::NoFocus);
    fileNamesBox = new QCheckBox(tr("File names"), this);
    fileNamesBox->setObjectName(QStringLiteral("fileNamesBox"));
    fileNamesBox->setToolTip(tr("Search file names and paths"));
    fileNamesBox->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(list);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(markerTextsBox);
    row->addStretch();
    row->addWidget(fileNamesBox);
    row->addStretch();
    layout->addLayout(row);

    connect(list, &QListView::entered, this, &SearchListBox::OnItemEntered);
    hide();

    // The boxes start from the types of the most recent term.
    const SearchHistoryData* history = SearchHistoryAccess::history();
    const QSignalBlocker blockTexts(markerTextsBox);
    const QSignalBlocker blockNames(fileNamesBox);
    if (history == nullptr || history->terms.empty()) {
        markerTextsBox->setChecked(true);
        fileNamesBox->setChecked(true);
    } else {
        const unsigned int types = history->terms.back().flags;
        markerTextsBox->setChecked((types & 1u) != 0);
        fileNamesBox->setChecked((types & 2u) != 0);
        ensureOneChecked(fileNamesBox);
    }
    list->installEventFilter(this);
}

SearchListBox::~SearchListBox() = default;

void SearchListBox::ensureOneChecked(QCheckBox* box)
{
    if (markerTextsBox->isChecked() || fileNamesBox->isChecked())
        return;
    const QSignalBlocker block(box);
    box->setChecked(true);
}

void SearchListBox::loadHistoryAndShow()
{
    model->clear();
    const SearchHistoryData* history = SearchHistoryAccess::history();
    if (history == nullptr)
        return;
    for (auto term = history->terms.rbegin(); term != history->terms.rend(); ++term) {
        auto* item = new QStandardItem(QString::fromStdString(term->term));
        item->setData(static_cast<int>(term->flags & SearchHistoryAccess::typeMask), Qt::UserRole);
        model->appendRow(item);
    }
}

void SearchListBox::OnItemEntered(const QModelIndex& index)
{
    const QSignalBlocker block(list);
    list->setCurrentIndex(index);
}

bool SearchListBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list && event->type() == QEvent::Show)
        loadHistoryAndShow();
    return QFrame::eventFilter(watched, event);
}
