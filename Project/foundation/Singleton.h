// A process-wide instance made on first use and deleted at process exit. A class T derives from
// Singleton<T> and befriends it so that only the template constructs it.
#pragma once

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace NOVARI {
namespace singleton {

template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Safe from several threads at once: the first check needs no lock, creation takes one.
    static T* Instance()
    {
        T* instance = instance_.load(std::memory_order_acquire);
        if (instance)
            return instance;
        const std::lock_guard<std::mutex> lock(mutex_);
        instance = instance_.load(std::memory_order_relaxed);
        if (!instance) {
            instance = new T();
            instance_.store(instance, std::memory_order_release);
            std::atexit(Destroy);
        }
        return instance;
    }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;

private:
    static void Destroy() { delete instance_.exchange(nullptr); }

    static inline std::atomic<T*> instance_{nullptr};
    static inline std::mutex mutex_;
};

}  // namespace singleton
}  // namespace NOVARI
