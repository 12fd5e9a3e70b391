#include "core/CubicBezier.h"

namespace CubicBezierImpl {

inline double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

inline double casteljau(double a, double b, double c, double d, double t)
{
    const double ab = lerp(a, b, t);
    const double bc = lerp(b, c, t);
    const double cd = lerp(c, d, t);
    return lerp(lerp(ab, bc, t), lerp(bc, cd, t), t);
}

} // namespace CubicBezierImpl

void CubicBezier::init(double x1, double y1, double x2, double y2)
{
    m_p0 = QPointF(0.0, 0.0);
    m_p1 = QPointF(x1, y1);
    m_p2 = QPointF(x2, y2);
    m_p3 = QPointF(1.0, 1.0);
}

QPointF CubicBezier::pointAt(double t) const
{
    return QPointF(CubicBezierImpl::casteljau(m_p0.x(), m_p1.x(), m_p2.x(), m_p3.x(), t),
                   CubicBezierImpl::casteljau(m_p0.y(), m_p1.y(), m_p2.y(), m_p3.y(), t));
}

double CubicBezier::yAt(double t) const
{
    return CubicBezierImpl::casteljau(m_p0.y(), m_p1.y(), m_p2.y(), m_p3.y(), t);
}
