#include "dialogs/options/AnalyzerViewSettingsParent.h"

#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/options/AnalyzerOutputOptionsDialog.h"
#include "dialogs/options/EggSettingsDialog.h"
#include "dialogs/options/SpectrogramPeaksSettings.h"
#include "dialogs/options/VibratoSettingsDialog.h"

#include <QTabWidget>

AnalyzerViewSettingsParent::AnalyzerViewSettingsParent(QWidget* parent) : OptionsPage(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AnalyzerViewSettingsParent"));
    resize(400, 300);
    setWindowTitle(tr("Analyzer View"));
    const TabbedFrame tabbed = buildTabbedFrame(tr("Analyzer View"));
    m_titleLabel = tabbed.title;
    m_tabWidget = tabbed.tabs;
    m_acousticSettings = new AnalyzerOutputOptionsDialog;
    m_peakSettings = new SpectrogramPeaksSettings;
    m_vibratoSettings = new VibratoSettingsDialog;
    m_eggSettings = new EggSettingsDialog;
    m_tabWidget->addTab(m_acousticSettings, tr("Acoustic"));
    m_tabWidget->addTab(m_peakSettings, tr("Peaks"));
    m_tabWidget->addTab(m_vibratoSettings, tr("Vibrato"));
    m_tabWidget->addTab(m_eggSettings, tr("EGG"));
    m_tabWidget->setCurrentIndex(1);

    m_tabWidget->setContentsMargins(0, 0, 0, 0);
    // Only the acoustic settings are offered here; the other three pages stay alive, hidden, owned
    // by the tab widget.
    for (QWidget* page : {static_cast<QWidget*>(m_peakSettings), static_cast<QWidget*>(m_eggSettings),
                          static_cast<QWidget*>(m_vibratoSettings)})
        m_tabWidget->removeTab(m_tabWidget->indexOf(page));
    const int stored = Options::SkarnelOptions::getInstance().activeAnalyzerViewTab;
    if (stored >= 0 && stored < m_tabWidget->count())
        m_tabWidget->setCurrentIndex(stored);
}

AnalyzerViewSettingsParent::~AnalyzerViewSettingsParent()
{
    Options::SkarnelOptions::getInstance().activeAnalyzerViewTab = m_tabWidget->currentIndex();
}

void AnalyzerViewSettingsParent::setTrackModifications(bool on)
{
    for (int i = 0; i < m_tabWidget->count(); ++i)
        if (auto* page = qobject_cast<OptionsPage*>(m_tabWidget->widget(i)))
            page->setTrackModifications(on);
    OptionsPage::setTrackModifications(on);
}

std::string AnalyzerViewSettingsParent::getHelpTopic() const
{
    if (auto* page = qobject_cast<OptionsPage*>(m_tabWidget->currentWidget()))
        return page->getHelpTopic();
    return {};
}

void AnalyzerViewSettingsParent::updateFromOptions()
{
    for (int i = 0; i < m_tabWidget->count(); ++i)
        if (auto* page = qobject_cast<OptionsPage*>(m_tabWidget->widget(i)))
            page->updateFromOptions();
}

void AnalyzerViewSettingsParent::OnOK()
{
    m_acousticSettings->OnOK();
}

void AnalyzerViewSettingsParent::setFontAndColorSchemaEditor(ColorPanelButton2::Editor* editor)
{
    m_acousticSettings->setFontAndColorSchemaEditor(editor);
}
