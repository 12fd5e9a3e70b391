#include "dialogs/ProfileContentList.h"

#include "Engine/settings/ProfileContentKinds.h"
#include "Engine/settings/SettingsSchema.h"

#include <QListWidget>
#include <QSignalBlocker>

void addProfileContentRow(QListWidget* list, int type, const SettingsSchema* profile)
{
    QString text = QString::fromStdString(contentKindDisplayText(type));
    bool included = false;
    if (profile != nullptr) {
        const std::string description = profile->getContentDescription(type);
        if (!description.empty())
            text += QStringLiteral(": ") + QString::fromStdString(description);
        included = (profile->includedContent & (1LL << type)) != 0;
    }
    const QSignalBlocker blocker(list);
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::CheckStateRole, included ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, type);
    list->addItem(item);
}

std::int64_t checkedProfileContentMask(const QListWidget* list)
{
    std::int64_t mask = 0;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        if (item->checkState() == Qt::Checked)
            mask |= std::int64_t(1) << item->data(Qt::UserRole).toInt();
    }
    return mask;
}
