// showErrorMessage through the widget presenter: the wait cursor ends first, then a modal warning
// box over the main window with the title, the text and one OK button.
#include "widgets/WidgetErrorMessagePresenter.h"

#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "core/Logger.h"
#include "core/StringTable.h"
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace WidgetErrorMessagePresenterTest_detail {

class FakeMainWindow : public QMainWindow, public FileSessionManager::MainAppWindow
{
public:
    FakeMainWindow() { FileSessionManager::setMainAppWindow(this); }
    ~FakeMainWindow() override { FileSessionManager::setMainAppWindow(nullptr); }
    QWidget* asWidget() override { return this; }
};

struct SeenBox
{
    bool seen = false;
    QWidget* parent = nullptr;
    QString title;
    QString text;
    int buttons = 0;
    bool waitingWhenShown = true;
};

// Looks at the first modal box that opens and closes it with OK.
void catchNextBox(SeenBox& out)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &out] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        out.seen = true;
        out.parent = box->parentWidget();
        out.title = box->windowTitle();
        out.text = box->text();
        out.buttons = static_cast<int>(box->buttons().size());
        out.waitingWhenShown = WaitCursor::isWaiting() || QGuiApplication::overrideCursor() != nullptr;
        box->button(QMessageBox::Ok)->click();
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

TEST(WidgetErrorMessagePresenter, ShowsAWarningOverTheMainWindowAfterEndingWaits)
{
    installWidgetErrorMessagePresenter();
    ASSERT_NE(ErrorMessagePresenter::installed(), nullptr);
    FakeMainWindow window;
    window.show();

    WaitCursor wait;
    SeenBox box;
    catchNextBox(box);
    showErrorMessage(QStringLiteral("Could not open the file: x.wav"), false);

    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.parent, &window);
    EXPECT_EQ(box.text, QStringLiteral("Could not open the file: x.wav"));
    EXPECT_EQ(box.title, tableText(StringTable::STR_ERROR));
    EXPECT_EQ(box.buttons, 1);
    EXPECT_FALSE(box.waitingWhenShown);
    ErrorMessagePresenter::install(nullptr);
}

TEST(WidgetErrorMessagePresenter, WithoutMainWindowTheBoxHasNoParent)
{
    installWidgetErrorMessagePresenter();
    ASSERT_EQ(getMainAppWindowWidget(), nullptr);
    SeenBox box;
    catchNextBox(box);
    ErrorMessagePresenter::installed()->showWarning(QStringLiteral("Error"), QStringLiteral("text"));
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.parent, nullptr);
    EXPECT_EQ(box.title, QStringLiteral("Error"));
    ErrorMessagePresenter::install(nullptr);
}

} // namespace WidgetErrorMessagePresenterTest_detail
