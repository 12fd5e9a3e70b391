#pragma once
// The form of the toolbar editor: the available elements on the left, the arrow button, the
// current toolbar's rows, and on the right the profile panel, the row count, the move and delete
// buttons and the two toolbar options. Texts are translated in the context
// "CustomizeToolbarsDialog".
class CustomListWidget;
class FontStyleComboBox;
class NumericEditWidget;
class QCheckBox;
class QComboBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace Ui {

class CustomizeToolbarsDialog
{
public:
    void setupUi(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QWidget* profilePanel = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QVBoxLayout* verticalLayout_5 = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QLabel* label_3 = nullptr;
    FontStyleComboBox* schemeListCombo = nullptr;
    QPushButton* renameCopyButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QCheckBox* isReadOnlyCheckBox = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label_5 = nullptr;
    NumericEditWidget* m_numberOfRows = nullptr;
    QToolButton* m_upButton = nullptr;
    QToolButton* m_downButton = nullptr;
    QToolButton* m_deleteButton = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QCheckBox* m_floatableCheckbox = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label_4 = nullptr;
    QComboBox* m_iconSizeCombo = nullptr;
    CustomListWidget* m_availableCommands = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QToolButton* m_addCommand = nullptr;
    CustomListWidget* m_currentCommands = nullptr;
};

} // namespace Ui
