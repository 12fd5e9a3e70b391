#include "dialogs/customize/ToolbarIconSizeNames.h"

#include <QCoreApplication>

QStringList toolbarIconSizeNames()
{
    return {QCoreApplication::translate("CustomizeOtherOptionsCtrl", "Extra Small"),
            QCoreApplication::translate("CustomizeOtherOptionsCtrl", "Small"),
            QCoreApplication::translate("CustomizeOtherOptionsCtrl", "Normal"),
            QCoreApplication::translate("CustomizeOtherOptionsCtrl", "Large"),
            QCoreApplication::translate("CustomizeOtherOptionsCtrl", "Extra Large")};
}
