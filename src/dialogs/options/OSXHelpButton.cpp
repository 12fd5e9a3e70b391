#include "dialogs/options/OSXHelpButton.h"

#include "widgets/IconTile.h"

namespace {
constexpr int menuImagesStrip = 7; // "hiresMenuImages@2x.png"
}

OSXHelpButton::OSXHelpButton(QWidget* parent) : QToolButton(parent)
{
    setFixedSize(21, 21);
    setIconSize(QSize(21, 21));
    setIcon(IconTile::getInstance(menuImagesStrip).getIcon(1));
    setAutoRaise(true);
}
