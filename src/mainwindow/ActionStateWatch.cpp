#include "mainwindow/ActionStateWatch.h"

#include <QClipboard>
#include <QGuiApplication>

#include <utility>

ActionStateWatch::ActionStateWatch(std::function<void()> changed, QObject* parent)
    : QObject(parent)
    , m_changed(std::move(changed))
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] { m_changed(); });
}
