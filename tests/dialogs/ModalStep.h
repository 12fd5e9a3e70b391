#pragma once
// Runs a test step on the next modal dialog of a given type once it is shown, from the event loop
// that the code under test runs for it (exec). The step drives the dialog with real input and
// usually ends it. A dialog that never comes leaves the step unrun (the test's checks then fail).
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ModalStep {

template <class W>
void poll(std::shared_ptr<std::function<void(W*)>> step, int attempts)
{
    auto* widget = qobject_cast<W*>(QApplication::activeModalWidget());
    if (widget == nullptr || !widget->isVisible()) {
        // Up to a minute: on a loaded machine a file dialog can take several seconds to show, and
        // a step given up too early leaves the dialog waiting for input until the test times out.
        if (attempts < 6000)
            QTimer::singleShot(10, [step, attempts] { poll<W>(step, attempts + 1); });
        return;
    }
    if (!QTest::qWaitForWindowExposed(widget)) {
        widget->close();
        return;
    }
    (*step)(widget);
}

/// Runs `step` on the next shown modal widget of type W.
template <class W>
void on(std::function<void(W*)> step)
{
    poll<W>(std::make_shared<std::function<void(W*)>>(std::move(step)), 0);
}

/// Clicks a check box or radio button on its indicator (a stretched button's centre may be empty).
inline void clickIndicator(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

/// Answers the next file dialog by typing `path` into its name field and pressing Return.
inline void answerFileDialog(const QString& path)
{
    on<QFileDialog>([path](QFileDialog* files) {
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr) {
            ADD_FAILURE() << "the file dialog has no name field";
            files->reject();
            return;
        }
        name->setFocus();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

} // namespace ModalStep
