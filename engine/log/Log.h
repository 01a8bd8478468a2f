#pragma once
// The platform log: information, warning and error lines, sent to every installed sink.
// Subsystems start their lines with a tag ("PREFS: ...", "SCENE: ...") so a log reads by area.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// A sink receives every line that passes the global switch (every error does). Sinks are owned by the log.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message, const Object* context) = 0;
};

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Off silences information and warnings in every sink (the shipped game's debug switch). Errors
    // still go out: a failure the player or a script must see reaches standard error in every
    // build. Captures for tests see every line either way.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Returns an id for RemoveSink. The console sink is installed by default.
    static int AddSink(std::unique_ptr<LogSink> sink);
    static void RemoveSink(int id);
    static void SetConsoleEnabled(bool enabled);
    // Appends every line to a file (created if missing).
    static int AddFileSink(const std::string& path);
};

// While alive, records every line logged (even with the log switched off). Nested captures all
// record. Used by tests to check what was reported.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    bool Contains(LogLevel level, std::string_view substring) const;
    int Count(LogLevel level) const;
    void Clear() { _entries.clear(); }

    // Also echo captured lines to the console (off by default to keep test output readable).
    static void SetEchoToConsole(bool echo);

private:
    friend class Log;
    std::vector<LogEntry> _entries;
};

const char* ToString(LogLevel level);

}  // namespace engine
