#include "core/Timer.h"

#include "core/Tickable.h"

#include <QTimer>

Timer::Timer(Tickable* owner_, int intervalHint)
    : timer(new QTimer(this))
    , owner(owner_)
{
    if (intervalHint != 0)
        setTimerTypeFor(intervalHint);
    connect(timer, &QTimer::timeout, this, &Timer::onTimeout);
    connect(this, &Timer::signalStart, this, &Timer::onStart);
}

Timer::~Timer()
{
    timer->stop();
}

void Timer::setInterval(int ms)
{
    timer->setInterval(ms);
}

void Timer::start()
{
    timer->start();
}

void Timer::stop()
{
    timer->stop();
}

bool Timer::isActive() const
{
    return timer->isActive();
}

void Timer::setTimerTypeFor(int ms)
{
    timer->setTimerType(ms >= 1000 ? Qt::CoarseTimer : Qt::PreciseTimer);
}

void Timer::onTimeout()
{
    if (!owner || !owner->tick())
        timer->stop();
}

void Timer::onStart()
{
    if (!timer->isActive())
        timer->start();
}
