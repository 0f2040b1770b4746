#pragma once

#include "engine/core/Input.h"
#include "engine/platform/InputScript.h"

#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Where an object is on the screen, in screen pixels from the bottom-left corner, or nothing when it has no
// place there.
using ObjectLocator = std::function<std::optional<glm::vec2>(GameObject&)>;

// Plays an InputScript into Input, as if a user did it: a tap presses on one frame and releases on the
// next; a drag presses at its start, moves there in kDragMoveFrames steps and releases at its end on the
// frame after; a key goes down on one frame and up on the next. The platform calls QueueFrameEvents before
// each frame with that frame's time, and an action starts on the first frame whose time has reached its
// "at".
//
// Objects are found with GameObject::Find (the first active object of that name or path) when the action
// starts. Their screen position comes from UiLocator (the centre of a widget, else where the object's world
// position falls on the screen) unless a test puts another locator in with SetObjectLocator. An action on a
// missing or inactive object, or one the locator cannot place, is logged as an error with its index and time,
// does nothing, and counts as a failure.
class ScriptPlayer
{
public:
    static constexpr int kDragMoveFrames = 10;

    explicit ScriptPlayer(InputScript script);

    // Starts the actions due by `time` (seconds since the start of the run) and queues this frame's events.
    void QueueFrameEvents(double time);

    // Every action started and every press released.
    bool Finished() const;
    // Actions not started yet.
    int PendingActionCount() const { return static_cast<int>(m_Script.Actions().size() - m_NextAction); }
    const std::vector<std::string>& Failures() const { return m_Failures; }
    const InputScript& Script() const { return m_Script; }

    // Puts another way of finding objects in; an empty function puts UiLocator back.
    static void SetObjectLocator(ObjectLocator locator);
    // The screen position of `object` by the locator in use.
    static std::optional<glm::vec2> LocateObject(GameObject& object);

private:
    // The input events of one started action, one list per frame from the frame it started on.
    struct Gesture
    {
        std::vector<std::vector<InputEvent>> frames;
        size_t next = 0;
    };

    void Start(const ScriptAction& action);
    // The window point of a target, or nothing after reporting why there is none.
    std::optional<glm::vec2> Resolve(const ScriptAction& action, const ScriptTarget& target);
    void ReportFailure(const ScriptAction& action, const std::string& problem);

    static Gesture TapGesture(glm::vec2 at);
    static Gesture DragGesture(glm::vec2 from, glm::vec2 to);
    static Gesture KeyGesture(KeyCode key);

    InputScript m_Script;
    size_t m_NextAction = 0;
    std::vector<Gesture> m_Gestures;
    std::vector<std::string> m_Failures;
};

} // namespace engine
