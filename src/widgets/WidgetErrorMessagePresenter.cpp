#include "widgets/WidgetErrorMessagePresenter.h"

#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "views/framework/PlainTextMessageBox.h"
#include "widgets/WaitCursor.h"

#include <QMessageBox>

void WidgetErrorMessagePresenter::endWaitCursors()
{
    WaitCursor::reset();
}

void WidgetErrorMessagePresenter::showWarning(const QString& title, const QString& text)
{
    PlainTextMessageBox::warning(getMainAppWindowWidget(), title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void installWidgetErrorMessagePresenter()
{
    static WidgetErrorMessagePresenter presenter;
    ErrorMessagePresenter::install(&presenter);
}
