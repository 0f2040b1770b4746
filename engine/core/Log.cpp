#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>

namespace engine {

namespace {

struct LogState
{
    std::mutex mutex;
    LogLevel stderrLevel = LogLevel::Info;
    std::FILE* file = nullptr;
    int nextListenerId = 1;
    std::map<int, Log::Listener> listeners;
};

LogState& State()
{
    static LogState state;
    return state;
}

std::string TimeStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

} // namespace

const char* LogLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& state = State();
    std::map<int, Listener> listeners;
    {
        std::lock_guard lock(state.mutex);
        if (level >= state.stderrLevel) {
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                         message.data());
        }
        if (state.file) {
            std::fprintf(state.file, "%s [%s] %.*s\n", TimeStamp().c_str(), LogLevelName(level),
                         static_cast<int>(message.size()), message.data());
            std::fflush(state.file);
        }
        listeners = state.listeners;
    }
    // Listeners run outside the lock so that one may log or remove itself.
    for (auto& [id, listener] : listeners) {
        listener(level, message);
    }
}

void Log::SetStderrLevel(LogLevel level)
{
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

LogLevel Log::StderrLevel()
{
    std::lock_guard lock(State().mutex);
    return State().stderrLevel;
}

bool Log::OpenFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        Error("cannot open the log file " + path);
        return false;
    }
    std::lock_guard lock(State().mutex);
    if (State().file) {
        std::fclose(State().file);
    }
    State().file = file;
    return true;
}

void Log::CloseFile()
{
    std::lock_guard lock(State().mutex);
    if (State().file) {
        std::fclose(State().file);
        State().file = nullptr;
    }
}

int Log::AddListener(Listener listener)
{
    std::lock_guard lock(State().mutex);
    int id = State().nextListenerId++;
    State().listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id)
{
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

LogCapture::LogCapture()
{
    m_Id = Log::AddListener([this](LogLevel level, std::string_view message) {
        m_Text += "[";
        m_Text += LogLevelName(level);
        m_Text += "] ";
        m_Text += message;
        m_Text += "\n";
    });
}

LogCapture::~LogCapture()
{
    Log::RemoveListener(m_Id);
}

bool LogCapture::Contains(std::string_view text) const
{
    return m_Text.find(text) != std::string::npos;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    std::string prefix = std::string("[") + LogLevelName(level) + "] ";
    size_t pos = 0;
    while ((pos = m_Text.find(prefix, pos)) != std::string::npos) {
        size_t end = m_Text.find('\n', pos);
        std::string_view line(m_Text.data() + pos, (end == std::string::npos ? m_Text.size() : end) - pos);
        if (line.find(text) != std::string_view::npos) {
            return true;
        }
        pos += prefix.size();
    }
    return false;
}

} // namespace engine
