#pragma once
// ColorGradientEditor: edits one colour map (a ColorGradientModel) as a narrow vertical widget.
// On the left a dB scale, on the right the gradient as a bar (position 0 at the bottom row, 1 at
// the top row) with one marker per stop across it, labelled with the stop's dB value. The user
// drags markers up and down (after a 4-pixel threshold), double-clicks to add or recolour a stop,
// deletes the selected stop with Delete/Backspace or the context menu, and recolours it from the
// context menu. Every change made through the editor ends in the listener's gradientChanged,
// except a bare insertion (a double-click whose colour dialog is cancelled).
//
// The owner copies the map into `model`, sets axisTop/axisRange (dB) and calls relayout; it calls
// refreshScaleStyle when the interface fonts or colours change. Painting writes each stop's hit
// rectangle and centre row into the model (view state the model uses for hit tests).
//
// Accessibility: named "Colour map"; relayout writes the description "scale: <dB> dB at row <r>
// to <dB> dB at row <r>; markers: columns <a> to <b>" (the top and the bottom row of the bar with
// the levels they show, in between linear; the columns where markers take the pointer; editor
// pixels).
//
// Threads: GUI thread only.
#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ColorGradientTable.h"
#include "views/scales/ScalePainter.h"
#include "views/scales/ScaleValueMap.h"

#include <QColor>
#include <QWidget>

class ColorGradientEditor : public QWidget
{
    Q_OBJECT
public:
    /// Hears about every change the user makes through the editor.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void gradientChanged() = 0;
    };

    explicit ColorGradientEditor(QWidget* parent = nullptr);
    ~ColorGradientEditor() override;

    /// Recomputes the geometry from the current size (what a resize does).
    void relayout();
    /// The scale re-reads its font and tick pen from the font and colour tables.
    void refreshScaleStyle();
    /// Asks for a new colour of `stop`; a different colour is stored, the listener told.
    void editStopColor(ColorGradientStop* stop);
    /// Removes the selected stop (end stops stay), repaints and tells the listener.
    void deleteSelectedStop();

    /// Row of a position (0 bottom row, 1 top row) and the inverse.
    double rowOfPosition(double position) const;
    double positionOfRow(double row) const;
    /// Scale value shown at a position: axisTop - (1 - position) * axisRange.
    double valueAtPosition(double position) const;
    /// Label text of a stop: its scale value with one decimal ("-45.0").
    QString stopLabel(const ColorGradientStop& stop) const;

    int barLeft() const { return m_barLeft; }
    int barTop() const { return m_barTop; }
    int barRight() const { return m_barRight; }
    int barBottom() const { return m_barBottom; }
    int handleLeft() const { return m_handleLeft; }
    int handleRight() const { return m_handleRight; }

    /// The gradient being edited, with its selection and the handles' cached rectangles.
    ColorGradientModel model;
    /// Scale value of the top row, dB.
    double axisTop = 0.0;
    /// The scale runs from axisTop - axisRange (bottom row) to axisTop (top row), dB.
    double axisRange = 90.0;
    /// Not owned; null: nobody is told.
    Listener* listener = nullptr;

    /// Pixels between the widget's top and the bar.
    static constexpr int margin = 5;
    /// Vertical pixels a press must move before it drags.
    static constexpr int dragThreshold = 4;
    static constexpr int editorWidth = 120;

public slots:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

protected:
    /// Runs the colour dialog; true with `chosen` set when accepted. Tests replace the dialog.
    virtual bool askColor(const QColor& current, QColor* chosen);
    /// Runs the stop's context menu at a global position: 0 "Set Color", 1 "Delete", -1 none.
    virtual int runStopMenu(const QPoint& globalPos);

private:
    void notify();
    void paintStops(QPainter& painter);

    ColorGradientTable m_table{4096, 96};
    double m_lastDragPosition = 0.0;
    int m_pressRow = 0;
    bool m_dragStarted = false;
    bool m_leftDown = false;
    // Position mapping: row = (p - 0.5) * m_scale + m_middleRow.
    double m_offset = 0.5;
    double m_scale = 0.0;
    double m_inverseScale = 0.0;
    double m_middleRow = 0.0;
    ScaleValueMap m_valueMap;
    ScalePainter m_scalePainter;
    int m_barLeft = 0;
    int m_barTop = margin;
    int m_barRight = 0;
    int m_barBottom = 0;
    int m_handleLeft = 0;
    int m_handleRight = 0;
};
