// The main window's stored state and the lists it shows: window settings (geometry, toolbar state,
// the current document), the window title, the Window menu's entries, the recent files, and the
// names of new recordings.
#include "mainwindow/MainWindow.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/MdiPaneManager.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IO.h"
#include "mainwindow/MainWindowDetail.h"
#include "mainwindow/NewRecordingName.h"
#include "core/RecentItemsList.h"
#include "views/document/TarveloView.h"

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace MainWindowSettingsDetail {
/// `rect` moved (and shrunk when needed) into `area`.
QRect clampedInto(QRect rect, const QRect& area)
{
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() - rect.width() + 1));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() - rect.height() + 1));
    return rect;
}
} // namespace MainWindowSettingsDetail

void MainWindow::loadWindowSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("mainwindow"));
    restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    restoreState(settings.value(QStringLiteral("savestate")).toByteArray(), 0);
    const QSize size = settings.value(QStringLiteral("size"), QSize(-1, -1)).toSize();
    const bool maximized = settings.value(QStringLiteral("maximized"), true).toBool();
    settings.endGroup();
    // The restored place may be on a screen of another scale.
    refreshDisplayScale();

    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return;
    if (size.width() <= 0 || size.height() <= 0) {
        // The first start: the top-left of the primary screen's free area, three quarters of it.
        const QRect available = primary->availableGeometry();
        move(available.topLeft());
        resize(static_cast<int>(std::lround(available.width() * 0.75)),
               static_cast<int>(std::lround(available.height() * 0.75)));
    } else {
        // A saved place on a screen that is gone (or a smaller one now) is brought back onto the
        // screen nearest to it.
        QScreen* screen = QGuiApplication::screenAt(geometry().center());
        if (screen == nullptr)
            screen = primary;
        const QRect clamped = MainWindowSettingsDetail::clampedInto(geometry(), screen->availableGeometry());
        if (clamped != geometry())
            setGeometry(clamped);
    }
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::saveWindowSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("mainwindow"));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("savestate"), saveState(0));
    settings.setValue(QStringLiteral("maximized"), isMaximized());
    if (!isMaximized() && !isFullScreen()) {
        settings.setValue(QStringLiteral("pos"), pos());
        settings.setValue(QStringLiteral("size"), geometry().size());
    }
    settings.setValue(QStringLiteral("sessionFiles"), currentSessionFiles());
    const TarveloView* view = activeDocumentView();
    settings.setValue(QStringLiteral("activeSessionFile"),
                      view != nullptr ? QString::fromStdString(view->session()->getFilePath()) : QString());
    settings.endGroup();
    if (AppEngine* engine = MainWindowDetail::engine())
        engine->getPaneLayout().saveState(engine->getOptions().windowLayout);
}

QStringList MainWindow::currentSessionFiles() const
{
    AppEngine* engine = MainWindowDetail::engine();
    if (engine == nullptr || !engine->hasCurrentFileSession())
        return {};
    return {QString::fromStdString(engine->getCurrentFileSession()->getFilePath())};
}

QString MainWindow::nextNewRecordingName()
{
    return NewRecordingName::next(QDate::currentDate());
}

void MainWindow::updateWindowListActions()
{
    AppEngine* engine = MainWindowDetail::engine();
    if (engine != nullptr) {
        // Each document view shows its session's title, with " *" while it has unsaved changes.
        engine->applyToFileSessionsWith([](FileSession& session) {
            if (auto* view = dynamic_cast<TarveloView*>(session.getMainView()))
                view->title = session.getTitle() + (session.isModified() ? QStringLiteral(" *") : QString());
        }, true);
    }

    const TarveloView* view = activeDocumentView();
    forgetReadoutOfOtherDocument();
    QAction* save = action(ID_FILE_SAVE);
    QAction* saveAs = action(ID_FILE_SAVE_AS);
    QAction* close = action(ID_FILE_CLOSE);
    if (view != nullptr)
        setWindowTitle(view->title + (view->title.isEmpty() ? QString() : QStringLiteral(" - ")) +
                       QStringLiteral("Lumarel"));
    else
        setWindowTitle(QStringLiteral("Lumarel"));
    for (QAction* entry : {save, saveAs, close})
        if (entry != nullptr)
            entry->setVisible(view != nullptr);
    if (save != nullptr)
        save->setEnabled(view != nullptr && view->session()->isModified());
    if (m_initialized)
        updateActionStates();

    int counter = 0;
    if (engine != nullptr) {
        engine->applyToFileSessionsWith([this, &counter](FileSession& session) {
            if (counter < m_windowListActions.size()) {
                QAction* entry = m_windowListActions.at(counter);
                entry->setText(QStringLiteral("&%1 %2").arg(counter + 1).arg(session.getTitle()));
                entry->setData(session.getSessionId());
                entry->setVisible(true);
            }
            ++counter;
        }, true);
    }
    for (int i = counter; i < m_windowListActions.size(); ++i)
        m_windowListActions.at(i)->setVisible(false);
}

void MainWindow::activateWindowAction(QAction* entry)
{
    AppEngine* engine = MainWindowDetail::engine();
    if (entry != nullptr && engine != nullptr) {
        engine->activateFileSessionById(entry->data().toInt());
        scheduleLayout();
    } else {
        activateWindow();
    }
}

void MainWindow::updateRecentFileActions()
{
    const QStringList files = RecentItemsList::recentFiles().items();
    const int shown = std::min<int>(static_cast<int>(files.size()), static_cast<int>(m_recentFileActions.size()));
    for (int i = 0; i < shown; ++i) {
        QAction* entry = m_recentFileActions.at(i);
        entry->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(IO::fileName(IO::withoutTrailingSlash(files.at(i)))));
        entry->setData(IO::normalizeSlashes(files.at(i)));
        entry->setVisible(true);
    }
    for (int i = shown; i < m_recentFileActions.size(); ++i)
        m_recentFileActions.at(i)->setVisible(false);
}

void MainWindow::openRecentFile(QAction* entry)
{
    if (entry == nullptr)
        return;
    const QString path = entry->data().toString();
    if (openDocument(path, 0, 0))
        return;
    // A file that cannot be opened leaves the list. A file that failed to load was reported by the
    // open; one that is gone is reported here, or the entry would just vanish.
    RecentItemsList::recentFiles().remove(IO::normalizeSlashes(path));
    updateRecentFileActions();
    if (!QFileInfo::exists(path))
        QMessageBox::information(this, tr("Open Error"),
                                 tr("%1 no longer exists, so it was removed from the recent files.").arg(path));
}
