#pragma once

#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace core_tests {

// The calls a test has seen, as "label.Callback" lines in order.
struct CallLog
{
    std::vector<std::string> lines;

    void Add(const std::string& line) { lines.push_back(line); }
    // The lines that start with `label` (for a test that watches one component among others).
    std::vector<std::string> Of(const std::string& label) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.rfind(label + ".", 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }
    void Clear() { lines.clear(); }
};

// Records every lifecycle callback into a CallLog; `onUpdate` (and friends) let a test act inside a frame.
class Recorder : public engine::Component
{
public:
    Recorder(CallLog& log, std::string label) : m_Log(log), m_Label(std::move(label)) {}

    std::function<void()> onAwake;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    std::function<void()> onDestroy;

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { m_Log.Add(m_Label + ".OnEnable"); }
    void Start() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void LateUpdate() override { Record("LateUpdate", onLateUpdate); }
    void OnDisable() override { m_Log.Add(m_Label + ".OnDisable"); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }
    void OnApplicationFocus(bool focus) override
    {
        m_Log.Add(m_Label + ".OnApplicationFocus(" + Bool(focus) + ")");
    }
    void OnApplicationPause(bool pause) override
    {
        m_Log.Add(m_Label + ".OnApplicationPause(" + Bool(pause) + ")");
    }
    void OnApplicationQuit() override { m_Log.Add(m_Label + ".OnApplicationQuit"); }

private:
    static std::string Bool(bool value) { return value ? "true" : "false"; }
    void Record(const char* callback, const std::function<void()>& action)
    {
        m_Log.Add(m_Label + "." + callback);
        if (action) {
            action();
        }
    }

    CallLog& m_Log;
    std::string m_Label;
};

} // namespace core_tests
