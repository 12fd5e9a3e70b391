#include "widgets/ColorGradientEditor.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FontTable.h"
#include "views/framework/CursorManager.h"
#include "views/scales/ScaleAxisKind.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace ColorGradientEditorDetail {
constexpr int backgroundEntry = 7;       // "Background"
constexpr int scaleBackgroundEntry = 69; // "Scale Background"
constexpr int stopFontEntry = 1;         // "Scales"
constexpr unsigned pointingHandCursor = 10;
constexpr unsigned restoreCursor = 0;

/// The integer form the editor compares colours in: red in the lowest byte.
std::uint32_t packedRgb(const QColor& color)
{
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) | (std::uint32_t(color.blue()) << 16);
}

QColor colorOfPacked(std::uint32_t packed)
{
    return QColor(int(packed & 0xFFu), int((packed >> 8) & 0xFFu), int((packed >> 16) & 0xFFu));
}
} // namespace ColorGradientEditorDetail

namespace EditorDetail = ColorGradientEditorDetail;

ColorGradientEditor::ColorGradientEditor(QWidget* parent)
    : QWidget(parent)
    , m_scalePainter(&m_valueMap, nullptr, false)
{
    m_scalePainter.axisKind = ScaleAxisKind::Decibel;
    m_scalePainter.unitsOnly = true;
    refreshScaleStyle();
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setFixedWidth(editorWidth);
    setAccessibleName(tr("Colour map"));
}

ColorGradientEditor::~ColorGradientEditor() = default;

void ColorGradientEditor::refreshScaleStyle()
{
    m_scalePainter.updateFont();
}

void ColorGradientEditor::relayout()
{
    const int w = width();
    const int h = height();
    m_barLeft = m_scalePainter.labelColumnWidth(true) + 1;
    m_barRight = w - 2;
    const int quarter = (w - 1 - m_barLeft) / 4;
    m_handleLeft = m_barLeft + quarter;
    m_handleRight = w - 2 - quarter;
    m_barTop = margin;
    m_barBottom = h - 7;
    const double d = m_barBottom - m_barTop;
    m_scale = -d;
    m_inverseScale = d != 0.0 ? -1.0 / d : 0.0;
    m_middleRow = (m_barTop + m_barBottom) / 2.0;
    // Where a screen reader's user (or a whole-program walk) finds a level on the bar, and the
    // columns where the markers take the pointer; rows and columns in the editor's pixels.
    setAccessibleDescription(QStringLiteral("scale: %1 dB at row %2 to %3 dB at row %4; markers: columns %5 to %6")
                                 .arg(QString::number(valueAtPosition(1.0), 'f', 1))
                                 .arg(QString::number(rowOfPosition(1.0), 'f', 1))
                                 .arg(QString::number(valueAtPosition(0.0), 'f', 1))
                                 .arg(QString::number(rowOfPosition(0.0), 'f', 1))
                                 .arg(m_handleLeft)
                                 .arg(m_handleRight));
}

double ColorGradientEditor::rowOfPosition(double position) const
{
    return (position - m_offset) * m_scale + m_middleRow;
}

double ColorGradientEditor::positionOfRow(double row) const
{
    return (row - m_middleRow) * m_inverseScale + m_offset;
}

double ColorGradientEditor::valueAtPosition(double position) const
{
    return axisTop - (1.0 - position) * axisRange;
}

QString ColorGradientEditor::stopLabel(const ColorGradientStop& stop) const
{
    // QString::number formats with the C locale, whatever the process locale is.
    return QString::number(valueAtPosition(stop.pos), 'f', 1);
}

void ColorGradientEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void ColorGradientEditor::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::gray);
    painter.fillRect(rect(), ColorTable::getColor(EditorDetail::scaleBackgroundEntry));

    const int rows = m_barBottom - m_barTop + 1;
    if (rows > 0) {
        m_table.setNumEntries(rows, 0);
        model.fillColorTable(m_table, ColorTable::getRgb(EditorDetail::backgroundEntry), 0.0f);
        const std::vector<std::uint32_t>& colors = m_table.colors();
        for (int i = 0; i < rows && i < int(colors.size()); ++i)
            painter.fillRect(QRect(m_barLeft, m_barBottom - i, m_barRight - m_barLeft + 1, 1),
                             EditorDetail::colorOfPacked(colors[size_t(i)]));
    }

    // The scale's values grow upward: the bottom row shows axisTop - axisRange.
    const double top = axisTop;
    const double bottom = axisTop - axisRange;
    const double d = m_barBottom - m_barTop;
    m_valueMap.valueSpan = top - bottom;
    m_valueMap.centreValue = (top + bottom) / 2.0;
    m_valueMap.centrePixel = m_middleRow;
    // The scale builder turns an upward axis itself: the map runs from the first pixel row.
    m_valueMap.pixelsPerValue = top != bottom ? d / (top - bottom) : 0.0;
    m_valueMap.valuesPerPixel = d != 0.0 ? (top - bottom) / d : 0.0;
    if (m_barLeft > 2)
        m_scalePainter.drawVertical(painter, 0, m_barLeft - 2, m_barTop, m_barBottom, bottom, top, false, false);

    if (!model.useGenerator)
        paintStops(painter);
}

void ColorGradientEditor::paintStops(QPainter& painter)
{
    QFont font;
    FontTable::getFont(EditorDetail::stopFontEntry).toQFont(font, true);
    painter.setFont(font);
    const int ascent = painter.fontMetrics().ascent();
    painter.setBackgroundMode(Qt::TransparentMode);
    for (ColorGradientStop& stop : model.stops) {
        const double exactRow = rowOfPosition(stop.pos);
        const int y = static_cast<int>(exactRow);
        const QRect handle = QRect(QPoint(m_handleLeft, y - 5), QPoint(m_handleRight, y + 6)).normalized();
        const QColor color = EditorDetail::colorOfPacked(stop.color());
        QPen pen(&stop == model.selectedStop ? Qt::red : Qt::white, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(color);
        painter.drawLine(m_barRight, y, m_barLeft - 2, y);
        painter.drawRect(handle);
        stop.x0 = handle.left();
        stop.y0 = handle.top();
        stop.x1 = handle.right();
        stop.y1 = handle.bottom();
        stop.centre = y;
        painter.setPen(QColor(255 - color.red(), 255 - color.green(), 255 - color.blue()));
        painter.drawText(QPoint(handle.left() + 3, handle.top() + ascent), stopLabel(stop));
    }
    painter.setBrush(Qt::NoBrush);
}

void ColorGradientEditor::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::OtherFocusReason);
        model.selectedStop = model.findStopAt(point);
        model.resetDragState();
        m_pressRow = static_cast<int>(std::lround(event->position().y()));
        m_lastDragPosition = positionOfRow(m_pressRow);
        m_dragStarted = false;
        m_leftDown = true;
        update();
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        setFocus(Qt::OtherFocusReason);
        ColorGradientStop* stop = model.findStopAt(point);
        if (stop != nullptr) {
            model.selectedStop = stop;
            update();
            const int chosen = runStopMenu(event->globalPosition().toPoint());
            if (chosen == 0) {
                editStopColor(stop);
            } else if (chosen == 1) {
                model.selectedStop = stop;
                deleteSelectedStop();
            }
        }
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ColorGradientEditor::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    bool overStop = false;
    for (const ColorGradientStop& stop : model.stops) {
        if (!model.useGenerator && point.x() >= stop.x0 && point.x() <= stop.x1 && point.y() >= stop.y0 &&
            point.y() <= stop.y1) {
            overStop = true;
            break;
        }
    }
    CursorManager::setCursor(overStop ? EditorDetail::pointingHandCursor : EditorDetail::restoreCursor);

    if (model.selectedStop == nullptr)
        return;
    if (!m_dragStarted) {
        if (std::abs(point.y() - m_pressRow) < dragThreshold)
            return;
        m_dragStarted = true;
    }
    m_lastDragPosition = positionOfRow(point.y());
    if (m_leftDown) {
        model.moveSelectedStop(m_lastDragPosition);
        update();
        notify();
    }
}

void ColorGradientEditor::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragStarted = false;
        m_leftDown = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void ColorGradientEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    if (point.y() > m_barBottom)
        return;
    ColorGradientStop* stop = model.stopAtOrNew(point, positionOfRow(point.y()));
    if (stop != nullptr) {
        editStopColor(stop);
        update();
    }
}

void ColorGradientEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        deleteSelectedStop();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ColorGradientEditor::deleteSelectedStop()
{
    model.removeSelectedStop();
    update();
    notify();
}

void ColorGradientEditor::editStopColor(ColorGradientStop* stop)
{
    if (stop == nullptr)
        return;
    QColor chosen;
    if (!askColor(EditorDetail::colorOfPacked(stop->color()), &chosen))
        return;
    const std::uint32_t packed = EditorDetail::packedRgb(chosen);
    if (packed == stop->color())
        return;
    stop->setColor(packed);
    notify();
    update();
}

bool ColorGradientEditor::askColor(const QColor& current, QColor* chosen)
{
    QColorDialog dialog(current, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *chosen = dialog.selectedColor();
    return chosen->isValid();
}

int ColorGradientEditor::runStopMenu(const QPoint& globalPos)
{
    QMenu menu(this);
    QAction* setColor = menu.addAction(tr("Set Color"));
    QAction* remove = menu.addAction(tr("Delete"));
    QAction* chosen = menu.exec(globalPos);
    if (chosen == setColor)
        return 0;
    if (chosen == remove)
        return 1;
    return -1;
}

void ColorGradientEditor::notify()
{
    if (listener != nullptr)
        listener->gradientChanged();
}
