#include "dialogs/options/AnalyzerViewSettingsParent.h"

#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/customize/FormNaming.h"
#include "dialogs/options/AnalyzerOutputOptionsDialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTabWidget>

AnalyzerViewSettingsParent::AnalyzerViewSettingsParent(QWidget* parent) : OptionsPage(parent)
{
    using FormNaming::named;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AnalyzerViewSettingsParent"));
    resize(400, 300);
    setWindowTitle(tr("Analyzer View"));
    auto* column = named(new QVBoxLayout(this), "verticalLayout");
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* titleRow = named(new QHBoxLayout, "horizontalLayout");
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(12, -1, -1, -1);
    m_titleLabel = named(new QLabel(tr("Analyzer View"), this), "m_titleLabel");
    titleRow->addWidget(m_titleLabel);
    column->addLayout(titleRow);
    m_tabWidget = named(new QTabWidget(this), "m_tabWidget");
    column->addWidget(m_tabWidget);
    m_acousticSettings = new AnalyzerOutputOptionsDialog;
    m_tabWidget->addTab(m_acousticSettings, tr("Acoustic"));

    setTitleLabel(m_titleLabel);
    m_tabWidget->setContentsMargins(0, 0, 0, 0);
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
