#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {

int s_NextInstanceId = 1;

} // namespace

namespace detail {

std::uint32_t SlotOf(const Object& object) noexcept
{
    return object.m_Slot;
}

void ThrowMissingReference(const std::type_info& type, std::uint32_t index, std::uint32_t generation)
{
    std::string typeName = TypeName(type);
    if (index == 0) {
        throw MissingReferenceError("The reference to a " + typeName +
                                    " is empty: it was never given an object. Assign it before use.");
    }
    std::string name = ObjectTable::DestroyedName(index, generation);
    std::string named = name.empty() ? std::string() : " '" + name + "'";
    throw MissingReferenceError("The " + typeName + named +
                                " has been destroyed but is still being used. Check the reference "
                                "(if (ref) ...) before using it, or stop holding it when the object goes.");
}

} // namespace detail

Object::Object(std::string name) : m_Name(std::move(name))
{
    m_Slot = detail::ObjectTable::Acquire(this);
    m_InstanceId = s_NextInstanceId++;
}

Object::~Object()
{
    detail::ObjectTable::Release(m_Slot, std::move(m_Name));
}

void Object::Destroy(Object& object, float delay)
{
    Runtime::Current().Destroy(object, delay);
}

void Object::Destroy(Ref<Object> object, float delay)
{
    if (Object* target = object.TryGet()) {
        Destroy(*target, delay);
    }
}

void Object::DestroyImmediate(Object& object)
{
    Runtime::Current().DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object& object)
{
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        Runtime::Current().DontDestroyOnLoad(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        Runtime::Current().DontDestroyOnLoad(component->gameObject());
    }
}

Object* Object::FindFirst(Match match, Inactive inactive)
{
    Object* found = nullptr;
    Runtime::Current().ForEachGameObject(
        [&](GameObject& gameObject) {
            if (match(gameObject)) {
                found = &gameObject;
                return false;
            }
            for (int i = 0; i < gameObject.ComponentCount(); ++i) {
                if (match(gameObject.ComponentAt(i))) {
                    found = &gameObject.ComponentAt(i);
                    return false;
                }
            }
            return true;
        },
        inactive);
    return found;
}

std::vector<Object*> Object::FindAll(Match match, Inactive inactive)
{
    std::vector<Object*> found;
    Runtime::Current().ForEachGameObject(
        [&](GameObject& gameObject) {
            if (match(gameObject)) {
                found.push_back(&gameObject);
            }
            for (int i = 0; i < gameObject.ComponentCount(); ++i) {
                if (match(gameObject.ComponentAt(i))) {
                    found.push_back(&gameObject.ComponentAt(i));
                }
            }
            return true;
        },
        inactive);
    return found;
}

} // namespace engine
