#include "dialogs/customize/ColorSchemeLinkedColors.h"

#include "dialogs/customize/CustomizeLinkedColorsCtrl.h"

#include <QBoxLayout>

ColorSchemeLinkedColors::ColorSchemeLinkedColors(QWidget* parent)
    : QWidget(parent)
    , m_control(new CustomizeLinkedColorsCtrl(this))
{
    setObjectName(QStringLiteral("ColorSchemeLinkedColors"));
    setWindowTitle(tr("Linked UI Colors"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_control);
}

ColorSchemeLinkedColors::~ColorSchemeLinkedColors() = default;
