#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// A tween of one value of an object (a transform, a widget), reached through a handle so that a target that
// went ends the tween silently instead of being written to; the object is the tween's target, so
// DOKill(object) stops it. `get(W&)` reads the value, `set(W&, T)` writes it.
template <class T, class W, class Get, class Set>
Tween TweenOf(W& target, Get get, Set set, const T& to, float duration)
{
    Ref<W> ref(target);
    return DOTween::To<T>([ref, get] { return get(*ref); }, [ref, set](T value) { set(*ref, value); }, to,
                          duration)
        .SetTarget(Ref<Object>(ref));
}

} // namespace engine
