#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel
{
    Debug = 0,
    Info = 1,
    Warning = 2,
    Error = 3
};

const char* LogLevelName(LogLevel level);

// The engine log: every line goes to stderr (at or above the stderr threshold), to the log file when one is
// open, and to every listener (the on-screen log, tests that check a message was logged).
class Log
{
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Lines below this level are not printed on stderr (the file and listeners still get them).
    static void SetStderrLevel(LogLevel level);
    static LogLevel StderrLevel();

    // Appends to `path` from now on; returns false (and logs why) when the file cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Collects the lines logged while it lives; for tests that check what was reported.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    const std::string& Text() const { return m_Text; }
    void Clear() { m_Text.clear(); }

private:
    int m_Id = 0;
    std::string m_Text;
};

} // namespace engine
