#pragma once
// GestureHelpModel: the help badge of the GPU window's QML overlay while a two-finger trackpad
// gesture is in progress: the pane it acts on (logical pixels), the axis and arrows to light, and
// a title and sentence telling what the gesture does there.
//
// Threads: main thread (the gesture controller shows and hides it; QML reads it).
#include <QObject>
#include <QRectF>
#include <QString>

class GestureHelpModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QRectF targetRect READ targetRect NOTIFY changed)
    Q_PROPERTY(int axis READ axis NOTIFY changed)
    Q_PROPERTY(int arrowSet READ arrowSet NOTIFY changed)
    Q_PROPERTY(bool diagonalDown READ diagonalDown NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)

public:
    enum Axis
    {
        kHorizontal = 0,
        kVertical = 1,
        kDiagonal = 2,
        kOmni = 3, ///< both straight axes
    };
    Q_ENUM(Axis)

    explicit GestureHelpModel(QObject* parent = nullptr);
    ~GestureHelpModel() override;

    QRectF targetRect() const { return m_targetRect; }
    int axis() const { return m_axis; }
    int arrowSet() const { return m_arrowSet; }
    bool diagonalDown() const { return m_diagonalDown; }
    QString title() const { return m_title; }
    QString text() const { return m_text; }
    bool visible() const { return m_visible; }

    /// Stores the target and arrows, words the title and sentence from the gesture, the axis and
    /// the pane's horizontal and vertical help kinds (0 none, 1 to 15), becomes visible; emits
    /// changed every time and visibleChanged when it was hidden.
    void show(bool isPan, const QRectF& targetRect, int axis, int arrowSet, int horizontalKind, int verticalKind,
              bool diagonalDown);
    /// Hides it (visibleChanged only); nothing when hidden.
    void hide();

    static QString titleFor(bool isPan, int axis, int arrowSet);
    static QString textFor(bool isPan, int axis, int horizontalKind, int verticalKind);

signals:
    void changed();
    void visibleChanged();

private:
    QRectF m_targetRect;
    int m_axis = 0;
    int m_arrowSet = 0;
    bool m_diagonalDown = false;
    QString m_title;
    QString m_text;
    bool m_visible = false;
};
