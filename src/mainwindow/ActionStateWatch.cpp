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

void ActionStateWatch::onCurrentFileSessionChanged(FileSession* session)
{
    (void)session;
    m_changed();
}

void ActionStateWatch::onSelectionChanged(FileSession* session)
{
    (void)session;
    m_changed();
}

void ActionStateWatch::onFileOpened(FileSession* session)
{
    (void)session;
    m_changed();
}

void ActionStateWatch::onFileSaved(FileSession* session)
{
    (void)session;
    m_changed();
}

void ActionStateWatch::onFileSessionClosing(FileSession* session)
{
    (void)session;
    m_changed();
}

void ActionStateWatch::onFileDataModified(FileSession* session)
{
    (void)session;
    m_changed();
}

void ActionStateWatch::onSlidersChanged()
{
    m_changed();
}

void ActionStateWatch::onRecordingStatusChanged(bool recording)
{
    (void)recording;
    m_changed();
}
