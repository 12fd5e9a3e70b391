#include "views/scales/ScaleWindowState.h"

#include "views/framework/GuiControllerQt.h"
#include "views/scales/ScaleWindow.h"

namespace ScaleWindowStates {

bool ScaleWindowState::onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    (void)point;
    controller->setState(static_cast<unsigned>(scale->waitStateIndex));
    return true;
}

} // namespace ScaleWindowStates
