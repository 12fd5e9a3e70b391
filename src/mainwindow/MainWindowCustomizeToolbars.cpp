// Tools > Customize Toolbars: the toolbar editor runs modally over the main window, which lends
// it its actions, its toolbar controls' names and icons, and its toolbar rebuild.
#include "mainwindow/MainWindowCustomizeToolbars.h"

#include "mainwindow/MainWindow.h"

#include "dialogs/customize/CustomizeToolbarsDialog.h"
#include "dialogs/customize/ToolbarEditorHost.h"

namespace MainWindowCustomizeToolbarsDetail {

class MainWindowToolbarEditorHost : public ToolbarEditorHost
{
public:
    explicit MainWindowToolbarEditorHost(MainWindow& window)
        : m_window(window)
    {
    }
    QAction* actionForCommand(int id) const override { return m_window.actionForCommand(id); }
    bool createToolbarItem(int id, QString& text, QIcon& icon) override
    {
        return m_window.createToolbarItem(id, text, icon);
    }
    void createToolBars() override { m_window.createToolBars(); }

private:
    MainWindow& m_window;
};

} // namespace MainWindowCustomizeToolbarsDetail

void runCustomizeToolbarsDialog(MainWindow& window)
{
    MainWindowCustomizeToolbarsDetail::MainWindowToolbarEditorHost host(window);
    CustomizeToolbarsDialog dialog(host, &window);
    dialog.exec();
}
