#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Whether a search of the scenes or of a hierarchy also looks at inactive objects.
enum class Inactive
{
    Skip,
    Include
};

// The base of everything that lives in a scene (GameObjects and components): a name, an instance id and a
// slot in the object table that `Ref<T>` handles point at. Objects have identity and are never copied.
class Object
{
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique among all objects made by this process.
    int InstanceID() const { return m_InstanceId; }

    virtual const std::string& Name() const { return m_Name; }
    virtual void SetName(std::string name) { m_Name = std::move(name); }

    // True once `Destroy` has taken hold of the object; it goes at the end of the frame.
    bool IsDestroyRequested() const { return m_DestroyRequested; }

    // Removes a GameObject (with its children) or a component after the current frame's updates, before the
    // next frame; with a delay, that many seconds of game time later. Until then the object still exists.
    // An empty handle is ignored. Destroying a Transform is refused: destroy its GameObject.
    static void Destroy(Object& object, float delay = 0.0f);
    static void Destroy(Ref<Object> object, float delay = 0.0f);
    // Removes the object at once, with its OnDisable/OnDestroy. For the engine's own use (tear-down, failed
    // builds); game code uses Destroy.
    static void DestroyImmediate(Object& object);
    // Keeps a root GameObject (or the GameObject of a component) and its subtree alive across scene loads.
    static void DontDestroyOnLoad(Object& object);

    // The first `T` (a component type or GameObject) on an active object of the loaded scenes (any object
    // with Inactive::Include), in hierarchy order; empty when there is none.
    template <class T> static Ref<T> FindObjectOfType(Inactive inactive = Inactive::Skip)
    {
        return Ref<T>(static_cast<T*>(FindFirst(&Matches<T>, inactive)));
    }
    template <class T> static std::vector<Ref<T>> FindObjectsOfType(Inactive inactive = Inactive::Skip)
    {
        std::vector<Ref<T>> found;
        for (Object* object : FindAll(&Matches<T>, inactive)) {
            found.emplace_back(static_cast<T*>(object));
        }
        return found;
    }

protected:
    explicit Object(std::string name = {});

private:
    friend std::uint32_t detail::SlotOf(const Object& object) noexcept;
    friend class Runtime;

    using Match = bool (*)(const Object&);
    template <class T> static bool Matches(const Object& object)
    {
        if constexpr (std::is_base_of_v<T, Object>) {
            return true;
        } else {
            return dynamic_cast<const T*>(&object) != nullptr;
        }
    }
    static Object* FindFirst(Match match, Inactive inactive);
    static std::vector<Object*> FindAll(Match match, Inactive inactive);

    std::string m_Name;
    std::uint32_t m_Slot = 0;
    int m_InstanceId = 0;
    bool m_DestroyRequested = false;
};

} // namespace engine
