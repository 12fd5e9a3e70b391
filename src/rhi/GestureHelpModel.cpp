#include "rhi/GestureHelpModel.h"

namespace {
// What a pane does with a gesture, by help kind 1 to 15.
QString kindText(int kind)
{
    switch (kind) {
    case 1: return GestureHelpModel::tr("Zooming the time axis");
    case 2: return GestureHelpModel::tr("Zooming the frequency axis");
    case 3: return GestureHelpModel::tr("Zooming the intensity range");
    case 4: return GestureHelpModel::tr("Zooming the amplitude range");
    case 5: return GestureHelpModel::tr("Zooming the vibrato rate range");
    case 6: return GestureHelpModel::tr("Zooming the vibrato extent range");
    case 7: return GestureHelpModel::tr("Zooming the video");
    case 8: return GestureHelpModel::tr("Changing the number of periods shown");
    case 9: return GestureHelpModel::tr("Scrolling in time");
    case 10: return GestureHelpModel::tr("Moving the frequency range");
    case 11: return GestureHelpModel::tr("Moving the intensity range");
    case 12: return GestureHelpModel::tr("Moving the amplitude range");
    case 13: return GestureHelpModel::tr("Moving the vibrato rate range");
    case 14: return GestureHelpModel::tr("Moving the vibrato extent range");
    case 15: return GestureHelpModel::tr("Moving the video image");
    default: return GestureHelpModel::tr("This gesture has no effect here");
    }
}

// The axis word of a kind for "Zooming %1 and %2"; empty when the kind has none.
QString axisWord(int kind)
{
    switch (kind) {
    case 1: return GestureHelpModel::tr("time");
    case 2: return GestureHelpModel::tr("frequency");
    case 3: return GestureHelpModel::tr("intensity");
    default: return QString();
    }
}
} // namespace

GestureHelpModel::GestureHelpModel(QObject* parent)
    : QObject(parent)
{
}

GestureHelpModel::~GestureHelpModel() = default;

QString GestureHelpModel::titleFor(bool isPan, int axis, int arrowSet)
{
    if (isPan) {
        if (axis == kHorizontal)
            return tr("Horizontal swipe");
        if (axis == kVertical)
            return tr("Vertical swipe");
        return tr("Two-finger swipe");
    }
    if (arrowSet == 0)
        return tr("Pinch");
    if (axis == kHorizontal)
        return tr("Horizontal pinch");
    if (axis == kVertical)
        return tr("Vertical pinch");
    return tr("Diagonal pinch");
}

QString GestureHelpModel::textFor(bool isPan, int axis, int horizontalKind, int verticalKind)
{
    const int h = horizontalKind;
    const int v = verticalKind;
    if (axis == kHorizontal || axis == kVertical) {
        const int kind = axis == kHorizontal ? h : v;
        const int other = axis == kHorizontal ? v : h;
        if (kind != 0)
            return kindText(kind);
        if (other == 0)
            return kindText(0);
        // The pane reacts only to the other direction.
        if (isPan)
            return axis == kHorizontal ? tr("Only a vertical swipe works here") : tr("Only a horizontal swipe works here");
        return axis == kHorizontal ? tr("Only a vertical pinch works here") : tr("Only a horizontal pinch works here");
    }
    if (h == v || v == 0)
        return kindText(h);
    if (h == 0)
        return kindText(v);
    const QString first = axisWord(h);
    const QString second = axisWord(v);
    if (!first.isEmpty() && !second.isEmpty())
        return tr("Zooming %1 and %2").arg(first, second);
    return kindText(h);
}

void GestureHelpModel::show(bool isPan, const QRectF& targetRect, int axis, int arrowSet, int horizontalKind,
                            int verticalKind, bool diagonalDown)
{
    m_targetRect = targetRect;
    m_axis = axis;
    m_arrowSet = arrowSet;
    m_diagonalDown = diagonalDown;
    m_title = titleFor(isPan, axis, arrowSet);
    m_text = textFor(isPan, axis, horizontalKind, verticalKind);
    const bool wasVisible = m_visible;
    m_visible = true;
    emit changed();
    if (!wasVisible)
        emit visibleChanged();
}

void GestureHelpModel::hide()
{
    if (!m_visible)
        return;
    m_visible = false;
    emit visibleChanged();
}
