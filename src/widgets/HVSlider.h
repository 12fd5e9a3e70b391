#pragma once
// HVSlider: the slider of the main window's level and volume controls and of some option panels.
// While the user drags it, a tool-tip-styled label with the current value floats just above the
// handle. The slider does not format the value: it emits updateLabel whenever the text is due
// (press, and every value change, keyboard and wheel included), and its owner answers with
// setToolTipText. Context-menu events stop here (they never reach a parent) unless a subclass
// handles them in contextMenuEvent.
//
// Threads: GUI thread only.
#include "widgets/ToolTipLabel.h"

#include <QSlider>

class HVSlider : public QSlider
{
    Q_OBJECT
public:
    explicit HVSlider(QWidget* parent = nullptr);

    /// Gives the value label its text (while the label is enabled).
    void setToolTipText(const QString& text);
    /// Switching the label off closes it when it is shown.
    void setLabelEnabled(bool enabled);
    bool isLabelEnabled() const { return labelEnabled; }
    /// Moves the label to the centre above the handle.
    void positionLabel();
    /// value / (maximum - minimum), single precision. The minimum is not subtracted: the sliders
    /// that use this pair have the range 0..500.
    float getRelativeValue() const;
    /// Sets (maximum - minimum) * r + minimum, rounded half away from zero.
    void setRelativeValue(float r);
    /// The handle rectangle in slider coordinates.
    QRect handleRect() const;
    /// The value label (for tests and owners that need its text).
    ToolTipLabel& valueLabel() { return label; }

signals:
    void updateLabel();

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool labelEnabled = true;
    ToolTipLabel label;
};
