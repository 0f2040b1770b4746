#pragma once

#include <new>

namespace game {

// Base of the plain process-wide managers: `T::Instance()` builds the one `T` with its default constructor on
// first use and hands out that same object from then on. The instance is never destroyed, so managers may be
// used safely from other objects' teardown at process exit.
template <typename T> class Singleton
{
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance()
    {
        Storage& storage = GetStorage();
        if (!storage.m_Built) {
            // Placement into storage that is never freed; the constructor may be private to T's friends.
            ::new (static_cast<void*>(&storage.m_Value)) T();
            storage.m_Built = true;
        }
        return storage.m_Value;
    }

    // For tests only: ends the instance so that the next `Instance()` builds a fresh one (a model then loads
    // from the store installed at that time). References to the old instance must not be used afterwards.
    static void ResetInstanceForTests()
    {
        Storage& storage = GetStorage();
        if (storage.m_Built) {
            storage.m_Built = false;
            storage.m_Value.~T();
        }
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    // A union member is never destroyed unless the union's destructor says so; this one does not.
    struct Storage
    {
        Storage() {}
        ~Storage() {}
        union {
            T m_Value;
        };
        bool m_Built = false;
    };

    static Storage& GetStorage()
    {
        static Storage s_Storage;
        return s_Storage;
    }
};

} // namespace game
