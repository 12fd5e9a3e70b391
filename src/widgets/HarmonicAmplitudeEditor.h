#pragma once
// HarmonicAmplitudeEditor: the bar editor of a tone's harmonic amplitudes. 45 columns, harmonic 1
// (the fundamental) on the left; each bar's height is the harmonic's level from -80 dB at the
// bottom to 0 dB at 10 % below the top. Dragging with the left button draws new levels: they go
// into the target's custom amplitude list (overtoneAmplitudeType 4 "Custom") and, 100 ms after the
// last change, `onSetCustomAmplitudes` tells the owner. A small tip follows the pointer with the
// harmonic number and its level.
//
// The owner sets `target` and `contextMenu` (neither owned), calls refresh(true), connects
// onSetCustomAmplitudes and starts `refreshTimer` whenever the tone changes elsewhere; a timer
// refresh leaves user-edited (custom) amplitudes alone.
//
// Accessibility: named "Harmonic levels"; its description gives the 45 columns' levels in dB
// ("0.0 -6.0 ... dB", the fundamental first, one decimal), kept up to date with every change.
//
// Mouse moves that the parent receives over the editor (a drag that started beside it) are passed
// on to the editor, so the stroke reaches the bars.
//
// Threads: GUI thread only.
#include <QTimer>
#include <QWidget>

#include "Engine/filestore/CustomUIListener.h"

#include <vector>

class QLabel;
class QMenu;
class ToolTipLabel;

namespace Options {
class ToneGeneratorOptions;
}

class HarmonicAmplitudeEditor : public QWidget, public CustomUIListener
{
    Q_OBJECT
public:
    static constexpr int columnCount = 45;
    static constexpr int levelCount = 100;

    explicit HarmonicAmplitudeEditor(QWidget* parent = nullptr);
    ~HarmonicAmplitudeEditor() override;

    /// Recomputes the bars (and the target's custom list) from the target's overtone settings;
    /// without force, a target with custom amplitudes keeps them and is only repainted.
    void refresh(bool force);
    /// Normalised level of a harmonic index: 1 is 0 dB, 0 is -80 dB (down to -0.25, -100 dB).
    float level(int index) const { return levels[static_cast<size_t>(index)]; }
    QLabel* tipLabel() const;

    static double levelToDb(double level) { return (level - 0.5) * 80.0 - 40.0; }
    static double dbToLevel(double db) { return (db + 40.0) * 0.0125 + 0.5; }

    QMenu* contextMenu = nullptr;                  ///< not owned
    Options::ToneGeneratorOptions* target = nullptr; ///< not owned
    QTimer refreshTimer;                           ///< single shot, 100 ms: refresh(false)

    /// The colours are read from the colour table at every paint: nothing to do.
    void customUIChanged() override {}

signals:
    void onSetCustomAmplitudes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int harmonicUnderMouse() const;
    double rowOfLevel(double level) const;
    double levelOfRow(double y) const;
    void editAtMouse();
    void updateTip();
    /// Writes the levels into the accessible description.
    void publishLevels();

    QPointF mouse;
    double columnWidth = 0.0;
    double rowScale = 0.0;
    double inverseRowScale = 0.0;
    double middleRow = 0.0;
    std::vector<float> levels;
    QTimer commitTimer;
    ToolTipLabel* tip; ///< owned (a child, shown as a tool-tip window)
};
