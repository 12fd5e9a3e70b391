#pragma once
// The names of the toolbar icon sizes, index = the options' "toolbarIconSize" (0 .. 4), shared by
// the advanced settings page and the toolbar editor.
#include <QStringList>

QStringList toolbarIconSizeNames();
