#pragma once
// The scoped wait cursor lives with the cursor service in the views layer, so that the document
// view and the panes can use it too; widgets and dialogs keep including it from here.
#include "views/framework/WaitCursor.h"
