#pragma once

#include "engine/core/Coroutine.h"

#include <memory>

namespace engine {

// The progress of a background scene load. Progress climbs to 0.9 while the scene is built and stays
// there, not done, while scene activation is held back; once allowed, the load finishes: done, progress 1.
// A load that failed is done with `Failed()` true and the old scenes kept.
class AsyncOperation
{
public:
    float Progress() const { return m_Progress; }
    bool IsDone() const { return m_Done; }
    bool Failed() const { return m_Failed; }
    bool AllowSceneActivation() const { return m_AllowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { m_AllowSceneActivation = allow; }

private:
    friend class Runtime;

    float m_Progress = 0.0f;
    bool m_Done = false;
    bool m_Failed = false;
    bool m_AllowSceneActivation = true;
};

// `co_await runtime.LoadSceneAsync(...)` in a routine waits until the load is done.
inline WaitUntil operator co_await(const std::shared_ptr<AsyncOperation>& operation)
{
    return WaitUntil{[operation] {
        return operation->IsDone();
    }};
}

} // namespace engine
