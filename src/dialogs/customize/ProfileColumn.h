#pragma once
// The profile column the customisation pages share: "Profile:" over the profile list, then
// Rename / Copy, Delete and Read-only. A page adds its own controls below it through `layout`.

class FontStyleComboBox;
class QBoxLayout;
class QCheckBox;
class QPushButton;
class QVBoxLayout;
class QWidget;

struct ProfileColumn
{
    QWidget* panel = nullptr;
    QVBoxLayout* layout = nullptr;
    FontStyleComboBox* profiles = nullptr;
    QPushButton* renameCopy = nullptr;
    QPushButton* remove = nullptr;
    QCheckBox* readOnly = nullptr;

    // Builds the column on `parent` and appends it to `row`.
    static ProfileColumn build(QWidget* parent, QBoxLayout* row);
};
