#pragma once
// Answers the message boxes that the code under test opens, one given button each, with a real
// click on the box's button, and records what each box said. A box beyond the given answers is
// closed with Escape (so a test that gets an unexpected box fails instead of hanging).
//
// Several answerers may live at once (one made for each box a test step expects): a box goes to
// the oldest living answerer that still has an answer to give, so each answers its own box in the
// order they were made. A box that none of them expects goes to the newest one, which records it
// and closes it with Escape.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <vector>

class MessageBoxAnswers
{
public:
    explicit MessageBoxAnswers(std::deque<QMessageBox::StandardButton> answers = {}) : m_answers(std::move(answers))
    {
        living().push_back(this);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [] { answerShownBox(); });
        m_timer.start();
    }
    ~MessageBoxAnswers()
    {
        std::vector<MessageBoxAnswers*>& all = living();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
    MessageBoxAnswers(const MessageBoxAnswers&) = delete;
    MessageBoxAnswers& operator=(const MessageBoxAnswers&) = delete;

    void add(QMessageBox::StandardButton button) { m_answers.push_back(button); }

    QStringList titles;
    QStringList texts;

private:
    /// The living answerers, oldest first (GUI thread only).
    static std::vector<MessageBoxAnswers*>& living()
    {
        static std::vector<MessageBoxAnswers*> all;
        return all;
    }

    static void answerShownBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->property("answered").toBool() || living().empty())
            return;
        const std::vector<MessageBoxAnswers*>& all = living();
        const auto expecting = std::find_if(all.begin(), all.end(), [](const MessageBoxAnswers* a) {
            return !a->m_answers.empty();
        });
        (expecting != all.end() ? *expecting : all.back())->answer(box);
    }

    void answer(QMessageBox* box)
    {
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
