#pragma once
// Walking a page by Tab on the test display: the name of each stop the focus takes, so that a test
// compares a page's tab order with a table of control names.
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace TabStops {

/// The name of a Tab stop: the nearest widget from the focus widget up to `page` whose object name
/// is one of `names` (a control made of parts answers with its own name), else the focus widget's.
inline QString stopName(QWidget* focus, const QWidget* page, const QStringList& names)
{
    for (QWidget* w = focus; w != nullptr && w != page; w = w->parentWidget())
        if (names.contains(w->objectName()))
            return w->objectName();
    return focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
}

/// Tab from the focus widget until the focus leaves `page` (at most 60 presses): the stops, named.
inline QStringList walk(const QWidget* page, const QStringList& names)
{
    QStringList stops;
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || !page->isAncestorOf(focus))
            break;
        stops << stopName(focus, page, names);
    }
    return stops;
}

} // namespace TabStops
