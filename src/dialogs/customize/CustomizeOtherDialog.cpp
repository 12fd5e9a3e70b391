#include "dialogs/customize/CustomizeOtherDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/settings/ExpansionState.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/customize/CustomizeOtherOptionsCtrl.h"
#include "dialogs/customize/FormNaming.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>


namespace {

const char* const otherTreeNode = "Other";

Options::ExpansionState::Node* otherTreeState()
{
    return &Options::SkarnelOptions::getInstance().expansionState->getNode(otherTreeNode);
}

} // namespace

CustomizeOtherDialog::CustomizeOtherDialog(QWidget* parent) : OptionsPage(parent)
{
    setObjectName(QStringLiteral("CustomizeOtherDialog"));
    resize(478, 377);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const PageFrame framed = buildPageFrame(
        {.outer = "verticalLayout_7", .frame = "frame_2", .column = "verticalLayout_14"}, QMargins(-1, 0, 0, 0));
    QFrame* frame = framed.frame;
    QVBoxLayout* rows = framed.column;
    auto* titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    titleRow->setContentsMargins(-1, -1, -1, 12);
    m_titleLabel = FormNaming::named(new QLabel(tr("Advanced Settings"), frame), "m_titleLabel");
    titleRow->addWidget(m_titleLabel);
    rows->addLayout(titleRow);
    auto* body = new QHBoxLayout;
    body->setObjectName(QStringLiteral("horizontalLayout"));
    body->setContentsMargins(-1, -1, -1, 0);
    m_propertyControl = FormNaming::named(new CustomizeOtherOptionsCtrl(frame), "m_propertyControl");
    m_propertyControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    profilePanel = FormNaming::named(new QWidget(frame), "profilePanel");
    auto* panel = new QVBoxLayout(profilePanel);
    panel->setObjectName(QStringLiteral("verticalLayout_3"));
    panel->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_propertyControl);
    body->addWidget(profilePanel);
    rows->addLayout(body);

    setTitleLabel(m_titleLabel);
    setWindowTitle(tr("Advanced Settings"));
    m_propertyControl->client = this;
    m_propertyControl->buildOptionTree();
    m_propertyControl->restoreExpansionState(otherTreeState());
    m_propertyControl->expansionStateLoaded = true;
}

std::string CustomizeOtherDialog::getHelpTopic() const
{
    return "ref-settings-advanced";
}

void CustomizeOtherDialog::updateFromOptions()
{
    m_propertyControl->refreshFromOptions();
}

void CustomizeOtherDialog::onPropertyChanged(QtProperty* property, const QVariant& value)
{
    (void)property;
    (void)value;
    SetModified();
}

void CustomizeOtherDialog::onDeviceListChanged()
{
    m_propertyControl->refreshFromOptions();
}

void CustomizeOtherDialog::scrollToVowelChartOptions()
{
    m_propertyControl->scrollToVowelChartOptions();
}

void CustomizeOtherDialog::OnOK()
{
    if (isModified()) {
        m_propertyControl->applyToOptions();
        if (AppEngine* engine = AppEngine::getRunning()) {
            CustomUIListener::notifyAll(engine->getCustomUIListeners());
            engine->requestUpdate(3, false);
        }
    }
    m_propertyControl->saveExpansionState(otherTreeState());
    clearModified();
}
