#include "app/FirstFrameLog.h"

#include "core/Logger.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickWindow>

#include <atomic>
#include <memory>

namespace FirstFrameLogDetail {

// An application-wide event filter only until the GPU window is exposed: then it hooks that
// window's frameSwapped once and goes.
class ExposeWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose)
            return false;
        auto* window = qobject_cast<QQuickWindow*>(watched);
        if (window == nullptr || !window->isExposed())
            return false;
        auto logged = std::make_shared<std::atomic<bool>>(false);
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [logged, connection] {
                if (logged->exchange(true))
                    return;
                logMessage("first frame presented");
                QObject::disconnect(*connection);
            },
            Qt::DirectConnection);
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        return false;
    }
};

} // namespace FirstFrameLogDetail

void logFirstPresentedFrame()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    app->installEventFilter(new FirstFrameLogDetail::ExposeWatcher(app));
}
