#include "dialogs/options/OSXHelpButton.h"

#include "widgets/IconTile.h"

namespace {
constexpr int menuImagesStrip = 7; // "hiresMenuImages@2x.png"
constexpr int helpTile = 1;
} // namespace

OSXHelpButton::OSXHelpButton(QWidget* parent) : CircularButton(parent)
{
    setFixedSize(21, 21);
    setIconSize(QSize(21, 21));
    setIcon(IconTile::getInstance(menuImagesStrip).getIcon(helpTile));
    setToolTip(tr("Help"));
}
