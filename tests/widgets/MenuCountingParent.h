// A parent widget that counts the context-menu events its children pass on to it.
#pragma once

#include <QContextMenuEvent>
#include <QWidget>

class MenuCountingParent : public QWidget
{
public:
    int menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        ++menus;
        event->accept();
    }
};
