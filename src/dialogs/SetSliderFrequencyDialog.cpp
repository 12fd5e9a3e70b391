#include "dialogs/SetSliderFrequencyDialog.h"

#include "Engine/session/SliderHit.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/FreqRangeWidgetController.h"
#include "widgets/NumericEditWidget.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace SetSliderFrequencyDialogDetail {
QString tr(const char* text)
{
    return QCoreApplication::translate("SetSliderFrequencyDialog", text);
}
constexpr double startLimit = 20000.0;
constexpr int decimals = 3;
} // namespace SetSliderFrequencyDialogDetail

SetSliderFrequencyDialog::SetSliderFrequencyDialog(const SliderHit& hit, QWidget* parent)
    : QDialog(parent)
    , m_line(hit.lineNumber)
{
    using namespace SetSliderFrequencyDialogDetail;
    const float f0 = hit.slider ? hit.slider->fundamental : m_slider.fundamental;
    m_slider.setFrequency(false, f0);

    buildForm();
    resize(minimumSizeHint());

    m_fundamental = new FreqRangeWidgetController(this, m_fundamentalNote, m_fundamentalFrequency);
    m_fundamental->setFrequency(decimals, f0, startLimit);
    connect(m_fundamental, &FreqRangeWidgetController::hasChanged, this,
            &SetSliderFrequencyDialog::onFundamentalChanged);

    const auto hideRow = [](QLabel* label, QWidget* note, QWidget* editor) {
        label->hide();
        note->hide();
        editor->hide();
    };
    if (m_line == 0) {
        hideRow(m_harmonicLabel, m_harmonicNote, m_harmonicFrequency);
        hideRow(m_subHarmonicLabel, m_subHarmonicNote, m_subHarmonicFrequency);
    } else if (m_line > 0) {
        const int k = m_line + 1;
        m_harmonicLabel->setText(tr("Harmonic %1:").arg(k));
        hideRow(m_subHarmonicLabel, m_subHarmonicNote, m_subHarmonicFrequency);
        m_harmonic = new FreqRangeWidgetController(this, m_harmonicNote, m_harmonicFrequency);
        // The editor allows the harmonic of the largest fundamental; the stored limit stays at the
        // fundamental's, so a later re-range starts from there.
        m_harmonic->setFrequency(decimals, double(k) * f0, double(k) * startLimit);
        connect(m_harmonic, &FreqRangeWidgetController::hasChanged, this,
                &SetSliderFrequencyDialog::onLineChanged);
    } else {
        const int k = 1 - m_line;
        m_subHarmonicLabel->setText(tr("Subharmonic 1/%1:").arg(k));
        hideRow(m_harmonicLabel, m_harmonicNote, m_harmonicFrequency);
        m_subHarmonic = new FreqRangeWidgetController(this, m_subHarmonicNote, m_subHarmonicFrequency);
        m_subHarmonic->setFrequency(decimals, double(f0) / k, startLimit);
        connect(m_subHarmonic, &FreqRangeWidgetController::hasChanged, this,
                &SetSliderFrequencyDialog::onLineChanged);
    }
}

SetSliderFrequencyDialog::~SetSliderFrequencyDialog() = default;

void SetSliderFrequencyDialog::buildForm()
{
    using SetSliderFrequencyDialogDetail::tr;
    setObjectName(QStringLiteral("SetSliderFrequencyDialog"));
    setWindowTitle(tr("Set Slider Frequency"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(6);
    grid->setContentsMargins(0, 0, 12, 12);

    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    m_noteHeader = named(new QLabel(tr("Note:"), this), "m_noteHeader");
    m_frequencyHeader = named(new QLabel(tr("Frequency:"), this), "m_frequencyHeader");
    m_harmonicLabel = named(new QLabel(this), "m_harmonicLabel");
    m_harmonicNote = named(new FontStyleComboBox(this), "m_harmonicNote");
    m_harmonicFrequency = named(new NumericEditWidget(this), "m_harmonicFrequency");
    m_fundamentalLabel = named(new QLabel(tr("Fundamental:"), this), "m_fundamentalLabel");
    m_fundamentalNote = named(new FontStyleComboBox(this), "m_fundamentalNote");
    m_fundamentalFrequency = named(new NumericEditWidget(this), "m_fundamentalFrequency");
    m_subHarmonicLabel = named(new QLabel(this), "m_subHarmonicLabel");
    m_subHarmonicNote = named(new FontStyleComboBox(this), "m_subHarmonicNote");
    m_subHarmonicFrequency = named(new NumericEditWidget(this), "m_subHarmonicFrequency");

    grid->addWidget(m_noteHeader, 0, 1);
    grid->addWidget(m_frequencyHeader, 0, 2);
    grid->addWidget(m_harmonicLabel, 1, 0);
    grid->addWidget(m_harmonicNote, 1, 1);
    grid->addWidget(m_harmonicFrequency, 1, 2);
    grid->addWidget(m_fundamentalLabel, 2, 0);
    grid->addWidget(m_fundamentalNote, 2, 1);
    grid->addWidget(m_fundamentalFrequency, 2, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
    grid->addWidget(m_subHarmonicLabel, 3, 0);
    grid->addWidget(m_subHarmonicNote, 3, 1);
    grid->addWidget(m_subHarmonicFrequency, 3, 2);
    verticalLayout->addLayout(grid);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    buttonBox = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "buttonBox");
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void SetSliderFrequencyDialog::onFundamentalChanged()
{
    using SetSliderFrequencyDialogDetail::decimals;
    const double f = m_fundamental->frequency();
    m_slider.setFrequency(false, float(f));
    if (m_line < 0 && m_subHarmonic) {
        m_subHarmonic->setFrequencySilently(f / double(1 - m_line));
    } else if (m_line > 0 && m_harmonic) {
        const double c = double(m_line + 1) * f;
        if (m_harmonicLimit < c) {
            m_harmonicLimit = 1.5 * c;
            m_harmonic->setFrequency(decimals, c, m_harmonicLimit);
        } else {
            m_harmonic->setFrequencySilently(c);
        }
    }
}

void SetSliderFrequencyDialog::onLineChanged()
{
    using SetSliderFrequencyDialogDetail::decimals;
    if (m_line == 0)
        return;
    if (m_line < 0 && m_subHarmonic)
        m_slider.setFrequency(false, float(double(1 - m_line) * m_subHarmonic->frequency()));
    else if (m_line > 0 && m_harmonic)
        m_slider.setFrequency(false, float(m_harmonic->frequency() / double(m_line + 1)));
    const double f0 = m_slider.fundamental;
    if (m_fundamentalLimit < f0) {
        m_fundamentalLimit = 1.5 * f0;
        m_fundamental->setFrequency(decimals, f0, m_fundamentalLimit);
    } else {
        m_fundamental->setFrequencySilently(f0);
    }
}
