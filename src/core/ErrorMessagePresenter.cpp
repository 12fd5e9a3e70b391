#include "core/ErrorMessagePresenter.h"

#include "core/Logger.h"
#include "core/StringTable.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>

namespace ErrorMessagePresenterDetail {
std::atomic<ErrorMessagePresenter*> installed{nullptr};

// Whether the application object is a widget application. Asked through the meta-object so that the
// core needs no QtWidgets.
bool isWidgetApplication()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->inherits("QApplication");
}
} // namespace ErrorMessagePresenterDetail

ErrorMessagePresenter* ErrorMessagePresenter::installed()
{
    return ErrorMessagePresenterDetail::installed.load(std::memory_order_acquire);
}

void ErrorMessagePresenter::install(ErrorMessagePresenter* presenter)
{
    ErrorMessagePresenterDetail::installed.store(presenter, std::memory_order_release);
}

void showErrorMessage(const QString& text, bool log)
{
    const QString title = tableText(StringTable::STR_ERROR);
    if (log)
        logError(text);

    ErrorMessagePresenter* presenter = ErrorMessagePresenter::installed();
    if (presenter && ErrorMessagePresenterDetail::isWidgetApplication()) {
        presenter->endWaitCursors();
        presenter->showWarning(title, text);
    } else if (!log) {
        // Without a user interface every such text still reaches the log, exactly once.
        logError(text);
    }
}

void showErrorMessage(const char* text, bool log)
{
    showErrorMessage(QString::fromUtf8(text ? text : ""), log);
}

void showErrorMessage(int textId)
{
    QString text;
    if (textId >= 0 && textId < StringTable::Count)
        text = tableText(static_cast<StringTable::StringID>(textId));
    showErrorMessage(text, true);
}
