#pragma once
// TsanLockScope: tells ThreadSanitizer that the enclosing scope holds a lock the tool cannot see.
//
// Qt 6.4 annotates QMutex for the sanitizer inline in its header, but QReadWriteLock and
// QRecursiveMutex lock inside libQt6Core, which is not built with the sanitizer: two threads that
// take such a lock in turn look unordered to the tool, and their accesses under it are reported
// as races. Declared right after the locker, a scope marks an acquire of the lock's address when
// it begins and a release when it ends (before the locker unlocks). A read lock is marked like a
// write lock, which only orders more than needed.
//
// Outside sanitizer builds the scope is empty and costs nothing.
// Threads: any; it touches only the sanitizer's own bookkeeping.

#if defined(__SANITIZE_THREAD__)
#define LUMAREL_TSAN_LOCKS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LUMAREL_TSAN_LOCKS 1
#endif
#endif

#ifdef LUMAREL_TSAN_LOCKS
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

class TsanLockScope
{
public:
    explicit TsanLockScope(const void* lock) : lock(const_cast<void*>(lock))
    {
#ifdef LUMAREL_TSAN_LOCKS
        __tsan_acquire(this->lock);
#endif
    }
    ~TsanLockScope()
    {
#ifdef LUMAREL_TSAN_LOCKS
        __tsan_release(lock);
#endif
    }
    TsanLockScope(const TsanLockScope&) = delete;
    TsanLockScope& operator=(const TsanLockScope&) = delete;

private:
    void* lock;
};
