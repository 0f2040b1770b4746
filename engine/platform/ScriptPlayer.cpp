#include "engine/platform/ScriptPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiLocator.h"

#include <algorithm>
#include <sstream>

namespace engine {

namespace {

// Times are sums of fixed steps, so an action due exactly on a frame may read a hair later than it.
constexpr double kTimeTolerance = 1e-6;

// Scripts find UI elements where the player sees them; tests may put another locator in.
ObjectLocator& Locator()
{
    static ObjectLocator locator = &UiLocator::Locate;
    return locator;
}

PointerEvent Pointer(PointerAction action, glm::vec2 at)
{
    PointerEvent event;
    event.Action = action;
    event.WindowPosition = at;
    return event;
}

// Whether some object, active or not, carries the last name of `path`: tells "inactive" from "missing".
bool ExistsInactive(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    bool found = false;
    Runtime::Current().ForEachGameObject(
        [&](GameObject& object) {
            found = object.Name() == name && !object.ActiveInHierarchy();
            return !found;
        },
        Inactive::Include);
    return found;
}

} // namespace

ScriptPlayer::ScriptPlayer(InputScript script) : m_Script(std::move(script)) {}

void ScriptPlayer::QueueFrameEvents(double time)
{
    const auto& actions = m_Script.Actions();
    while (m_NextAction < actions.size() && actions[m_NextAction].At <= time + kTimeTolerance) {
        Start(actions[m_NextAction++]);
    }
    for (Gesture& gesture : m_Gestures) {
        for (const InputEvent& event : gesture.frames[gesture.next]) {
            Input::Queue(event);
        }
        ++gesture.next;
    }
    std::erase_if(m_Gestures, [](const Gesture& g) { return g.next >= g.frames.size(); });
}

bool ScriptPlayer::Finished() const
{
    return m_NextAction >= m_Script.Actions().size() && m_Gestures.empty();
}

void ScriptPlayer::SetObjectLocator(ObjectLocator locator)
{
    Locator() = locator ? std::move(locator) : ObjectLocator(&UiLocator::Locate);
}

std::optional<glm::vec2> ScriptPlayer::LocateObject(GameObject& object)
{
    return Locator()(object);
}

void ScriptPlayer::Start(const ScriptAction& action)
{
    switch (action.Kind) {
    case ScriptActionKind::Tap:
        if (auto at = Resolve(action, action.From)) {
            m_Gestures.push_back(TapGesture(*at));
        }
        break;
    case ScriptActionKind::Drag: {
        auto from = Resolve(action, action.From);
        auto to = from ? Resolve(action, action.To) : std::nullopt;
        if (from && to) {
            m_Gestures.push_back(DragGesture(*from, *to));
        }
        break;
    }
    case ScriptActionKind::Key:
        m_Gestures.push_back(KeyGesture(action.Key));
        break;
    }
}

std::optional<glm::vec2> ScriptPlayer::Resolve(const ScriptAction& action, const ScriptTarget& target)
{
    if (target.Point) {
        return target.Point;
    }
    Ref<GameObject> object = GameObject::Find(target.ObjectPath);
    if (!object) {
        ReportFailure(action, ExistsInactive(target.ObjectPath)
                                  ? "\"" + target.ObjectPath + "\" is inactive"
                                  : "no object \"" + target.ObjectPath + "\" in the loaded scenes");
        return std::nullopt;
    }
    std::optional<glm::vec2> screen = LocateObject(*object);
    if (!screen) {
        ReportFailure(action, "\"" + target.ObjectPath + "\" has no place on the screen");
        return std::nullopt;
    }
    return Input::ScreenToWindow(*screen);
}

void ScriptPlayer::ReportFailure(const ScriptAction& action, const std::string& problem)
{
    std::ostringstream message;
    message << "input script " << m_Script.Source() << ": action [" << action.Index << "] at " << action.At
            << " s (" << action.Describe() << "): " << problem;
    m_Failures.push_back(message.str());
    Log::Error(m_Failures.back());
}

ScriptPlayer::Gesture ScriptPlayer::TapGesture(glm::vec2 at)
{
    return Gesture{{{Pointer(PointerAction::Down, at)}, {Pointer(PointerAction::Up, at)}}};
}

ScriptPlayer::Gesture ScriptPlayer::DragGesture(glm::vec2 from, glm::vec2 to)
{
    Gesture gesture;
    gesture.frames.push_back({Pointer(PointerAction::Down, from)});
    for (int step = 1; step <= kDragMoveFrames; ++step) {
        float t = static_cast<float>(step) / static_cast<float>(kDragMoveFrames);
        gesture.frames.push_back({Pointer(PointerAction::Move, from + (to - from) * t)});
    }
    gesture.frames.push_back({Pointer(PointerAction::Up, to)});
    return gesture;
}

ScriptPlayer::Gesture ScriptPlayer::KeyGesture(KeyCode key)
{
    return Gesture{{{KeyEvent{KeyAction::Down, key}}, {KeyEvent{KeyAction::Up, key}}}};
}

} // namespace engine
