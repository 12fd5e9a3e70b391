#include "widgets/ApplicationSignalRelay.h"

#include <QCoreApplication>
#include <QMetaMethod>

#include <utility>

ApplicationSignalRelay::ApplicationSignalRelay(QObject* context, std::function<void()> action)
    : QObject(context), action(std::move(action))
{
}

void ApplicationSignalRelay::connect(const char* signature, QObject* context, std::function<void()> action)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    const int index = app->metaObject()->indexOfSignal(signature);
    if (index < 0)
        return;
    auto* relay = new ApplicationSignalRelay(context, std::move(action));
    const QMetaMethod slot = relay->metaObject()->method(relay->metaObject()->indexOfSlot("relay()"));
    QObject::connect(app, app->metaObject()->method(index), relay, slot);
}

void ApplicationSignalRelay::relay()
{
    if (action)
        action();
}
