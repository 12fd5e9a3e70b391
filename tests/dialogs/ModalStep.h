#pragma once
// Runs a test step on the next modal dialog of a given type once it is shown, from the event loop
// that the code under test runs for it (exec). The step drives the dialog with real input and
// usually ends it. A dialog that never comes leaves the step unrun (the test's checks then fail).
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ModalStep {

/// Looks for the step's window every 10 ms: while `*wanted` holds when there is such a flag, and
/// `attemptsLeft` more times (-1: no limit).
template <class W>
void poll(std::shared_ptr<std::function<void(W*)>> step, std::shared_ptr<const bool> wanted, int attemptsLeft)
{
    if (wanted && !*wanted)
        return;
    auto* widget = qobject_cast<W*>(QApplication::activeModalWidget());
    if (widget == nullptr || !widget->isVisible()) {
        if (attemptsLeft != 0)
            QTimer::singleShot(10, [step, wanted, attemptsLeft] {
                poll<W>(step, wanted, attemptsLeft < 0 ? attemptsLeft : attemptsLeft - 1);
            });
        return;
    }
    if (!QTest::qWaitForWindowExposed(widget, 60000)) {
        widget->close();
        return;
    }
    (*step)(widget);
}

/// Runs `step` on the next shown modal widget of type W.
/// Looked for up to a minute: on a loaded machine a file dialog can take several seconds to show,
/// and a step given up too early leaves the dialog waiting for input until the test times out.
template <class W>
void on(std::function<void(W*)> step)
{
    poll<W>(std::make_shared<std::function<void(W*)>>(std::move(step)), nullptr, 6000);
}

/// Runs `step` on the next shown modal widget of type W, looked for as long as `*wanted` holds and
/// with no limit of time: for a caller that knows when the window can no longer come (it clears
/// `wanted` then), so a loaded machine that is slow to open it cannot outlast the search and leave
/// the window waiting for input, and no later window of the type is taken for it.
template <class W>
void onWhile(std::shared_ptr<const bool> wanted, std::function<void(W*)> step)
{
    poll<W>(std::make_shared<std::function<void(W*)>>(std::move(step)), std::move(wanted), -1);
}

/// Clicks a check box or radio button on its indicator (a stretched button's centre may be empty).
inline void clickIndicator(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

/// Makes `files` take `path` and ends it with a click on its accept button: the path goes into
/// the dialog's name field through the dialog's interface, and the click comes only once the
/// dialog would take exactly that file (else the test fails and the dialog is cancelled).
/// Typing the path instead depends on the keyboard focus: while a path is typed, the dialog selects
/// the existing folder each prefix names ("/", "/tmp", ...) in its list, and it drops the earlier
/// selection only while its name field has the focus. A dialog that was not yet active when the
/// keys came (activation lags on a loaded machine) then accepts the first selected folder, changes
/// into it and stays open.
inline void acceptFile(QFileDialog* files, const QString& path)
{
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QAbstractButton* accept = buttons == nullptr ? nullptr
                              : buttons->button(files->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                             : QDialogButtonBox::Open);
    if (name == nullptr || accept == nullptr) {
        ADD_FAILURE() << "the file dialog has no name field or no accept button";
        files->reject();
        return;
    }
    files->selectFile(path); // into the file's folder, with no row of the list selected
    name->setText(path);
    // The dialog takes the rows selected in its list before the typed name.
    const QStringList taken = files->selectedFiles();
    if (name->text() != path || taken != QStringList{path} || !accept->isEnabled()) {
        ADD_FAILURE() << "the file dialog would not take " << path.toStdString() << ": its name field holds \""
                      << name->text().toStdString() << "\", it would take \""
                      << taken.join(QStringLiteral("\", \"")).toStdString() << "\"";
        files->reject();
        return;
    }
    QTest::mouseClick(accept, Qt::LeftButton);
}

/// Answers the next file dialog with `path` (acceptFile).
inline void answerFileDialog(const QString& path)
{
    on<QFileDialog>([path](QFileDialog* files) { acceptFile(files, path); });
}

} // namespace ModalStep
