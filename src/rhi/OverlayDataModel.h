#pragma once
// OverlayDataModel: one text or rectangle of the QML overlay of the GPU window: a cursor read-out
// of a pane slot, the image-export area, the divider band, a video placeholder hint. The GPU
// window creates it, publishes it as a context property and fills it.
//
// Every setter stores a value that differs from the stored one and then emits that property's
// notify signal once; an equal value changes nothing (rectangles and points compare fuzzily, as
// QRectF and QPointF do). Geometry is in logical pixels of the window; fontSize in points.
//
// Threads: lives on the main thread, where QML reads it. It is written on the main thread and
// by the GPU window's synchronisation on the render thread while the main thread is blocked
// (Qt Quick delivers those notifications to the bindings on the main thread).
#include <QColor>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

class OverlayDataModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(QString fontFace READ fontFace WRITE setFontFace NOTIFY fontFaceChanged)
    Q_PROPERTY(bool bold READ bold WRITE setBold NOTIFY boldChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QPointF position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(QRectF clipRect READ clipRect WRITE setClipRect NOTIFY clipRectChanged)
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)

public:
    /// `colorIndex`: the colour-table entry whose colour the model takes (refreshCustomUI).
    OverlayDataModel(QObject* parent, int colorIndex);
    ~OverlayDataModel() override;

    QString text() const { return m_text; }
    int fontSize() const { return m_fontSize; }
    QString fontFace() const { return m_fontFace; }
    bool bold() const { return m_bold; }
    QColor color() const { return m_color; }
    QPointF position() const { return m_position; }
    QRectF clipRect() const { return m_clipRect; }
    bool visible() const { return m_visible; }
    int colorIndex() const { return m_colorIndex; }

    void setText(const QString& text);
    void setFontSize(int size);
    void setFontFace(const QString& face);
    void setBold(bool bold);
    void setColor(const QColor& color);
    void setPosition(const QPointF& position);
    void setClipRect(const QRectF& rect);
    void setVisible(bool visible);

    /// Colour from the colour table (the constructor's index), font from font-table entry 5
    /// "Text Display" (size truncated to whole points, face, bold); each changed value notifies.
    void refreshCustomUI();

signals:
    void textChanged();
    void fontSizeChanged();
    void fontFaceChanged();
    void boldChanged();
    void colorChanged();
    void positionChanged();
    void clipRectChanged();
    void visibleChanged();

private:
    int m_colorIndex;
    QString m_text;
    int m_fontSize = 12;
    QString m_fontFace;
    bool m_bold = false;
    QColor m_color;
    QPointF m_position{10, 10};
    QRectF m_clipRect{100, 100, 200, 100};
    bool m_visible = false;
};
