#include "dialogs/options/RecordingSettingsParent.h"

#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/options/RecordingSettingsDialog.h"

#include <QTabWidget>

RecordingSettingsParent::RecordingSettingsParent(DeviceOptionsDialogParent* sheet, QWidget* parent)
    : OptionsPage(parent)
{
    setObjectName(QStringLiteral("RecordingSettingsParent"));
    resize(400, 300);
    setWindowTitle(tr("Recording"));
    const TabbedFrame tabbed = buildTabbedFrame(tr("Recording Settings"));
    m_titleLabel = tabbed.title;
    m_tabWidget = tabbed.tabs;

    m_audioPage = new RecordingSettingsDialog(sheet, parent);
    m_tabWidget->addTab(m_audioPage, tr("Audio"));
    m_tabWidget->setCurrentIndex(Options::SkarnelOptions::getInstance().activeRecordingSettingsTab);
}

RecordingSettingsParent::~RecordingSettingsParent()
{
    Options::SkarnelOptions::getInstance().activeRecordingSettingsTab = m_tabWidget->currentIndex();
}

void RecordingSettingsParent::setTrackModifications(bool on)
{
    m_audioPage->setTrackModifications(on);
    OptionsPage::setTrackModifications(on);
}

void RecordingSettingsParent::updateFromOptions()
{
    // Settings loaded elsewhere (a profile) may bring another recording format.
    m_audioPage->updateFromOptions();
}

std::string RecordingSettingsParent::getHelpTopic() const
{
    return "ref-settings-recording";
}

void RecordingSettingsParent::OnOK()
{
    m_audioPage->OnOK();
}

bool RecordingSettingsParent::OnKillActive()
{
    return m_audioPage->OnKillActive();
}
