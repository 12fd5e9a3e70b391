// The main window's events: its own (status tips, language, window state, palette, activation)
// and, as the application's event filter, those of every object (focus and popups closed by a
// click elsewhere, Escape for menus and tool windows, the Space bar on controls, typed characters
// and Return in tool windows, the swallowed screenshot key); the status bar's style and the
// monitoring restart.
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDetail.h"
#include "core/NumericUtils.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/framework/CursorManager.h"
#include "widgets/ModelessDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QTimerEvent>
#include <QTreeWidget>

#include <algorithm>

namespace MainWindowEventsDetail {

using MainWindowDetail::options;

// Without an options root (no engine) the status bar counts as switched on.
bool statusBarSwitchedOn()
{
    const Options::SkarnelOptions* current = options();
    return current == nullptr || current->windowLayout.windowVisibility.isSet(Options::WindowVisibility::statusBar);
}

// The modeless tool window that Escape closes: the most recently opened, while it is active.
QWidget* activeModelessDialog()
{
    if (QApplication::activePopupWidget() != nullptr || ModelessDialog::openDialogs.isEmpty())
        return nullptr;
    QWidget* last = ModelessDialog::openDialogs.last();
    return last && last == QApplication::activeWindow() ? last : nullptr;
}

// The focus is in an editor a list or grid opened on one of its cells (editors are children of the
// view's viewport): Escape there ends the editing, which the view's delegate does itself.
bool focusInItemEditor()
{
    for (QWidget* w = QApplication::focusWidget(); w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w->parentWidget()); view && view->viewport() == w)
            return true;
    return false;
}

// An unmodified arrow, paging, Home or End key: what sliders and lists move by.
bool isControlNavigationKey(const QKeyEvent* key)
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// A key that types a character (a letter, digit or sign; no Ctrl, Alt or Meta): what a focused
// list searches by and what the single-key shortcuts use. The Space bar has its own rule.
bool isTypingKey(const QKeyEvent* key)
{
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::NoModifier)
        return false;
    const QString text = key->text();
    return !text.isEmpty() && text != QLatin1String(" ")
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// Return or Enter pressed in `window` that the window itself takes: it has a default button to
// press (Export Now), as a dialog presses it on those keys (a focused push button is the default
// one while it has the focus), or it is a tool window that acts on Return itself (Set Selection).
// No Ctrl, Alt or Meta.
bool windowTakesReturn(const QKeyEvent* key, const QWidget* window)
{
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::NoModifier)
        return false;
    if (const auto* tool = qobject_cast<const ModelessDialog*>(window); tool != nullptr && tool->takesReturn())
        return true;
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* button) {
        return button->isVisible() && (button->isDefault() || (button->autoDefault() && button->hasFocus()));
    });
}

} // namespace MainWindowEventsDetail

bool MainWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LanguageChange:
        createMenuBar();
        retranslateReadoutCaptions();
        // The menu titles, and so the keys that open them, may have changed.
        applyHotkeys();
        break;
    case QEvent::WindowStateChange:
        // The window manager (or the user) entered or left full screen: the option follows.
        if (Options::SkarnelOptions* options = MainWindowEventsDetail::options();
            options && isFullScreen() != options->windowLayout.fullScreen) {
            options->windowLayout.fullScreen = isFullScreen();
            applyWindowLayout();
        }
        break;
    case QEvent::StatusTip:
        // Only the first line of a tip; nothing at all while the status bar is off.
        if (MainWindowEventsDetail::statusBarSwitchedOn() && m_statusBar && !m_statusBar->isHidden())
            m_statusBar->showMessage(static_cast<QStatusTipEvent*>(event)->tip().section(QLatin1Char('\n'), 0, 0));
        else
            event->ignore();
        return true;
    case QEvent::ApplicationActivate:
        setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
    return MainWindow_StatusTips::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPointF global = static_cast<QMouseEvent*>(event)->globalPosition();
        const QPoint press(roundToIntSaturated(global.x()), roundToIntSaturated(global.y()));
        // A click elsewhere ends editing in a focused control.
        if (QWidget* focused = QApplication::focusWidget(); focused && focused->isVisible()) {
            const QRect area(focused->mapToGlobal(QPoint(0, 0)), focused->size());
            if (!area.contains(press))
                focused->clearFocus();
        }
        if (m_comboPopup && !m_comboPopup->geometry().contains(press))
            if (auto* combo = qobject_cast<QComboBox*>(m_comboPopup->parentWidget()))
                combo->hidePopup();
        if (m_menuOpen && m_openMenu && watched == gpuWindow())
            m_openMenu->hide();
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_menuOpen && m_openMenu && key->matches(QKeySequence::Cancel)) {
            m_openMenu->hide();
        } else if (key->matches(QKeySequence::Cancel) && !MainWindowEventsDetail::focusInItemEditor()) {
            if (QWidget* dialog = MainWindowEventsDetail::activeModelessDialog()) {
                dialog->close();
                return true;
            }
        }
        if (!m_swallowedKeys.isEmpty() && QKeySequence(key->keyCombination()) == m_swallowedKeys) {
            // The screenshot key: one picture per press, taken once this event is done (the
            // capture runs the event loop while it waits for the window to show).
            if (!key->isAutoRepeat())
                QTimer::singleShot(0, this, [this] { exportWindowImage(true); });
            return true;
        }
        break;
    }
    case QEvent::Show:
    case QEvent::Hide:
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && qobject_cast<QComboBox*>(widget->parentWidget())) {
            if (event->type() == QEvent::Show)
                m_comboPopup = widget;
            else if (m_comboPopup == widget)
                m_comboPopup = nullptr;
        }
        break;
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape belongs to the active tool window, not to a shortcut.
        if (key->matches(QKeySequence::Cancel) && MainWindowEventsDetail::activeModelessDialog()) {
            event->accept();
            return true;
        }
        // The Space bar operates the focused control instead of starting playback.
        QWidget* focused = QApplication::focusWidget();
        if (focused && focused != this && focused->focusPolicy() != Qt::NoFocus && key->key() == Qt::Key_Space
            && (qobject_cast<QAbstractButton*>(focused) || qobject_cast<QComboBox*>(focused)
                || qobject_cast<QTreeWidget*>(focused))) {
            event->accept();
            return true;
        }
        // In a tool window (the settings sheet) the main window's shortcuts are live too; the
        // arrow and paging keys still belong to a focused slider or list there.
        if (focused && focused->window() != this && MainWindowEventsDetail::isControlNavigationKey(key)
            && (qobject_cast<QAbstractSlider*>(focused) || qobject_cast<QComboBox*>(focused))) {
            event->accept();
            return true;
        }
        // Typed characters belong to the tool window that has the keyboard (the settings sheet's
        // page list searches by them); a letter must not start a recording behind it.
        if (focused && focused->window() != this && ModelessDialog::openDialogs.contains(focused->window())
            && MainWindowEventsDetail::isTypingKey(key)) {
            event->accept();
            return true;
        }
        // Return in such a tool window presses its default button (or does what the window does
        // on Return); the main window's Return hotkey (Play Selected Tones) behind it would take
        // the key, and the dialog would never export.
        if (focused && focused->window() != this && ModelessDialog::openDialogs.contains(focused->window())
            && MainWindowEventsDetail::windowTakesReturn(key, focused->window())) {
            event->accept();
            return true;
        }
        // The key goes to the shortcuts next, and Qt matches only enabled actions: their states
        // are made current first (once per key: the window gets the event before its widget).
        if (watched->isWindowType())
            refreshCommandStates();
        break;
    }
    case QEvent::ApplicationDeactivate:
        notifyDeactivated();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ActivationChange:
        if (isActiveWindow())
            raise();
        break;
    case QEvent::PaletteChange:
    case QEvent::ThemeChange:
        applyStatusBarStyle();
        break;
    case QEvent::WindowStateChange:
        if (m_cursorTimer != nullptr)
            m_cursorTimer->start();
        break;
    default:
        // Font and style changes still need the widget's own geometry and repaint handling.
        MainWindow_StatusTips::changeEvent(event);
        break;
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    // Resizing goes on: the pending cursor reset waits for the last step.
    if (m_cursorTimer != nullptr && m_cursorTimer->isActive())
        m_cursorTimer->start();
    MainWindow_StatusTips::resizeEvent(event);
}

void MainWindow::enterEvent(QEnterEvent* event)
{
    (void)event;
    CursorManager::setCursor(0);
}

void MainWindow::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_monitoringRestartTimer.timerId()) {
        m_monitoringRestartTimer.stop();
        AppEngine* engine = AppEngine::getRegistered();
        if (engine && engine->hasImplementation())
            engine->startMonitoring();
        event->accept();
        return;
    }
    MainWindow_StatusTips::timerEvent(event);
}

void MainWindow::scheduleMonitoringRestart()
{
    m_monitoringRestartTimer.start(100, Qt::CoarseTimer, this);
}

void MainWindow::cancelMonitoringRestart()
{
    m_monitoringRestartTimer.stop();
}

void MainWindow::customUIChanged()
{
    applyStatusBarStyle();
    refreshToolbarControls();
    update();
}

void MainWindow::applyStatusBarStyle()
{
    if (m_statusBar == nullptr)
        return;
    const QPalette palette;
    const QColor window = palette.color(QPalette::Current, QPalette::Window);
    const QColor background = window.darker(105);
    // A dark theme's own Dark colour hardly shows against the bar; a fixed grey does.
    const QColor border = window.lightness() <= 127 ? QColor(0x58, 0x58, 0x58) : palette.color(QPalette::Current, QPalette::Dark);
    m_statusBar->setStyleSheet(QStringLiteral("QStatusBar {    background: %1;    border-top: 1px solid %2;}"
                                              "QStatusBar::item {border: None; margin:0; padding:0;}")
                                   .arg(background.name(), border.name()));
}

void MainWindow::closeDockWidgets()
{
    for (QDockWidget* dock : findChildren<QDockWidget*>())
        dock->close();
}

