#pragma once
// VowelChartPanel: the control strip of the vowel chart: a profile row (the profile list with
// rename/copy, delete and read-only controls, normally hidden) above a toolbar with the vowel
// chart's commands, which are the main window's actions (their handling lives there). The panel
// only builds itself, fixes its height and shows or hides the profile row; its owner fills the
// profile list and handles its buttons.
//
// Threads: main thread.

#include <QPointer>
#include <QToolBar>
#include <QWidget>

class FontStyleComboBox;
class MainWindowBase;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QPushButton;

class QVBoxLayout;

namespace Ui {

/// The panel's form (translation context "VowelChartPanel").
struct VowelChartPanel
{
    QVBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    FontStyleComboBox* m_schemeList = nullptr;
    QWidget* m_profileWidget = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QHBoxLayout* m_layoutProfile1 = nullptr;
    QPushButton* m_saveSchemeButton = nullptr;
    QPushButton* m_deleteSchemeButton = nullptr;
    QHBoxLayout* m_layoutProfile2 = nullptr;
    QCheckBox* m_isReadOnlyCheckBox = nullptr;
    QFrame* m_profileLine = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QHBoxLayout* m_horizontalLayout_toolbar = nullptr;

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
};

} // namespace Ui

class VowelChartPanel : public QWidget, public Ui::VowelChartPanel
{
public:
    /// window: whose actions the toolbar shows (null: the application's main window, if any).
    explicit VowelChartPanel(QWidget* parent, const MainWindowBase* window = nullptr);

    void showProfileWidget(bool show);
    QToolBar* getToolBar() const { return toolbar; }

private:
    void buildToolBar(const MainWindowBase* window);

    QPointer<QToolBar> toolbar;
};
