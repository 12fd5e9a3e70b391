#include "dialogs/export/ExportFrameRateController.h"

#include "core/LocaleNumbers.h"
#include "widgets/LenientDoubleValidator.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

QString rateText(double value)
{
    return systemLocaleNoGroupSeparator().toString(value, 'g', 5);
}

} // namespace

ExportFrameRateController::ExportFrameRateController(QObject* dialog, QAbstractButton* sourceRateRadio_,
                                                     QAbstractButton* customRateRadio_, QComboBox* rateBox_,
                                                     QLabel* sourceRateLabel_)
    : QObject(dialog),
      sourceRateRadio(sourceRateRadio_),
      customRateRadio(customRateRadio_),
      rateBox(rateBox_),
      sourceRateLabel(sourceRateLabel_)
{
}

void ExportFrameRateController::setup()
{
    rateBox->addItems({QStringLiteral("24"), QStringLiteral("30"), QStringLiteral("60")});
    rateBox->setValidator(new LenientDoubleValidator(0.0, 1000.0, 3, rateBox));
    rateBox->setInsertPolicy(QComboBox::NoInsert);
    connect(sourceRateRadio, &QAbstractButton::toggled, this, [this] {
        updateRateBoxEnabled();
        emit frameRateChanged(frameRate());
    });
    connect(rateBox, &QComboBox::currentTextChanged, this, [this] { emit frameRateChanged(frameRate()); });
    updateRateBoxEnabled();
}

double ExportFrameRateController::frameRate() const
{
    if (sourceRateRadio->isChecked())
        return 0.0;
    bool ok = false;
    const double rate = toDoubleLocaleAware(rateBox->currentText().trimmed(), &ok);
    return ok && rate > 0.0 ? rate : 0.0;
}

void ExportFrameRateController::setFrameRate(double rate)
{
    {
        const QSignalBlocker blockSource(sourceRateRadio);
        const QSignalBlocker blockCustom(customRateRadio);
        const QSignalBlocker blockBox(rateBox);
        if (rate > 0.0) {
            customRateRadio->setChecked(true);
            rateBox->setCurrentText(rateText(rate));
        } else {
            sourceRateRadio->setChecked(true);
        }
    }
    updateRateBoxEnabled();
}

void ExportFrameRateController::updateRateBoxEnabled()
{
    rateBox->setEnabled(customRateRadio->isChecked());
}

void ExportFrameRateController::updateSourceLabel(FileSession* session, double speed)
{
    // No session decodes a video frame rate yet: every session reads as having no source video.
    (void)session;
    sourceRateLabel->setText(sourceLabelText(0.0, speed));
}

QString ExportFrameRateController::sourceLabelText(double sourceRate, double speed)
{
    if (!(sourceRate > 0.0))
        return tr("(no source video)");
    const bool unitSpeed = std::abs(speed - 1.0) * 1e12 <= std::min(std::abs(speed), 1.0);
    if (!(speed > 0.0) || unitSpeed)
        return tr("%1 fps").arg(rateText(sourceRate));
    return tr("%1 fps  (source %2, %3x speed)").arg(rateText(sourceRate * speed), rateText(sourceRate), rateText(speed));
}
