#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Runtime;
class Transform;

enum class LoadSceneMode
{
    Single,
    Additive
};

// One loaded (or loading) scene: a name and its GameObjects, which it owns. Roots are kept in order; the
// hierarchy order of a scene is its roots in order, each depth-first. A `Scene&` stays valid until the scene
// is unloaded.
class Scene
{
    struct Key
    {
        explicit Key() = default;
    };

public:
    Scene(Key, Runtime& runtime, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    // True once the scene is activated: its objects are awake and it takes part in the frame.
    bool IsLoaded() const { return m_Loaded; }
    Runtime& Owner() const { return m_Runtime; }

    int RootCount() const { return static_cast<int>(m_Roots.size()); }
    std::vector<Ref<GameObject>> GetRootGameObjects() const;
    // Every GameObject in the scene, in hierarchy order.
    std::vector<Ref<GameObject>> GetAllGameObjects() const;

    // A new root object of this scene; awake at once when the scene is loaded, else at its activation.
    GameObject& CreateGameObject(std::string name = "GameObject");

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void AddRoot(Transform& root);
    void RemoveRoot(Transform& root);

    Runtime& m_Runtime;
    std::string m_Name;
    bool m_Loaded = false;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<Transform*> m_Roots;
};

} // namespace engine
