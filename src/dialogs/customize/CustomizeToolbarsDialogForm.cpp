#include "dialogs/customize/CustomizeToolbarsDialogForm.h"

#include "widgets/CustomListWidget.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/NumericEditWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace CustomizeToolbarsDialogFormDetail {

template <class Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("CustomizeToolbarsDialog", text);
}

QToolButton* arrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow, const QString& tip)
{
    auto* button = named(new QToolButton(parent), name);
    button->setArrowType(arrow);
    button->setToolTip(tip);
    return button;
}

} // namespace CustomizeToolbarsDialogFormDetail

namespace TbForm = CustomizeToolbarsDialogFormDetail;

void Ui::CustomizeToolbarsDialog::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("CustomizeToolbarsDialog"));
    dialog->resize(1067, 952);
    dialog->setSizeGripEnabled(true);
    dialog->setWindowTitle(TbForm::tr("Customize Toolbars"));

    verticalLayout = TbForm::named(new QVBoxLayout(dialog), "verticalLayout");
    gridLayout = TbForm::named(new QGridLayout(), "gridLayout");
    gridLayout->setHorizontalSpacing(12);
    gridLayout->setVerticalSpacing(0);
    gridLayout->setColumnStretch(0, 1);
    verticalLayout->addLayout(gridLayout);

    label = TbForm::named(new QLabel(TbForm::tr("Available elements:"), dialog), "label");
    label_2 = TbForm::named(new QLabel(TbForm::tr("Current toolbar:"), dialog), "label_2");
    gridLayout->addWidget(label, 0, 0);
    gridLayout->addWidget(label_2, 0, 2);

    // ---- the right-hand column ----
    verticalLayout_3 = TbForm::named(new QVBoxLayout(), "verticalLayout_3");
    gridLayout->addLayout(verticalLayout_3, 0, 3, 2, 1);
    profilePanel = TbForm::named(new QWidget(dialog), "profilePanel");
    verticalLayout_3->addWidget(profilePanel);
    verticalLayout_4 = TbForm::named(new QVBoxLayout(profilePanel), "verticalLayout_4");
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(12, 0, 0, 0);
    verticalLayout_5 = TbForm::named(new QVBoxLayout(), "verticalLayout_5");
    verticalLayout_5->setSpacing(6);
    verticalLayout_4->addLayout(verticalLayout_5);
    verticalLayout_6 = TbForm::named(new QVBoxLayout(), "verticalLayout_6");
    verticalLayout_6->setSpacing(0);
    verticalLayout_5->addLayout(verticalLayout_6);
    label_3 = TbForm::named(new QLabel(TbForm::tr("Profile:"), profilePanel), "label_3");
    schemeListCombo = TbForm::named(new FontStyleComboBox(profilePanel), "schemeListCombo");
    verticalLayout_6->addWidget(label_3);
    verticalLayout_6->addWidget(schemeListCombo);
    renameCopyButton = TbForm::named(new QPushButton(TbForm::tr("Rename / Copy"), profilePanel), "renameCopyButton");
    deleteButton = TbForm::named(new QPushButton(TbForm::tr("Delete"), profilePanel), "deleteButton");
    isReadOnlyCheckBox = TbForm::named(new QCheckBox(TbForm::tr("Read-only"), profilePanel), "isReadOnlyCheckBox");
    verticalLayout_5->addWidget(renameCopyButton);
    verticalLayout_5->addWidget(deleteButton);
    verticalLayout_5->addWidget(isReadOnlyCheckBox);
    verticalLayout_5->addItem(new QSpacerItem(5, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));

    horizontalLayout = TbForm::named(new QHBoxLayout(), "horizontalLayout");
    label_5 = TbForm::named(new QLabel(TbForm::tr("Rows:"), profilePanel), "label_5");
    m_numberOfRows = TbForm::named(new NumericEditWidget(profilePanel), "m_numberOfRows");
    horizontalLayout->addWidget(label_5);
    horizontalLayout->addWidget(m_numberOfRows);
    horizontalLayout->addItem(new QSpacerItem(0, 5, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_5->addLayout(horizontalLayout);
    verticalLayout_5->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_upButton = TbForm::arrowButton(profilePanel, "m_upButton", Qt::UpArrow,
                             TbForm::tr("Move current item up. You can also rearrange the items with the mouse."));
    m_downButton = TbForm::arrowButton(profilePanel, "m_downButton", Qt::DownArrow,
                               TbForm::tr("Move current item down. You can also rearrange the items with the mouse."));
    m_deleteButton = TbForm::named(new QToolButton(profilePanel), "m_deleteButton");
    m_deleteButton->setToolTip(TbForm::tr("Delete current item."));
    verticalLayout_5->addWidget(m_upButton);
    verticalLayout_5->addWidget(m_downButton);
    verticalLayout_5->addWidget(m_deleteButton);
    verticalLayout_5->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    gridLayout_2 = TbForm::named(new QGridLayout(), "gridLayout_2");
    gridLayout_2->setVerticalSpacing(10);
    gridLayout_2->setContentsMargins(12, 20, -1, 12);
    m_floatableCheckbox = TbForm::named(new QCheckBox(TbForm::tr("Toolbars are floatable"), dialog), "m_floatableCheckbox");
    m_floatableCheckbox->setToolTip(TbForm::tr("If checked, toolbars can be detached, so that they will float separately from "
                                       "the main window, for example to move them to another screen.<br/>\nThis option "
                                       "also allows the toolbars to be moved to other edges of the main window."));
    gridLayout_2->addWidget(m_floatableCheckbox, 0, 0);
    horizontalLayout_2 = TbForm::named(new QHBoxLayout(), "horizontalLayout_2");
    horizontalLayout_2->setSpacing(12);
    label_4 = TbForm::named(new QLabel(TbForm::tr("Icon Size:"), dialog), "label_4");
    m_iconSizeCombo = TbForm::named(new QComboBox(dialog), "m_iconSizeCombo");
    m_iconSizeCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    horizontalLayout_2->addWidget(label_4);
    horizontalLayout_2->addWidget(m_iconSizeCombo);
    gridLayout_2->addLayout(horizontalLayout_2, 1, 0);
    verticalLayout_3->addLayout(gridLayout_2);

    // ---- the two lists and the add button ----
    m_availableCommands = TbForm::named(new CustomListWidget(dialog), "m_availableCommands");
    m_availableCommands->setMinimumSize(350, 567);
    m_availableCommands->setToolTip(TbForm::tr("Drag items from here to the current toolbar."));
    gridLayout->addWidget(m_availableCommands, 1, 0);
    verticalLayout_2 = TbForm::named(new QVBoxLayout(), "verticalLayout_2");
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_addCommand = TbForm::arrowButton(dialog, "m_addCommand", Qt::RightArrow,
                               TbForm::tr("Click to add selected item to the current toolbar. You can also drag them over "
                                  "with the mouse."));
    verticalLayout_2->addWidget(m_addCommand);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    gridLayout->addLayout(verticalLayout_2, 1, 1);
    m_currentCommands = TbForm::named(new CustomListWidget(dialog), "m_currentCommands");
    m_currentCommands->setMinimumSize(350, 567);
    m_currentCommands->setToolTip(TbForm::tr("Drop items here, or rearrange them with the mouse."));
    gridLayout->addWidget(m_currentCommands, 1, 2);

    QWidget::setTabOrder(m_availableCommands, m_addCommand);
    QWidget::setTabOrder(m_addCommand, m_currentCommands);
    QWidget::setTabOrder(m_currentCommands, schemeListCombo);
    QWidget::setTabOrder(schemeListCombo, renameCopyButton);
    QWidget::setTabOrder(renameCopyButton, deleteButton);
    QWidget::setTabOrder(deleteButton, isReadOnlyCheckBox);
    QWidget::setTabOrder(isReadOnlyCheckBox, m_numberOfRows);
    QWidget::setTabOrder(m_numberOfRows, m_upButton);
    QWidget::setTabOrder(m_upButton, m_downButton);
    QWidget::setTabOrder(m_downButton, m_deleteButton);
    QWidget::setTabOrder(m_deleteButton, m_floatableCheckbox);
    QWidget::setTabOrder(m_floatableCheckbox, m_iconSizeCombo);
}
