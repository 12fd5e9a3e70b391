#include "dialogs/WelcomeDialogLMX.h"

#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SettingsSchema.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

WelcomeDialogLMX::WelcomeDialogLMX(QWidget* parent)
    : QDialog(parent)
{
    buildForm();
    setWindowTitle(QStringLiteral("Lumarel"));
    m_appTitle->setText(m_appTitle->text().replace(QLatin1String("APPNAME"), QLatin1String("Lumarel")));
    for (QToolButton* button : {m_modernLayoutButton, m_classicLayoutButton}) {
        button->setIconSize(QSize(427, 240));
        button->setStyleSheet(QStringLiteral("padding: 20px;"));
    }
    m_modernLayoutButton->setChecked(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowOpacity(0.95);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_modernLayoutButton, &QToolButton::clicked, this, &WelcomeDialogLMX::onClickedModernProfile);
    connect(m_classicLayoutButton, &QToolButton::clicked, this, &WelcomeDialogLMX::onClickedClassicProfile);
    adjustSize();
}

WelcomeDialogLMX::~WelcomeDialogLMX() = default;

void WelcomeDialogLMX::buildForm()
{
    setObjectName(QStringLiteral("WelcomeDialogLMX"));
    auto* verticalLayout = new QVBoxLayout(this);
    m_appTitle = new QLabel(tr("Welcome to <b>APPNAME</b>"), this);
    m_appTitle->setObjectName(QStringLiteral("m_appTitle"));
    QFont titleFont = m_appTitle->font();
    titleFont.setPointSize(14);
    titleFont.setWeight(QFont::Normal);
    m_appTitle->setFont(titleFont);
    verticalLayout->addWidget(m_appTitle);
    m_topLabel = new QLabel(tr("Please select the initial layout of the program.<br/>You can always change this again "
                               "later by clicking on <b>Help / Select Window Layout</b>."),
                            this);
    m_topLabel->setObjectName(QStringLiteral("m_topLabel"));
    verticalLayout->addWidget(m_topLabel);

    auto* grid = new QGridLayout();
    const auto makeButton = [this](const char* name, const char* icon) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QStringLiteral("..."));
        button->setIcon(QIcon(QString::fromLatin1(icon)));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        return button;
    };
    m_modernLayoutButton = makeButton("m_modernLayoutButton", ":/res/modern_layout@2x.png");
    m_classicLayoutButton = makeButton("m_classicLayoutButton", ":/res/classic_layout@2x.png");
    grid->addWidget(m_modernLayoutButton, 0, 0);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addWidget(m_classicLayoutButton, 0, 2);
    label_2 = new QLabel(tr("<b>Log Layout</b><br/>• Logarithmic Frequency Scale<br/>• Spectrogram and Spectrum have "
                            "same orientation<br/>• Show musical staff, piano, and fundamental pitch line"),
                         this);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_3 = new QLabel(tr("<b>Lin Layout</b><br/>• Linear Frequency Scale<br/>• Spectrogram and Spectrum have "
                            "different orientations<br/>• Hide staff, piano, and fundamental pitch"),
                         this);
    label_3->setObjectName(QStringLiteral("label_3"));
    grid->addWidget(label_2, 1, 0);
    grid->addWidget(label_3, 1, 2);
    verticalLayout->addLayout(grid);
    verticalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setCenterButtons(true);
    verticalLayout->addWidget(buttonBox);
}

void WelcomeDialogLMX::onClickedModernProfile()
{
    applyProfile("Lumarel Log Layout");
}

void WelcomeDialogLMX::onClickedClassicProfile()
{
    applyProfile("Lumarel Lin Layout");
}

void WelcomeDialogLMX::applyProfile(const char* name)
{
    auto found = settingsSchemaTable.schemas.find(name);
    if (found != settingsSchemaTable.schemas.end() && m_applier)
        m_applier(found->second);
}
