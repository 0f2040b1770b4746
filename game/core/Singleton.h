#pragma once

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
        // A union member is never destroyed unless the union's destructor says so; this one does not.
        union Storage {
            Storage() : m_Value() {}
            ~Storage() {}
            T m_Value;
        };
        static Storage s_Storage;
        return s_Storage.m_Value;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
};

} // namespace game
