#pragma once
// CubicBezier: an easing curve from P0 = (0, 0) to P3 = (1, 1) with control points P1 and P2
// (as in CSS cubic-bezier). The wave-view animation eases its scroll with yAt.
// A plain value; one user at a time.

#include <QPointF>

class CubicBezier
{
public:
    /// Sets P1 = (x1, y1) and P2 = (x2, y2); P0 = (0, 0), P3 = (1, 1).
    void init(double x1, double y1, double x2, double y2);

    /// The point of the curve at parameter t (0 .. 1), by de Casteljau's construction.
    QPointF pointAt(double t) const;

    /// The y of the curve at parameter t, by de Casteljau's construction on the y coordinates.
    /// t is used as the time fraction directly; the curve is not solved for x == t.
    double yAt(double t) const;

private:
    // Until init() is called the curve is the straight line from (0, 0) to (1, 1).
    QPointF m_p0{0.0, 0.0};
    QPointF m_p1{0.0, 0.0};
    QPointF m_p2{1.0, 1.0};
    QPointF m_p3{1.0, 1.0};
};
