#include "dialogs/options/TrackpadDialog.h"

#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/options/SettingsPageServices.h"
#include "widgets/HVSlider.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

QFont boldFont(const QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    return font;
}

QGridLayout* groupGrid(QGroupBox* box, const char* name)
{
    auto* grid = new QGridLayout(box);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    const QMargins standard = grid->contentsMargins();
    grid->setContentsMargins(0, 0, standard.right(), 6);
    return grid;
}

} // namespace

TrackpadDialog::TrackpadDialog(QWidget* parent) : OptionsPage(parent)
{
    buildForm();
    updateFromOptions();
    connect(m_trackpadHelpLabel, &QLabel::linkActivated, this,
            [this](const QString&) { SettingsPageServices::showHelp(getHelpTopic()); });
    connect(m_directionalPinch, &QRadioButton::toggled, this, &TrackpadDialog::SetModified);
    connect(m_showGestureHelp, &QCheckBox::toggled, this, &TrackpadDialog::SetModified);
    connect(m_pinchSensitivity, &HVSlider::valueChanged, this, [this] {
        refreshValueTexts();
        SetModified();
    });
    connect(m_pinchSensitivity, &HVSlider::updateLabel, this, &TrackpadDialog::refreshValueTexts);
    m_directionalPinch->setToolTip(
        tr("Zoom the axis you pinch along: horizontal for time, vertical for frequency, diagonal for both."));
    m_simplePinch->setToolTip(tr("Ignore the pinch direction and zoom the primary axis, like the mouse wheel."));
    m_pinchSensitivity->setToolTip(tr("How far a pinch zooms. At 100% the view follows your fingers exactly."));
    m_showGestureHelp->setToolTip(
        tr("While pinching or scrolling, show an arrow over the view that names what the gesture changes."));
}

void TrackpadDialog::buildForm()
{
    setObjectName(QStringLiteral("TrackpadForm"));
    resize(587, 300);
    setWindowTitle(tr("Trackpad"));
    const PageFrame framed = buildPageFrame({.outer = "verticalLayout", .column = "verticalLayout_3"});
    QFrame* frame = framed.frame;
    QVBoxLayout* frameBox = framed.column;
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    frameBox->addLayout(row);
    auto* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    row->addLayout(column);
    row->addStretch();

    auto* pinchGroup = new QGroupBox(tr("Pinch to Zoom"), frame);
    pinchGroup->setObjectName(QStringLiteral("pinchGroupBox"));
    QGridLayout* pinch = groupGrid(pinchGroup, "gridLayout_pinch");
    m_directionalPinch = new QRadioButton(tr("Directional pinch"), pinchGroup);
    m_directionalPinch->setObjectName(QStringLiteral("m_directionalPinch"));
    m_directionalPinch->setFont(boldFont(m_directionalPinch));
    m_directionalPinchLabel = new QLabel(tr("distinguish vertical, horizontal, and diagonal pinch"), pinchGroup);
    m_directionalPinchLabel->setObjectName(QStringLiteral("m_directionalPinchLabel"));
    m_simplePinch = new QRadioButton(tr("Simple pinch"), pinchGroup);
    m_simplePinch->setObjectName(QStringLiteral("m_simplePinch"));
    m_simplePinch->setFont(boldFont(m_simplePinch));
    m_simplePinchLabel = new QLabel(tr("any pinch zooms the primary axis"), pinchGroup);
    m_simplePinchLabel->setObjectName(QStringLiteral("m_simplePinchLabel"));
    m_pinchSensitivityLabel = new QLabel(tr("Sensitivity"), pinchGroup);
    m_pinchSensitivityLabel->setObjectName(QStringLiteral("m_pinchSensitivityLabel"));
    m_pinchSensitivity = new HVSlider(pinchGroup);
    m_pinchSensitivity->setObjectName(QStringLiteral("m_pinchSensitivity"));
    m_pinchSensitivity->setOrientation(Qt::Horizontal);
    m_pinchSensitivity->setRange(25, 400);
    m_pinchSensitivity->setSingleStep(5);
    m_pinchSensitivity->setPageStep(25);
    m_pinchSensitivity->setValue(100);
    m_pinchSensitivityValue = new QLabel(QStringLiteral("100 %"), pinchGroup);
    m_pinchSensitivityValue->setObjectName(QStringLiteral("m_pinchSensitivityValue"));
    m_pinchSensitivityValue->setMinimumWidth(48);
    pinch->addWidget(m_directionalPinch, 0, 0);
    pinch->addWidget(m_directionalPinchLabel, 0, 1, 1, 2);
    pinch->addWidget(m_simplePinch, 1, 0);
    pinch->addWidget(m_simplePinchLabel, 1, 1, 1, 2);
    pinch->addWidget(m_pinchSensitivityLabel, 2, 0);
    pinch->addWidget(m_pinchSensitivity, 2, 1);
    pinch->addWidget(m_pinchSensitivityValue, 2, 2);
    column->addWidget(pinchGroup);
    column->addItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto* helpGroup = new QGroupBox(tr("Gesture Help"), frame);
    helpGroup->setObjectName(QStringLiteral("gestureHelpGroupBox"));
    QGridLayout* help = groupGrid(helpGroup, "gridLayout_gestureHelp");
    m_showGestureHelp = new QCheckBox(tr("Show help overlay"), helpGroup);
    m_showGestureHelp->setObjectName(QStringLiteral("m_showGestureHelp"));
    m_showGestureHelp->setFont(boldFont(m_showGestureHelp));
    m_showGestureHelpLabel = new QLabel(tr("show the detected touch gesture and direction"), helpGroup);
    m_showGestureHelpLabel->setObjectName(QStringLiteral("m_showGestureHelpLabel"));
    m_trackpadHelpLabel = new QLabel(QStringLiteral("<a href=\"ref-settings-trackpad\">") + tr("learn more")
                                         + QStringLiteral("</a>"),
                                     helpGroup);
    m_trackpadHelpLabel->setObjectName(QStringLiteral("m_trackpadHelpLabel"));
    m_trackpadHelpLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_trackpadHelpLabel->setOpenExternalLinks(false);
    m_trackpadHelpLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                                 | Qt::LinksAccessibleByKeyboard);
    help->addWidget(m_showGestureHelp, 0, 0);
    help->addWidget(m_showGestureHelpLabel, 0, 1);
    help->addWidget(m_trackpadHelpLabel, 1, 0, 1, 2);
    column->addWidget(helpGroup);
    column->addStretch();

    setTabOrder(m_directionalPinch, m_simplePinch);
    setTabOrder(m_simplePinch, m_pinchSensitivity);
    setTabOrder(m_pinchSensitivity, m_showGestureHelp);
}

void TrackpadDialog::updateFromOptions()
{
    const Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
    {
        const QSignalBlocker directional(m_directionalPinch);
        const QSignalBlocker simple(m_simplePinch);
        const QSignalBlocker help(m_showGestureHelp);
        const QSignalBlocker slider(m_pinchSensitivity);
        m_directionalPinch->setChecked(options.enableDirectionalPinch);
        m_simplePinch->setChecked(!options.enableDirectionalPinch);
        m_showGestureHelp->setChecked(options.showTouchGestureHelp);
        m_pinchSensitivity->setValue(options.pinchSensitivityPercent);
    }
    refreshValueTexts();
}

std::string TrackpadDialog::getHelpTopic() const
{
    return "ref-settings-trackpad";
}

void TrackpadDialog::refreshValueTexts()
{
    const int value = m_pinchSensitivity->value();
    m_pinchSensitivityValue->setText(tr("%1 %").arg(value));
    m_pinchSensitivity->setToolTipText(tr("Pinch sensitivity: %1 %").arg(value));
}

void TrackpadDialog::OnOK()
{
    Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
    const bool helpBefore = options.showTouchGestureHelp;
    options.enableDirectionalPinch = m_directionalPinch->isChecked();
    options.pinchSensitivityPercent = m_pinchSensitivity->value();
    options.showTouchGestureHelp = m_showGestureHelp->isChecked();
    if (options.showTouchGestureHelp != helpBefore)
        SettingsPageServices::requestMainWindowRefresh();
}
