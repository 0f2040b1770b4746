#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {

class Prefab;
class Transform;

// Makes a new instance of `prefab`: its objects, components and serialized fields, as the last child of
// `parent` (none: a root of the active scene, or of the scene being built). Every field is set before
// anything wakes; then, if the prefab's root is active and ends up active in the hierarchy, its objects get
// Awake and OnEnable in hierarchy order. The root keeps the prefab's name. Throws AssetError naming the
// prefab file and the place (a reference to an object without the component the field wants, a prefab
// field whose file is broken); nothing of the instance is left then.
Ref<GameObject> Instantiate(const Prefab& prefab, Transform* parent = nullptr);
Ref<GameObject> Instantiate(const Prefab& prefab, Transform& parent);
// Throws std::invalid_argument for a null prefab.
Ref<GameObject> Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform* parent = nullptr);
Ref<GameObject> Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform& parent);

// Copies a live object with its subtree: names, tags, layers, active flags, local transforms, components
// with their enabled flags and serialized fields. References that point into the copied subtree point at
// the copies; others are kept. The copy wakes as an instance of a prefab does. Throws AssetError when a
// component of the subtree is not registered (it could not be copied); nothing of the copy is left then.
// An empty handle throws MissingReferenceError.
Ref<GameObject> Instantiate(Ref<GameObject> original, Transform* parent = nullptr);
Ref<GameObject> Instantiate(Ref<GameObject> original, Transform& parent);

} // namespace engine
