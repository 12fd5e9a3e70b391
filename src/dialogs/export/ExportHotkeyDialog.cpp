#include "dialogs/export/ExportHotkeyDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ExportHotkeyDialog::ExportHotkeyDialog(QWidget* parent, const QString& hotkeyText, bool captureCursor)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportHotkeyDialog"));
    setWindowTitle(tr("Export with Hotkey"));
    resize(386, 128);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->setContentsMargins(12, 12, 12, 12);

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(false);
    label->setText(tr("Your settings have been saved.\nYou can now press (%1) whenever you want to capture a new image.")
                       .arg(hotkeyText));
    layout->addWidget(label);

    auto* checkRow = new QHBoxLayout();
    m_captureCursorControl = new QCheckBox(tr("include mouse cursor in capture"), this);
    m_captureCursorControl->setObjectName(QStringLiteral("m_captureCursorControl"));
    checkRow->addStretch();
    checkRow->addWidget(m_captureCursorControl);
    checkRow->addStretch();
    layout->addLayout(checkRow);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setCenterButtons(true);
    layout->addWidget(buttonBox);

    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_captureCursorControl->setChecked(captureCursor);
    adjustSize();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

bool ExportHotkeyDialog::isCaptureCursorChecked() const
{
    return m_captureCursorControl->isChecked();
}
