#include "mainwindow/VowelChartPanel.h"

#include "mainwindow/MainWindow.h"
#include "widgets/FontStyleComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString panelText(const char* text)
{
    return QCoreApplication::translate("VowelChartPanel", text);
}

void setFontRecursively(QWidget* widget, const QFont& font, const QWidget* except)
{
    for (QObject* child : widget->children()) {
        QWidget* w = qobject_cast<QWidget*>(child);
        if (w == nullptr || w == except)
            continue;
        w->setFont(font);
        setFontRecursively(w, font, except);
    }
}

const MainWindowBase* applicationMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (const MainWindowBase* window = qobject_cast<const MainWindowBase*>(w))
            return window;
    }
    return nullptr;
}

} // namespace

void Ui::VowelChartPanel::setupUi(QWidget* panel)
{
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("VowelChartPanel"));
    panel->resize(287, 174);
    panel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_mainLayout = new QVBoxLayout(panel);
    m_mainLayout->setObjectName(QStringLiteral("m_mainLayout"));
    m_mainLayout->setContentsMargins(0, 0, 0, 0);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    const QMargins defaults = horizontalLayout_2->contentsMargins();
    horizontalLayout_2->setContentsMargins(0, defaults.top(), 1, defaults.bottom());
    m_schemeList = new FontStyleComboBox(panel);
    m_schemeList->setObjectName(QStringLiteral("m_schemeList"));
    horizontalLayout_2->addWidget(m_schemeList);
    m_mainLayout->addLayout(horizontalLayout_2);

    m_profileWidget = new QWidget(panel);
    m_profileWidget->setObjectName(QStringLiteral("m_profileWidget"));
    verticalLayout_3 = new QVBoxLayout(m_profileWidget);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    m_layoutProfile1 = new QHBoxLayout();
    m_layoutProfile1->setObjectName(QStringLiteral("m_layoutProfile1"));
    m_layoutProfile1->setSpacing(4);
    m_layoutProfile1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_saveSchemeButton = new QPushButton(m_profileWidget);
    m_saveSchemeButton->setObjectName(QStringLiteral("m_saveSchemeButton"));
    m_layoutProfile1->addWidget(m_saveSchemeButton);
    m_deleteSchemeButton = new QPushButton(m_profileWidget);
    m_deleteSchemeButton->setObjectName(QStringLiteral("m_deleteSchemeButton"));
    m_layoutProfile1->addWidget(m_deleteSchemeButton);
    verticalLayout_3->addLayout(m_layoutProfile1);
    m_layoutProfile2 = new QHBoxLayout();
    m_layoutProfile2->setObjectName(QStringLiteral("m_layoutProfile2"));
    m_layoutProfile2->setSpacing(4);
    const QMargins second = m_layoutProfile2->contentsMargins();
    m_layoutProfile2->setContentsMargins(second.left(), second.top(), second.right(), 8);
    m_layoutProfile2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_isReadOnlyCheckBox = new QCheckBox(m_profileWidget);
    m_isReadOnlyCheckBox->setObjectName(QStringLiteral("m_isReadOnlyCheckBox"));
    m_isReadOnlyCheckBox->setLayoutDirection(Qt::LeftToRight);
    m_layoutProfile2->addWidget(m_isReadOnlyCheckBox);
    verticalLayout_3->addLayout(m_layoutProfile2);
    m_profileLine = new QFrame(m_profileWidget);
    m_profileLine->setObjectName(QStringLiteral("m_profileLine"));
    m_profileLine->setFrameShape(QFrame::HLine);
    m_profileLine->setFrameShadow(QFrame::Sunken);
    verticalLayout_3->addWidget(m_profileLine);
    m_mainLayout->addWidget(m_profileWidget);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    const QMargins third = horizontalLayout->contentsMargins();
    horizontalLayout->setContentsMargins(0, third.top(), third.right(), third.bottom());
    m_horizontalLayout_toolbar = new QHBoxLayout();
    m_horizontalLayout_toolbar->setObjectName(QStringLiteral("m_horizontalLayout_toolbar"));
    horizontalLayout->addLayout(m_horizontalLayout_toolbar);
    m_mainLayout->addLayout(horizontalLayout);
    retranslateUi(panel);
}

void Ui::VowelChartPanel::retranslateUi(QWidget* panel)
{
    panel->setWindowTitle(panelText("Form"));
    m_saveSchemeButton->setText(panelText("Rename / Copy"));
    m_deleteSchemeButton->setText(panelText("Delete"));
    m_isReadOnlyCheckBox->setText(panelText("Read-only"));
}

VowelChartPanel::VowelChartPanel(QWidget* parent, const MainWindowBase* window)
    : QWidget(parent)
{
    setupUi(this);
    QFont small = font();
    small.setPointSize(10);
    setFontRecursively(this, small, m_schemeList);
    m_schemeList->setContentsMargins(0, 0, -1, 0);
    buildToolBar(window != nullptr ? window : applicationMainWindow());
    m_profileWidget->hide();
    m_mainLayout->invalidate();
    m_mainLayout->update();
    setFixedHeight(sizeHint().height());
}

void VowelChartPanel::buildToolBar(const MainWindowBase* window)
{
    auto* host = new QMainWindow(nullptr);
    host->setContextMenuPolicy(Qt::NoContextMenu);
    const int icon = MainWindow::toolbarIconSize();
    host->setIconSize(QSize(icon, icon));
    toolbar = new QToolBar(host);
    toolbar->setMovable(false);
    const int commands[] = {MainWindowBase::ID_SOUNDGENERATOR_RECORD,
                            -1,
                            MainWindowBase::ID_VOWELCHART_ADDNODES,
                            MainWindowBase::ID_VOWELCHART_DELETENODE,
                            -1,
                            MainWindowBase::ID_VOWELCHARTCONTEXT_SHOWRESONANCEMATRIX,
                            MainWindowBase::ID_FREQSCALE_DELETEALLRULERS,
                            -1,
                            MainWindowBase::ID_EDIT_GENERATESOUND};
    for (int id : commands) {
        if (id < 0) {
            toolbar->addSeparator();
        } else if (window != nullptr) {
            if (QAction* action = window->actionForCommand(id))
                toolbar->addAction(action);
        }
    }
    toolbar->setStyleSheet(QStringLiteral("QToolBar { border: 0px solid black; margin: 0; padding: 0; }"));
    toolbar->setContentsMargins(0, 0, 0, 0);
    toolbar->setFixedSize(toolbar->sizeHint());
    host->addToolBar(toolbar);
    // The host is reparented into the panel by the layout, which then deletes it with the panel.
    m_horizontalLayout_toolbar->addWidget(host);
    m_horizontalLayout_toolbar->addStretch();
}

void VowelChartPanel::showProfileWidget(bool show)
{
    m_profileWidget->setVisible(show);
    m_mainLayout->invalidate();
    m_mainLayout->update();
    setFixedHeight(sizeHint().height());
}
