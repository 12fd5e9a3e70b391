#pragma once
// LineColorDialog: the small popup that edits a drawn line's colour-table entry (colour and line
// width). It opens at the click on the entry's swatch, closes as soon as the user clicks outside
// it or another window becomes active (not while its colour picker is open), and applies nothing
// itself: it reports edits with valuesChanged, once per burst (250 ms after the last edit).
// An edit still waiting to be reported when the popup closes is reported as it closes, so a quick
// click outside never loses the user's last change.
//
// While shown it filters every event of the application (to see clicks outside it); a click
// outside is swallowed, press and release, and closes the popup.
//
// Threads: GUI thread only.
#include <QDialog>
#include <QPoint>
#include <QString>

class NumericEditWidget;
class QLabel;
class QPushButton;
class QTimer;

/// Moves `widget` (after adjustSize) so that its top edge is at `globalPos`, centred horizontally
/// on it, pushed inside the available area of the screen at that point (else the primary screen);
/// the left and top edges win when the widget is larger than that area.
void placePopupAt(QWidget* widget, QPoint globalPos);
/// True when `globalPos` lies outside the widget's rectangle in global coordinates.
bool isOutsideWidget(QWidget* widget, QPoint globalPos);

class LineColorDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int commitDelayMs = 250;

    /// `color`: 24-bit, red in the low byte (the colour table's form); `lineWidth` in pixels.
    LineColorDialog(QWidget* parent, const QString& name, int colorIndex, int color, float lineWidth);

    void updateSwatch();
    void pickColor();
    void onWidthChanged(double value);
    void emitPendingValues();
    void resetToDefault();
    void scheduleCommit();

    int color() const { return m_color; }
    float lineWidth() const { return m_lineWidth; }
    bool isPickingColor() const { return m_pickingColor; }
    QLabel* swatch() const { return m_swatch; }
    QPushButton* pickButton() const { return m_pickButton; }
    QPushButton* resetButton() const { return m_resetButton; }
    NumericEditWidget* widthEditor() const { return m_widthEditor; }

signals:
    void valuesChanged(uint color, float lineWidth);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void queueClose();

    int m_colorIndex;
    int m_color;
    float m_lineWidth;
    QString m_name;
    QLabel* m_swatch = nullptr;
    QPushButton* m_pickButton = nullptr;
    QPushButton* m_resetButton = nullptr;
    NumericEditWidget* m_widthEditor = nullptr;
    QTimer* m_commitTimer = nullptr;
    bool m_changePending = false;
    bool m_pickingColor = false;
};
