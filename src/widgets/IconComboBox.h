#pragma once
// IconComboBox: a combo box drawn as a rounded button with the current item's icon and text and a
// down arrow, filled with the colour the platform style gives its own combo boxes (sampled from
// an offscreen combo at the first paint after a palette, style or theme change).
//
// Threads: GUI thread only.
#include <QColor>
#include <QComboBox>

class IconComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit IconComboBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// The sampled button colour; invalid until the first paint after it became unknown.
    QColor buttonColor() const { return m_buttonColorKnown ? m_buttonColor : QColor(); }
    /// Where the text starts for a drawn icon width (0 without icon).
    static int textStart(int drawnIconWidth, bool hasIcon) { return hasIcon ? drawnIconWidth + 15 : 8; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor sampleButtonColor() const;

    QColor m_buttonColor;
    bool m_buttonColorKnown = false;
};
