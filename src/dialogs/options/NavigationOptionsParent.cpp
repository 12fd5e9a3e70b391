#include "dialogs/options/NavigationOptionsParent.h"

#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/options/NavigationOptionsDialog.h"
#include "dialogs/options/TrackpadDialog.h"

#include <QTabWidget>

NavigationOptionsParent::NavigationOptionsParent(QWidget* parent) : OptionsPage(parent)
{
    setObjectName(QStringLiteral("NavigationOptionsParent"));
    resize(400, 300);
    setWindowTitle(tr("Navigation"));
    const TabbedFrame tabbed = buildTabbedFrame(tr("Navigation Settings"));
    m_titleLabel = tabbed.title;
    m_tabWidget = tabbed.tabs;

    pointerPage = new NavigationOptionsDialog(parent);
    trackpadPage = new TrackpadDialog(parent);
    m_tabWidget->addTab(pointerPage, tr("Pointer & Selection"));
    m_tabWidget->addTab(trackpadPage, tr("Trackpad"));
    m_tabWidget->setCurrentIndex(Options::SkarnelOptions::getInstance().activeNavigationSettingsTab);
}

NavigationOptionsParent::~NavigationOptionsParent()
{
    Options::SkarnelOptions::getInstance().activeNavigationSettingsTab = m_tabWidget->currentIndex();
}

template <typename F> void NavigationOptionsParent::forEachPage(F action) const
{
    for (int i = 0; i < m_tabWidget->count(); ++i)
        if (auto* page = qobject_cast<OptionsPage*>(m_tabWidget->widget(i)))
            action(*page);
}

void NavigationOptionsParent::setTrackModifications(bool on)
{
    forEachPage([on](OptionsPage& page) { page.setTrackModifications(on); });
    OptionsPage::setTrackModifications(on);
}

void NavigationOptionsParent::updateFromOptions()
{
    forEachPage([](OptionsPage& page) { page.updateFromOptions(); });
}

std::string NavigationOptionsParent::getHelpTopic() const
{
    if (auto* page = qobject_cast<OptionsPage*>(m_tabWidget->currentWidget()))
        return page->getHelpTopic();
    return {};
}

void NavigationOptionsParent::OnOK()
{
    pointerPage->OnOK();
    trackpadPage->OnOK();
}
