#pragma once
// ToolbarEditorHost: what the toolbar editor needs of the main window, which lives in a higher
// layer: the command actions (icon and text of a command), the toolbar controls' names and icons,
// and rebuilding the toolbars from the current toolbar layout.
//
// Threads: GUI thread only.
class QAction;
class QIcon;
class QString;

class ToolbarEditorHost
{
public:
    virtual ~ToolbarEditorHost() = default;
    /// The command's action, or null when the command has none.
    virtual QAction* actionForCommand(int id) const = 0;
    /// True, with the text (and for some an icon), for the toolbar controls, separator and spacer.
    virtual bool createToolbarItem(int id, QString& text, QIcon& icon) = 0;
    /// Rebuilds every toolbar from the current toolbar layout and the toolbar options.
    virtual void createToolBars() = 0;
};
