#include "widgets/LineColorDialog.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/SchemaTables.h"
#include "widgets/NumericEditWidget.h"

#include <QApplication>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

void placePopupAt(QWidget* widget, QPoint globalPos)
{
    widget->adjustSize();
    const int w = widget->width();
    const int h = widget->height();
    QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(globalPos, QSize(w, h));
    int x = globalPos.x() - int(std::lround(w * 0.5));
    int y = globalPos.y();
    if (x + w > area.right())
        x = area.right() - w;
    if (y + h > area.bottom())
        y = area.bottom() - h;
    if (x < area.left())
        x = area.left();
    if (y < area.top())
        y = area.top();
    widget->move(x, y);
}

bool isOutsideWidget(QWidget* widget, QPoint globalPos)
{
    return !QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(globalPos);
}

LineColorDialog::LineColorDialog(QWidget* parent, const QString& name, int colorIndex, int color, float lineWidth)
    : QDialog(parent), m_colorIndex(colorIndex), m_color(color), m_lineWidth(lineWidth), m_name(name)
{
    setWindowTitle(tr("Line Properties - %1").arg(name));
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(12);
    outer->setContentsMargins(12, 12, 12, 12);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->addWidget(new QLabel(tr("Color:"), this), 0, 0);
    auto* colorRow = new QHBoxLayout;
    colorRow->setSpacing(6);
    m_swatch = new QLabel(this);
    m_pickButton = new QPushButton(tr("Pick Color..."), this);
    m_swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_swatch->setAutoFillBackground(true);
    m_swatch->setCursor(Qt::PointingHandCursor);
    m_swatch->installEventFilter(this);
    updateSwatch();
    m_swatch->setFixedSize(32, m_pickButton->sizeHint().height() - 2 * m_swatch->frameWidth());
    colorRow->addWidget(m_swatch);
    colorRow->addWidget(m_pickButton);
    colorRow->addStretch();
    grid->addLayout(colorRow, 0, 1);

    grid->addWidget(new QLabel(tr("Line Width:"), this), 1, 0);
    auto* widthRow = new QHBoxLayout;
    widthRow->setSpacing(6);
    m_widthEditor = new NumericEditWidget(this);
    m_widthEditor->setup(0, 1, 0, 0.5, 10.0, lineWidth, 0.5);
    m_widthEditor->setToolTip(tr("Set the line width in pixels"));
    widthRow->addWidget(m_widthEditor);
    widthRow->addStretch();
    grid->addLayout(widthRow, 1, 1);
    outer->addLayout(grid);

    auto* resetRow = new QHBoxLayout;
    m_resetButton = new QPushButton(tr("Reset to Default"), this);
    resetRow->addStretch();
    resetRow->addWidget(m_resetButton);
    outer->addLayout(resetRow);

    m_commitTimer = new QTimer(this);
    m_commitTimer->setSingleShot(true);
    m_commitTimer->setInterval(commitDelayMs);

    connect(m_pickButton, &QPushButton::clicked, this, &LineColorDialog::pickColor);
    connect(m_widthEditor, &NumericEditWidget::valueChanged, this, &LineColorDialog::onWidthChanged);
    connect(m_commitTimer, &QTimer::timeout, this, &LineColorDialog::emitPendingValues);
    connect(m_resetButton, &QPushButton::clicked, this, &LineColorDialog::resetToDefault);
    setMinimumWidth(300);
}

void LineColorDialog::updateSwatch()
{
    QPalette palette = m_swatch->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(ColorTable::toQColor(std::uint32_t(m_color))));
    m_swatch->setPalette(palette);
}

void LineColorDialog::pickColor()
{
    const QColor initial = ColorTable::toQColor(std::uint32_t(m_color));
    m_pickingColor = true;
    const QColor chosen = QColorDialog::getColor(initial, this, tr("Pick Color for %1").arg(m_name));
    m_pickingColor = false;
    if (!chosen.isValid() || chosen == initial)
        return;
    m_color = int(ColorTable::fromQColor(chosen));
    updateSwatch();
    m_changePending = true;
    scheduleCommit();
}

void LineColorDialog::onWidthChanged(double value)
{
    m_lineWidth = float(value);
    m_changePending = true;
    scheduleCommit();
}

void LineColorDialog::emitPendingValues()
{
    if (!m_changePending)
        return;
    m_changePending = false;
    emit valuesChanged(uint(m_color), m_lineWidth);
}

void LineColorDialog::resetToDefault()
{
    const auto found = fontAndColorSchemaTable.schemas.find(fontAndColorSchemaTable.fallbackName);
    if (found == fontAndColorSchemaTable.schemas.end())
        return;
    m_color = int(found->second.colors.getRawColor(m_colorIndex) & 0xFFFFFFu);
    m_lineWidth = found->second.colors.getWidth(m_colorIndex);
    updateSwatch();
    m_widthEditor->setValue(m_lineWidth);
    m_changePending = true;
    scheduleCommit();
}

void LineColorDialog::scheduleCommit()
{
    m_commitTimer->start();
}

void LineColorDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    qApp->installEventFilter(this);
}

void LineColorDialog::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    // The last edit of a burst is reported, not dropped, when the popup closes before its delay.
    m_commitTimer->stop();
    emitPendingValues();
    QDialog::hideEvent(event);
}

void LineColorDialog::queueClose()
{
    QTimer::singleShot(0, this, &QDialog::close);
}

bool LineColorDialog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QDialog::eventFilter(watched, event);
    if (watched == m_swatch && type != QEvent::MouseButtonRelease) {
        pickColor();
        return true;
    }
    if (m_pickingColor)
        return QDialog::eventFilter(watched, event);
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    if (!isOutsideWidget(this, global))
        return QDialog::eventFilter(watched, event);
    if (type != QEvent::MouseButtonRelease)
        queueClose();
    return true;
}

bool LineColorDialog::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && !m_pickingColor) {
        queueClose();
        event->accept();
        return true;
    }
    return QDialog::event(event);
}
