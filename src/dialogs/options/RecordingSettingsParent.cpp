#include "dialogs/options/RecordingSettingsParent.h"

#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/options/RecordingSettingsDialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTabWidget>

RecordingSettingsParent::RecordingSettingsParent(DeviceOptionsDialogParent* sheet, QWidget* parent)
    : OptionsPage(parent)
{
    setObjectName(QStringLiteral("RecordingSettingsParent"));
    resize(400, 300);
    setWindowTitle(tr("Recording"));
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    titleRow->setSpacing(0);
    const QMargins standard = titleRow->contentsMargins();
    titleRow->setContentsMargins(12, standard.top(), standard.right(), standard.bottom());
    m_titleLabel = new QLabel(tr("Recording Settings"), this);
    m_titleLabel->setObjectName(QStringLiteral("m_titleLabel"));
    titleRow->addWidget(m_titleLabel);
    column->addLayout(titleRow);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("m_tabWidget"));
    column->addWidget(m_tabWidget);
    setTitleLabel(m_titleLabel);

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
