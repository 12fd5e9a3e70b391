#pragma once
// EventLoopStallMeter: the longest time between two turns of the calling thread's event loop,
// counted from arm() on (the turn in which arm() is called counts from its start), with the time
// the machine, not the program, held the thread taken out:
// - the time the system kept the thread waiting for a CPU while it could run (Linux's scheduler
//   statistics): on a loaded machine that alone reaches a tenth of a second;
// - the time the thread's CPU stood still. The test machines are virtual, and a loaded host stops
//   one virtual CPU at a time for about 100 ms; the guest's statistics do not show it. A reference
//   thread on each CPU, sleeping 1 ms at a time, records when its turns came late for no reason
//   the guest knows. Such a stretch is taken out of a gap of the event loop when it held up the
//   loop's thread: when the thread woke on that CPU as the stretch ended, or as far as the thread
//   was running meanwhile (the guest counts a stopped CPU's time as its thread's running time).
//   A stop while the thread slept for reasons of its own changes nothing and is not taken out.
// Time the thread spends working or blocked (on a lock, on the disk) counts.
#include <QFile>
#include <QTimer>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class EventLoopStallMeter
{
public:
    EventLoopStallMeter()
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
                if (CPU_ISSET(cpu, &allowed))
                    references.emplace_back([this, cpu] { watch(cpu); });
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] { turn(); });
        last = sample();
        timer.start();
    }
    ~EventLoopStallMeter()
    {
        stopping.store(true);
        for (std::thread& reference : references)
            reference.join();
    }
    EventLoopStallMeter(const EventLoopStallMeter&) = delete;
    EventLoopStallMeter& operator=(const EventLoopStallMeter&) = delete;

    void arm() { armed = true; }
    bool isArmed() const { return armed; }

    /// The longest gap so far. Waits a moment first: a reference thread records a stop of its CPU
    /// only when it runs again, which can be after the event loop's turn that ended the gap.
    qint64 longestMs()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        qint64 longest = longestShort;
        for (const Gap& gap : gaps)
            longest = std::max(longest, gap.to.at - gap.from.at - (gap.to.waited - gap.from.waited) - heldByTheMachine(gap));
        return longest / 1000000;
    }

    /// The most taken out of one gap as the machine's (ms): a measurement from which the machine
    /// took time out may have lost part of a real block with it.
    qint64 machineHeldMs()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        qint64 most = 0;
        for (const Gap& gap : gaps)
            most = std::max(most, heldByTheMachine(gap));
        return most / 1000000;
    }

private:
    // A moment of the event loop's thread: when, on which CPU, and its scheduler statistics.
    struct Moment
    {
        qint64 at = 0; // steady clock, ns
        int cpu = -1;
        qint64 ran = 0; // ns on a CPU so far
        qint64 waited = 0; // ns waiting for a CPU so far
    };
    struct Gap
    {
        Moment from;
        Moment to;
    };
    struct Stretch
    {
        int cpu;
        qint64 start; // steady clock, ns
        qint64 end;
    };

    static qint64 nowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // Time on a CPU and time waiting for one, in ns, of the calling thread; 0 where unreadable.
    static std::pair<qint64, qint64> schedulerStatistics()
    {
        QFile file(QStringLiteral("/proc/thread-self/schedstat"));
        if (!file.open(QIODevice::ReadOnly))
            return {0, 0};
        const QList<QByteArray> fields = file.readAll().simplified().split(' ');
        if (fields.size() < 2)
            return {0, 0};
        return {fields[0].toLongLong(), fields[1].toLongLong()};
    }

    static Moment sample()
    {
        Moment moment;
        moment.at = nowNs();
        moment.cpu = sched_getcpu();
        const auto [ran, waited] = schedulerStatistics();
        moment.ran = ran;
        moment.waited = waited;
        return moment;
    }

    void turn()
    {
        const Moment now = sample();
        if (armed) {
            // Short gaps need no closer look; only the longest of them is kept.
            const qint64 plain = now.at - last.at - (now.waited - last.waited);
            if (plain > 10000000)
                gaps.push_back({last, now});
            else
                longestShort = std::max(longestShort, plain);
        }
        last = now;
    }

    // How much of a gap the stops of the thread's CPUs account for.
    qint64 heldByTheMachine(const Gap& gap)
    {
        const std::lock_guard<std::mutex> lock(stillMutex);
        constexpr qint64 wakeSlackNs = 5000000;
        qint64 atWake = 0;
        qint64 whileRunning = 0;
        for (const Stretch& stretch : stillStretches) {
            if (stretch.cpu != gap.from.cpu && stretch.cpu != gap.to.cpu)
                continue;
            const qint64 overlap = std::min(stretch.end, gap.to.at) - std::max(stretch.start, gap.from.at);
            if (overlap <= 0)
                continue;
            if (stretch.cpu == gap.to.cpu && std::abs(stretch.end - gap.to.at) < wakeSlackNs)
                atWake = std::max(atWake, overlap);
            else
                whileRunning += overlap;
        }
        return atWake + std::min(whileRunning, gap.to.ran - gap.from.ran);
    }

    void watch(int cpu)
    {
        cpu_set_t only;
        CPU_ZERO(&only);
        CPU_SET(cpu, &only);
        if (sched_setaffinity(0, sizeof(only), &only) != 0)
            return;
        // Late by more than this for no reason the guest knows: the CPU stood still.
        constexpr qint64 unexplainedNs = 10000000;
        qint64 previous = nowNs();
        qint64 previousWaited = schedulerStatistics().second;
        while (!stopping.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const qint64 now = nowNs();
            const qint64 waited = schedulerStatistics().second;
            const qint64 late = now - previous - (waited - previousWaited) - 1000000;
            if (late > unexplainedNs) {
                const std::lock_guard<std::mutex> lock(stillMutex);
                stillStretches.push_back({cpu, now - late, now});
            }
            previous = now;
            previousWaited = waited;
        }
    }

    QTimer timer;
    Moment last;
    bool armed = false;
    qint64 longestShort = 0;
    std::vector<Gap> gaps; // the event loop's gaps over 10 ms once armed
    std::mutex stillMutex;
    std::vector<Stretch> stillStretches;
    std::atomic<bool> stopping{false};
    std::vector<std::thread> references; // last: started once the members they use exist
};
