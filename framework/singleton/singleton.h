#pragma once
// Singleton<T>: a plain (non-scene) object with one instance per T for the whole process.
//
//   class MessageCenter : public Singleton<MessageCenter> { ... };
//   MessageCenter::Instance()->SendMessage(message);
//
// Contracts:
// - Instance() creates the T with its argument-free constructor on first use, under a per-type lock
//   (double-checked, so later calls take no lock), and runs its Init() before any other thread can
//   see it. Safe from any thread; the instance lives until the process ends.
// - InstanceNotAutoCreate() is the instance (once its Init has run) or null; it never creates.
// - Init() runs OnInit() once per instance; later calls do nothing.
// - T must be default-constructible; make Singleton<T> a friend if that constructor is private.

#include <atomic>
#include <mutex>

template <class T>
class Singleton {
public:
    static T* Instance() {
        if (T* held = sInstance.load(std::memory_order_acquire)) {
            return held;
        }
        // Recursive, so that OnInit may ask for the instance; other threads wait until Init is done
        // and only then see the instance.
        std::lock_guard<std::recursive_mutex> lock(_lock);
        if (T* held = sInstance.load(std::memory_order_relaxed)) {
            return held;
        }
        if (sCreating != nullptr) {
            return sCreating;  // asked again from inside its own OnInit
        }
        sCreating = new T();  // lives for the process, like a static
        sCreating->Init();
        T* created = sCreating;
        sInstance.store(created, std::memory_order_release);
        sCreating = nullptr;
        return created;
    }

    static T* InstanceNotAutoCreate() { return sInstance.load(std::memory_order_acquire); }

    void Init() {
        if (!m_IsSingletonInit) {
            m_IsSingletonInit = true;
            OnInit();
        }
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    virtual ~Singleton() = default;
    virtual void OnInit() {}

private:
    static inline std::atomic<T*> sInstance{nullptr};  // _instance
    static inline T* sCreating = nullptr;              // while its Init runs; guarded by _lock
    static inline std::recursive_mutex _lock;
    bool m_IsSingletonInit = false;
};
