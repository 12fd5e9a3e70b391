#pragma once
// Closes every modal box the code under test opens and records its title and text, so that tests
// of code that warns the user do not wait for a click.
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class ModalBoxCatcher
{
public:
    ModalBoxCatcher()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                titles << box->windowTitle();
                texts << box->text();
            } else {
                titles << modal->windowTitle();
                texts << QString();
            }
            modal->close();
        });
        m_timer.start();
    }

    QStringList titles;
    QStringList texts;

private:
    QTimer m_timer;
};
