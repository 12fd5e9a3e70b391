#pragma once
// Answers the message boxes that the code under test opens, one given button each, with a real
// click on the box's button, and records what each box said. A box beyond the given answers is
// closed with Escape (so a test that gets an unexpected box fails instead of hanging).
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <deque>

class MessageBoxAnswers
{
public:
    explicit MessageBoxAnswers(std::deque<QMessageBox::StandardButton> answers = {}) : m_answers(std::move(answers))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }

    void add(QMessageBox::StandardButton button) { m_answers.push_back(button); }

    QStringList titles;
    QStringList texts;

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        titles << box->windowTitle();
        texts << box->text();
        if (m_answers.empty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        QAbstractButton* button = box->button(m_answers.front());
        m_answers.pop_front();
        if (button != nullptr)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Escape);
    }

    std::deque<QMessageBox::StandardButton> m_answers;
    QTimer m_timer;
};
