#pragma once
// ExportFrameRateController: the frame-rate group of the video export: "same as source" or a
// custom rate typed or picked from a short list, and the label that shows the source's rate.
// A rate that does not parse or is not above 0 counts as the source's own rate (0).
//
// The controls belong to the dialog (the controller's parent) and outlive the controller.
// Threads: GUI thread only.
#include <QObject>

class FileSession;
class QAbstractButton;
class QComboBox;
class QLabel;

class ExportFrameRateController : public QObject
{
    Q_OBJECT
public:
    ExportFrameRateController(QObject* dialog, QAbstractButton* sourceRateRadio, QAbstractButton* customRateRadio,
                              QComboBox* rateBox, QLabel* sourceRateLabel);

    /// Adds the rates 24, 30 and 60, the validator (0 to 1000, 3 decimals) and the connections.
    void setup();
    /// 0 for "same as source" or a custom text that is not a positive number.
    double frameRate() const;
    /// Shows the rate (above 0: custom) without emitting frameRateChanged.
    void setFrameRate(double rate);
    void updateRateBoxEnabled();
    /// "(no source video)", "<rate> fps", or at another speed "<rate x speed> fps  (source <rate>,
    /// <speed>x speed)".
    void updateSourceLabel(FileSession* session, double speed);
    /// The label's text for a source rate (0 or less: no source video) played at `speed`.
    static QString sourceLabelText(double sourceRate, double speed);

signals:
    /// 0 means the source's own rate.
    void frameRateChanged(double rate);

private:
    QAbstractButton* sourceRateRadio;
    QAbstractButton* customRateRadio;
    QComboBox* rateBox;
    QLabel* sourceRateLabel;
};
