#include "dialogs/options/OSXHelpButton.h"

OSXHelpButton::OSXHelpButton(QWidget* parent) : QToolButton(parent)
{
    setFixedSize(21, 21);
    setIconSize(QSize(21, 21));
    // The menu icon strip of this build has no help glyph: the button shows a question mark.
    setText(QStringLiteral("?"));
    setToolTip(tr("Help"));
}
