#include "engine/render/3d/RenderWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/3d/IVisibilityHandler.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/render/RenderLayers.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <string>

namespace engine {

namespace {

template <class T> void AddOnce(std::vector<T*>& list, T& item)
{
    if (std::find(list.begin(), list.end(), &item) == list.end()) {
        list.push_back(&item);
    }
}

template <class T> void Erase(std::vector<T*>& list, T& item)
{
    const auto found = std::find(list.begin(), list.end(), &item);
    if (found != list.end()) {
        list.erase(found);
    }
}

// A list kept between frames so that a steady frame allocates nothing. A nested use (a handler that makes
// another resolve run) takes the list out and gets a fresh one, so neither overwrites the other.
template <class T> class ReusedList
{
public:
    explicit ReusedList(std::vector<T>& kept) : m_Kept(kept) { m_List.swap(kept); }
    ~ReusedList()
    {
        m_List.clear();
        if (m_List.capacity() > m_Kept.capacity()) {
            m_List.swap(m_Kept);
        }
    }
    ReusedList(const ReusedList&) = delete;
    ReusedList& operator=(const ReusedList&) = delete;

    std::vector<T>& operator*() { return m_List; }
    std::vector<T>* operator->() { return &m_List; }

private:
    std::vector<T>& m_Kept;
    std::vector<T> m_List;
};

struct Notice
{
    Ref<GameObject> Object;
    bool Visible = false;
};

std::vector<Notice>& KeptNotices()
{
    static std::vector<Notice> notices;
    return notices;
}

std::vector<Ref<Component>>& KeptHandlers()
{
    static std::vector<Ref<Component>> handlers;
    return handlers;
}

void Deliver(const Notice& notice)
{
    GameObject* object = notice.Object.TryGet();
    if (!object) {
        return;
    }
    // Collected first: a handler may add or remove components of the object.
    ReusedList<Ref<Component>> kept(KeptHandlers());
    std::vector<Ref<Component>>& handlers = *kept;
    for (int i = 0; i < object->ComponentCount(); ++i) {
        Component& component = object->ComponentAt(i);
        if (component.Enabled() && dynamic_cast<IVisibilityHandler*>(&component)) {
            handlers.emplace_back(&component);
        }
    }
    for (const Ref<Component>& handler : handlers) {
        auto* target = dynamic_cast<IVisibilityHandler*>(handler.TryGet());
        if (!target) {
            continue;
        }
        try {
            notice.Visible ? target->OnBecameVisible() : target->OnBecameInvisible();
        } catch (const std::exception& error) {
            Log::Error(std::string(notice.Visible ? "OnBecameVisible" : "OnBecameInvisible") + " of '" +
                       object->Name() + "' failed: " + error.what());
        }
    }
}

} // namespace

void RenderWorld::Add(Camera& camera)
{
    EnsureResolver();
    AddOnce(s_Cameras, camera);
}

void RenderWorld::Remove(Camera& camera)
{
    Erase(s_Cameras, camera);
}

void RenderWorld::Add(MeshRenderer& renderer)
{
    EnsureResolver();
    AddOnce(s_Renderers, renderer);
}

void RenderWorld::Remove(MeshRenderer& renderer)
{
    Erase(s_Renderers, renderer);
    if (renderer.m_Visible) {
        renderer.m_Visible = false;
        s_Hidden.emplace_back(&renderer.gameObject());
    }
}

void RenderWorld::Add(ParticleSystem& system)
{
    AddOnce(s_Particles, system);
}

void RenderWorld::Remove(ParticleSystem& system)
{
    Erase(s_Particles, system);
}

void RenderWorld::Add(Light& light)
{
    AddOnce(s_Lights, light);
}

void RenderWorld::Remove(Light& light)
{
    Erase(s_Lights, light);
}

void RenderWorld::ResolveVisibility()
{
    ReusedList<Notice> kept(KeptNotices());
    std::vector<Notice>& notices = *kept;
    for (const Ref<GameObject>& hidden : s_Hidden) {
        notices.push_back({hidden, false});
    }
    s_Hidden.clear();
    for (MeshRenderer* renderer : s_Renderers) {
        const bool seen = renderer->m_SeenEpoch == s_Epoch;
        if (seen != renderer->m_Visible) {
            renderer->m_Visible = seen;
            notices.push_back({Ref<GameObject>(&renderer->gameObject()), seen});
        }
    }
    ++s_Epoch;
    for (const Notice& notice : notices) {
        Deliver(notice);
    }
}

void RenderWorld::EnsureResolver()
{
    if (s_ResolverAdded) {
        return;
    }
    s_ResolverAdded = true;
    RenderLayers::Add([](Renderer&) { ResolveVisibility(); }, INT_MAX);
}

} // namespace engine
