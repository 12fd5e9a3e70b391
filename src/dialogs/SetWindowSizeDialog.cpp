#include "dialogs/SetWindowSizeDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/ImageExportOptions.h"
#include "widgets/ThemedStandaloneIconEngine.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace SetWindowSizeDialogDetail {
QString tr(const char* text)
{
    return QCoreApplication::translate("SetWindowSizeDialog", text);
}

/// A field's number; 0 for a text that is not a signed 32-bit decimal number.
int fieldNumber(const QLineEdit* edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok, 10);
    return ok ? value : 0;
}

Options::ImageExportOptions* storedRecord()
{
    AppEngine* engine = AppEngine::getRegistered();
    return engine != nullptr ? &engine->getImageExportOptions() : nullptr;
}
} // namespace SetWindowSizeDialogDetail

SetWindowSizeDialog::SetWindowSizeDialog(QWidget* parent)
    : QDialog(parent)
{
    buildForm();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    OnInitDialog();

    connect(this, &QDialog::accepted, this, &SetWindowSizeDialog::OnOK);
    connect(m_hdRadio, &QRadioButton::clicked, this, [this] { OnBnClickedRadioResolution(1280, 720); });
    connect(m_fullHDRadio, &QRadioButton::clicked, this, [this] { OnBnClickedRadioResolution(1920, 1080); });
    connect(m_4kRadio, &QRadioButton::clicked, this, [this] { OnBnClickedRadioResolution(3840, 2160); });
    connect(m_customRadio, &QRadioButton::clicked, this,
            [this] { OnBnClickedRadioResolution(m_currentWidth, m_currentHeight); });
    connect(m_width, &QLineEdit::textChanged, this, &SetWindowSizeDialog::OnEnChangeWidth);
    connect(m_height, &QLineEdit::textChanged, this, &SetWindowSizeDialog::OnEnChangeHeight);
    connect(m_swapDimensionsButton, &QToolButton::clicked, this,
            [this] { OnBnClickedRadioResolution(m_currentHeight, m_currentWidth); });
    adjustSize();
}

SetWindowSizeDialog::~SetWindowSizeDialog() = default;

void SetWindowSizeDialog::buildForm()
{
    using SetWindowSizeDialogDetail::tr;
    setObjectName(QStringLiteral("SetWindowSizeDialog"));
    setWindowTitle(tr("Set Window Size"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    m_hdRadio = named(new QRadioButton(tr("HD: 1280x720"), this), "m_hdRadio");
    m_fullHDRadio = named(new QRadioButton(tr("Full HD: 1920x1080"), this), "m_fullHDRadio");
    m_4kRadio = named(new QRadioButton(tr("4k: 3840x2160"), this), "m_4kRadio");
    m_customRadio = named(new QRadioButton(tr("Custom:"), this), "m_customRadio");
    for (QRadioButton* radio : {m_hdRadio, m_fullHDRadio, m_4kRadio, m_customRadio})
        verticalLayout->addWidget(radio);

    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addWidget(named(new QLabel(tr("Width:"), this), "label"));
    m_width = named(new QLineEdit(this), "m_width");
    m_width->setMaximumWidth(78);
    row->addWidget(m_width);
    m_swapDimensionsButton = named(new QToolButton(this), "m_swapDimensionsButton");
    m_swapDimensionsButton->setToolTip(tr("Swap from and to"));
    m_swapDimensionsButton->setIcon(themedIcon(QStringLiteral("swap@2x.png")));
    row->addWidget(m_swapDimensionsButton);
    row->addWidget(named(new QLabel(tr("Height:"), this), "label_2"));
    m_height = named(new QLineEdit(this), "m_height");
    m_height->setMaximumWidth(78);
    row->addWidget(m_height);
    verticalLayout->addLayout(row);

    buttonBox = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "buttonBox");
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    setTabOrder(m_hdRadio, m_fullHDRadio);
    setTabOrder(m_fullHDRadio, m_4kRadio);
    setTabOrder(m_4kRadio, m_customRadio);
    setTabOrder(m_customRadio, m_width);
    setTabOrder(m_width, m_height);
}

bool SetWindowSizeDialog::OnInitDialog()
{
    long cx = 0;
    long cy = 0;
    if (const Options::ImageExportOptions* record = SetWindowSizeDialogDetail::storedRecord()) {
        cx = record->lastRequestedSize.cx;
        cy = record->lastRequestedSize.cy;
    }
    {
        // Filled before the change handlers are connected; they would only repeat this.
        const QSignalBlocker blockWidth(m_width);
        const QSignalBlocker blockHeight(m_height);
        m_width->setText(QString::number(cx));
        m_height->setText(QString::number(cy));
    }
    m_currentWidth = SetWindowSizeDialogDetail::fieldNumber(m_width);
    m_currentHeight = SetWindowSizeDialogDetail::fieldNumber(m_height);
    m_width->selectAll();
    m_width->setFocus(Qt::OtherFocusReason);
    checkMatchingRadio();
    return false;
}

void SetWindowSizeDialog::OnOK()
{
    Options::ImageExportOptions* record = SetWindowSizeDialogDetail::storedRecord();
    if (record == nullptr)
        return;
    record->lastRequestedSize.cx = SetWindowSizeDialogDetail::fieldNumber(m_width);
    record->lastRequestedSize.cy = SetWindowSizeDialogDetail::fieldNumber(m_height);
}

void SetWindowSizeDialog::OnBnClickedRadioResolution(int width, int height)
{
    {
        const QSignalBlocker blockWidth(m_width);
        const QSignalBlocker blockHeight(m_height);
        m_width->setText(QString::number(width));
        m_height->setText(QString::number(height));
    }
    m_currentWidth = width;
    m_currentHeight = height;
    checkMatchingRadio();
}

void SetWindowSizeDialog::OnEnChangeWidth()
{
    checkMatchingRadio();
    m_currentWidth = SetWindowSizeDialogDetail::fieldNumber(m_width);
}

void SetWindowSizeDialog::OnEnChangeHeight()
{
    checkMatchingRadio();
    m_currentHeight = SetWindowSizeDialogDetail::fieldNumber(m_height);
}

void SetWindowSizeDialog::checkMatchingRadio()
{
    const int w = SetWindowSizeDialogDetail::fieldNumber(m_width);
    const int h = SetWindowSizeDialogDetail::fieldNumber(m_height);
    QRadioButton* match = m_customRadio;
    if (w == 1280 && h == 720)
        match = m_hdRadio;
    else if (w == 1920 && h == 1080)
        match = m_fullHDRadio;
    else if (w == 3840 && h == 2160)
        match = m_4kRadio;
    const QSignalBlocker b1(m_hdRadio);
    const QSignalBlocker b2(m_fullHDRadio);
    const QSignalBlocker b3(m_4kRadio);
    const QSignalBlocker b4(m_customRadio);
    match->setChecked(true);
}
