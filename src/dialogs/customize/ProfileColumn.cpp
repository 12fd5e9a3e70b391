#include "dialogs/customize/ProfileColumn.h"

#include "dialogs/customize/FormNaming.h"
#include "widgets/FontStyleComboBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

ProfileColumn ProfileColumn::build(QWidget* parent, QBoxLayout* row)
{
    ProfileColumn column;
    column.panel = FormNaming::named(new QWidget(parent), "profilePanel");
    row->addWidget(column.panel);
    column.layout = new QVBoxLayout(column.panel);
    column.layout->setContentsMargins(0, 0, 0, 0);
    column.layout->setSpacing(6);
    auto* label = FormNaming::named(new QLabel(QObject::tr("Profile:"), column.panel), "label");
    column.layout->addWidget(label);
    column.profiles = FormNaming::named(new FontStyleComboBox(column.panel), "schemeListCombo");
    label->setBuddy(column.profiles);
    column.layout->addWidget(column.profiles);
    column.renameCopy = FormNaming::named(new QPushButton(QObject::tr("Rename / Copy"), column.panel), "renameCopyButton");
    column.remove = FormNaming::named(new QPushButton(QObject::tr("Delete"), column.panel), "deleteButton");
    column.readOnly = FormNaming::named(new QCheckBox(QObject::tr("Read-only"), column.panel), "isReadOnlyCheckBox");
    for (QWidget* control : {static_cast<QWidget*>(column.renameCopy), static_cast<QWidget*>(column.remove),
                             static_cast<QWidget*>(column.readOnly)})
        column.layout->addWidget(control);
    return column;
}
