#pragma once
// Code-built dialog forms give each widget and layout the object name its designer form had (tests
// and style sheets find them by it).

#include <QObject>
#include <QString>

namespace FormNaming {

template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace FormNaming
