#pragma once
// ContextMenuButton: a narrow drop-down arrow beside a control that opens the menu it is given
// (the owner sets `menu` after construction; it is not owned). At rest only the arrow is drawn;
// hovered or pressed it looks like a tool button. Without a menu, presses are swallowed.
//
// Threads: GUI thread only.
#include "widgets/ArrowButton.h"

class QMenu;

class ContextMenuButton : public ArrowButton
{
    Q_OBJECT
public:
    explicit ContextMenuButton(QWidget* parent = nullptr);

    QMenu* menu = nullptr; ///< not owned

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onMenuHidden();
};
