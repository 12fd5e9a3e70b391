#include "widgets/WidgetHelpers.h"

#include "widgets/NumericEditWidget.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

bool isExcluded(const QWidget* w, const ExcludedWidgets* excluded)
{
    return excluded && std::binary_search(excluded->begin(), excluded->end(), w);
}

QList<QWidget*> childWidgets(QWidget* w)
{
    return w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

} // namespace

bool restoreWidgetGeometry(QWidget* w)
{
    QSettings settings;
    settings.beginGroup(w->objectName());
    if (!settings.contains(QStringLiteral("geometry")))
        return false;
    return w->restoreGeometry(settings.value(QStringLiteral("geometry"), w->saveGeometry()).toByteArray());
}

void saveWidgetGeometry(QWidget* w)
{
    QSettings settings;
    settings.beginGroup(w->objectName());
    settings.setValue(QStringLiteral("geometry"), w->saveGeometry());
}

void restoreGeometryOrCenter(QWidget* w)
{
    if (!restoreWidgetGeometry(w))
        QTimer::singleShot(0, w, [w] { centerOnScreen(w); });
    w->adjustSize();
}

void centerOnScreen(QWidget* w)
{
    if (!w->parent() || !w->screen())
        return;
    const QRect r = w->screen()->availableGeometry();
    w->move((r.left() + r.right()) / 2 - (w->width() - 1) / 2, (r.top() + r.bottom()) / 2 - (w->height() - 1) / 2);
}

void centerOver(QWidget* reference, QWidget* window)
{
    const QRect ref = reference->frameGeometry();
    const QRect frame = window->frameGeometry();
    window->move((ref.left() + ref.right()) / 2 - frame.width() / 2, (ref.top() + ref.bottom()) / 2 - frame.height() / 2);
}

void fitFrameToRect(QWidget* window, QRect r, bool allowForMenuBar, bool moveToOrigin)
{
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    if (moveToOrigin)
        window->move(available.topLeft());
    const int menuBar = allowForMenuBar ? screen->geometry().top() - available.top() : 0;
    const QRect frame = window->frameGeometry();
    window->resize(r.width() + window->width() - frame.width(), r.height() + window->height() - frame.height() + menuBar);
}

QString richTextToolTip(const QString& text)
{
    return QStringLiteral("<span>%1</span>").arg(text);
}

void wrapToolTip(QWidget* w)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    const QString tip = w->toolTip();
    if (!tip.isEmpty() && !tip.contains(tag))
        w->setToolTip(richTextToolTip(tip));
}

void wrapToolTipsRecursively(QWidget* root)
{
    if (!root)
        return;
    for (QWidget* child : childWidgets(root)) {
        wrapToolTip(child);
        wrapToolTipsRecursively(child);
    }
}

int comboArrowWidth(QWidget* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, nullptr).width();
}

void fitComboBoxToContents(QComboBox* combo)
{
    const QFontMetrics metrics(combo->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    combo->setMinimumWidth(comboArrowWidth(combo) + widest + metrics.boundingRect(QStringLiteral("m")).width());
}

void setComboBoxPadding(QWidget* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    QStyle* style = combo->style();
    const int arrow = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo).width();
    const int left = style->pixelMetric(QStyle::PM_ComboBoxFrameWidth, &option, combo)
                     + style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, combo);
    combo->setStyleSheet(QStringLiteral("QComboBox { padding-right: %1px; padding-left: %2px; }").arg(arrow).arg(left));
}

void setRetainSizeWhenHidden(QWidget* w, bool retain, bool hide)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(retain);
    w->setSizePolicy(policy);
    if (hide)
        w->hide();
}

int firstColumnWidth(QGridLayout* layout)
{
    int widest = 0;
    for (int row = 0; row < layout->rowCount(); ++row) {
        QLayoutItem* item = layout->itemAtPosition(row, 0);
        if (item && item->widget())
            widest = std::max(widest, item->widget()->sizeHint().width());
    }
    return widest;
}

void equalizeFirstColumnWidths(QGridLayout* a, QGridLayout* b)
{
    const int width = std::max(firstColumnWidth(a), firstColumnWidth(b));
    a->setColumnMinimumWidth(0, width);
    b->setColumnMinimumWidth(0, width);
}

void adjustWidgetPair(QWidget*, QWidget*) {}

void activateLayoutRecursively(QLayout* layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout())
            activateLayoutRecursively(inner);
        else
            item->invalidate();
    }
    layout->invalidate();
    layout->activate();
}

void activateLayoutsRecursively(QWidget* root)
{
    for (QWidget* child : childWidgets(root))
        activateLayoutsRecursively(child);
    if (root->layout())
        activateLayoutRecursively(root->layout());
}

void freezeSizesRecursively(QWidget* w, const ExcludedWidgets* excluded)
{
    w->setFixedSize(w->size());
    for (QWidget* child : childWidgets(w))
        if (!isExcluded(child, excluded))
            freezeSizesRecursively(child, excluded);
}

void releaseSizesRecursively(QWidget* w, const ExcludedWidgets* excluded)
{
    // The numeric editor keeps the sizes its own layout gave it.
    if (isExcluded(w, excluded) || qobject_cast<NumericEditWidget*>(w))
        return;
    w->setFixedSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (QWidget* child : childWidgets(w))
        releaseSizesRecursively(child, excluded);
}

void setFontRecursively(QWidget* w, const QFont& font, const ExcludedWidgets* excluded)
{
    if (isExcluded(w, excluded))
        return;
    w->setFont(font);
    for (QWidget* child : childWidgets(w))
        setFontRecursively(child, font, excluded);
}

void removeRedundantSeparators(QWidget* w)
{
    const QList<QAction*> actions = w->actions();
    bool previousWasSeparator = true; // a leading separator counts as redundant
    for (QAction* action : actions) {
        const bool separator = action->isSeparator();
        if (separator && previousWasSeparator) {
            w->removeAction(action);
            delete action;
        }
        previousWasSeparator = separator;
    }
    const QList<QAction*> left = w->actions();
    if (!left.isEmpty() && left.last()->isSeparator()) {
        QAction* last = left.last();
        w->removeAction(last);
        delete last;
    }
}

void disableWindowAnimation(QWidget*) {}

void resetCursorRects(QWidget*) {}

void disableResizeAnimation() {}
