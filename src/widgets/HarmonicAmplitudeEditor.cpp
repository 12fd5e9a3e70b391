#include "widgets/HarmonicAmplitudeEditor.h"

#include "core/LocaleNumbers.h"
#include "rhi/RhiColorEntries.h"
#include "widgets/ToolTipLabel.h"

#include "Engine/generator/SoundGenerator.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QPointingDevice>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr int customAmplitudeType = 4;

QPen barPen(const QColor& color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Colour-table entries of the bars.
constexpr int octaveLine = 43;      // "Octave Line"
constexpr int sizerHandleFill = 45; // "Sizer Handle Fill"

bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

} // namespace

HarmonicAmplitudeEditor::HarmonicAmplitudeEditor(QWidget* parent)
    : QWidget(parent), levels(levelCount, 1.0f), tip(new ToolTipLabel(this))
{
    if (parent)
        parent->installEventFilter(this);
    setMouseTracking(true);
    commitTimer.setSingleShot(true);
    commitTimer.setInterval(100);
    connect(&commitTimer, &QTimer::timeout, this, &HarmonicAmplitudeEditor::onSetCustomAmplitudes);
    refreshTimer.setSingleShot(true);
    refreshTimer.setInterval(100);
    connect(&refreshTimer, &QTimer::timeout, this, [this] { refresh(false); });
    setAccessibleName(tr("Harmonic levels"));
    publishLevels();
}

HarmonicAmplitudeEditor::~HarmonicAmplitudeEditor() = default;

QLabel* HarmonicAmplitudeEditor::tipLabel() const
{
    return tip;
}

void HarmonicAmplitudeEditor::refresh(bool force)
{
    if (!target || (!force && target->overtoneAmplitudeType == customAmplitudeType)) {
        update();
        return;
    }
    std::fill(levels.begin(), levels.end(), 0.0f);
    SoundGenerator generator;
    generator.setup(*target, 0, true, 0.0);
    generator.updateHarmonics();
    const std::vector<double>& amplitudes = generator.getAmplitudes();
    target->setCustomAmplitudes(amplitudes);
    const size_t n = std::min(amplitudes.size(), static_cast<size_t>(levelCount));
    for (size_t i = 0; i < n; ++i) {
        const double a = amplitudes[i];
        const double v = a > 0.0 ? dbToLevel(20.0 * std::log10(a)) : 0.0;
        levels[i] = static_cast<float>(std::clamp(v, 0.0, 1.0));
    }
    publishLevels();
    update();
}

void HarmonicAmplitudeEditor::publishLevels()
{
    // What a screen reader reads of the bars: each column's level in dB, the fundamental first.
    QStringList texts;
    for (int i = 0; i < columnCount; ++i)
        texts << QString::number(levelToDb(levels[static_cast<size_t>(i)]), 'f', 1);
    setAccessibleDescription(texts.join(QLatin1Char(' ')) + QStringLiteral(" dB"));
}

void HarmonicAmplitudeEditor::resizeEvent(QResizeEvent* event)
{
    const double w = width();
    const double h = height();
    columnWidth = w / columnCount;
    rowScale = 0.1 * h - h;
    middleRow = (0.1 * h + h) / 2.0;
    inverseRowScale = rowScale != 0.0 ? 1.0 / rowScale : 0.0;
    QWidget::resizeEvent(event);
}

double HarmonicAmplitudeEditor::rowOfLevel(double level) const
{
    return (level - 0.5) * rowScale + middleRow;
}

double HarmonicAmplitudeEditor::levelOfRow(double y) const
{
    return (y - middleRow) * inverseRowScale + 0.5;
}

int HarmonicAmplitudeEditor::harmonicUnderMouse() const
{
    const long n = std::lround(mouse.x() / columnWidth);
    if (n < 1)
        return 0;
    return n < columnCount ? static_cast<int>(n) - 1 : columnCount - 1;
}

void HarmonicAmplitudeEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), ColorTable::getColor(RhiColorEntries::scaleBackground));
    if (columnWidth <= 0.0)
        return;
    const double p = std::max(devicePixelRatioF(), 2.0);
    const QPen tickPen = barPen(ColorTable::getColor(RhiColorEntries::scaleTicks), p);
    const QPen octavePen = barPen(ColorTable::getColor(octaveLine), p);
    const QPen handlePen = barPen(ColorTable::getColor(sizerHandleFill), 2 * p);
    const QPen grayPen = barPen(Qt::gray, p);
    const QPen grayHandlePen = barPen(Qt::gray, 2 * p);
    const double r = 0.618 * p;
    int activeBars = columnCount;
    if (target && target->overtoneNumberType == 0)
        activeBars = target->numHarmonics;
    const double w = width();
    const double h = height();
    for (int i = 0; i < columnCount; ++i) {
        const double x = (i + 1) * columnWidth;
        if (x >= w - columnWidth / 2.0)
            break;
        const bool active = i < activeBars;
        painter.setPen(!active ? grayPen : isPowerOfTwo(i + 1) ? octavePen : tickPen);
        const double top = rowOfLevel(levels[static_cast<size_t>(i)]);
        painter.drawLine(QPointF(x, h), QPointF(x, top));
        painter.setPen(active ? handlePen : grayHandlePen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(x, top), r, r);
    }
}

void HarmonicAmplitudeEditor::editAtMouse()
{
    if (columnWidth <= 0.0 || mouse.x() <= 0.0 || mouse.x() >= width())
        return;
    const int index = harmonicUnderMouse();
    const double level = std::min(levelOfRow(mouse.y()), 1.0);
    const double db = std::clamp(levelToDb(level), -100.0, 0.0);
    levels[static_cast<size_t>(index)] = static_cast<float>(dbToLevel(db));
    publishLevels();
    if (!target)
        return;
    target->setCustomAmplitude(index, std::pow(10.0, db / 20.0));
    target->overtoneAmplitudeType = customAmplitudeType;
    commitTimer.start();
}

void HarmonicAmplitudeEditor::updateTip()
{
    if (columnWidth <= 0.0 || mouse.x() <= 0.0 || mouse.x() >= width())
        return;
    const long n = std::clamp(std::lround(mouse.x() / columnWidth), 1L, static_cast<long>(columnCount));
    const double db = levelToDb(levels[static_cast<size_t>(harmonicUnderMouse())]);
    tip->setTipText(QStringLiteral("h%1<br/>%2 dB").arg(n).arg(systemLocaleNoGroupSeparator().toString(db, 'f', 2)));
    tip->placeBesidePointer(mapToGlobal(mouse.toPoint()), this);
    if (tip->isHidden())
        tip->show();
}

bool HarmonicAmplitudeEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != parent() || event->type() != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    auto* move = static_cast<QMouseEvent*>(event);
    const QPointF global = move->globalPosition();
    const QPointF local = mapFromGlobal(global);
    if (!rect().contains(local.toPoint()))
        return QWidget::eventFilter(watched, event);
    QMouseEvent forwarded(move->type(), local, global, move->button(), move->buttons(), move->modifiers(),
                          QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(this, &forwarded);
    return true;
}

void HarmonicAmplitudeEditor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    mouse = event->position();
    editAtMouse();
    update();
    updateTip();
    event->accept();
}

void HarmonicAmplitudeEditor::mouseMoveEvent(QMouseEvent* event)
{
    mouse = event->position();
    if (event->buttons() == Qt::LeftButton)
        editAtMouse();
    update();
    updateTip();
    event->accept();
}

void HarmonicAmplitudeEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void HarmonicAmplitudeEditor::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void HarmonicAmplitudeEditor::leaveEvent(QEvent* event)
{
    mouse = QPointF();
    tip->hide();
    update();
    QWidget::leaveEvent(event);
}

void HarmonicAmplitudeEditor::contextMenuEvent(QContextMenuEvent* event)
{
    if (contextMenu)
        contextMenu->popup(event->globalPos());
}
