#pragma once
// SKViewBase: the command interface of a document view. The main window forwards the commands that
// act on the open recording and its panes (clipboard, selection, filters, markers, note sliders,
// transport, pane toggles) to the active document view through it, and asks it for the states of
// those commands' actions.
//
// The operations come from the command table (res/Commands.tsv), in ascending command-id order:
// for each view command its operation (no arguments), and right after it, for commands whose
// action state the view keeps, its update operation, which receives the command's own action and
// sets only that action's properties (checkable and checked, enabled). Names follow the command:
// ID_EDIT_UNDO gives onEditUndo and onUpdateEditUndo, unless the table names the operation.
// onToolsStartanalyzer is the view's record operation; the main window's record handler calls it.
//
// Threads: main thread only.
#include "views/SKViewBaseOperations.h"

class QAction;

class SKViewBase
{
public:
    virtual ~SKViewBase() = default;

#define LUMAREL_SKVIEW_OPERATION(id, name) virtual void name() = 0;
#define LUMAREL_SKVIEW_UPDATE(id, name) virtual void name(QAction* action) = 0;
    LUMAREL_VIEW_INTERFACE(LUMAREL_SKVIEW_OPERATION, LUMAREL_SKVIEW_UPDATE)
#undef LUMAREL_SKVIEW_OPERATION
#undef LUMAREL_SKVIEW_UPDATE
};
