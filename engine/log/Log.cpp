/*
 * Passes a log line to the live captures, then to the console, then to the added sinks, with a
 * filter before each of the last two steps. The switches, sinks and captures live in one shared
 * state object, which Log and LogCapture both change. A capture registers itself for its lifetime,
 * and its presence also quiets the console.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "engine/core/Object.h"

namespace engine {
namespace {

class ConsoleSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view message, const Object* context) override {
        // Tested once, at the first write. Output redirected to a file or pipe gets no colour
        // codes.
        static const bool colour = isatty(fileno(stderr)) != 0;
        const char* start = "";
        const char* end = "";
        if (colour) {
            start = level == LogLevel::Error ? "\033[31m" : level == LogLevel::Warning ? "\033[33m" : "";
            end = level == LogLevel::Info ? "" : "\033[0m";
        }
        // A string_view need not end in a null character, so the length is passed along with the
        // data.
        if (context)
            std::fprintf(stderr, "%s[%s] %.*s (%s)%s\n", start, ToString(level), int(message.size()),
                         message.data(), context->GetName().c_str(), end);
        else
            std::fprintf(stderr, "%s[%s] %.*s%s\n", start, ToString(level), int(message.size()),
                         message.data(), end);
    }
};

class FileSink final : public LogSink {
public:
    explicit FileSink(const std::string& path) : _out(path, std::ios::app) {}
    void Write(LogLevel level, std::string_view message, const Object*) override {
        _out << '[' << ToString(level) << "] " << message << '\n';
        // Flushing after each line keeps the last lines in the file if the program then crashes.
        _out.flush();
    }

private:
    std::ofstream _out;
};

struct LogState {
    bool enabled = true;
    bool consoleEnabled = true;
    bool echoCaptures = false;
    int nextId = 1;
    ConsoleSink console;
    std::vector<std::pair<int, std::unique_ptr<LogSink>>> sinks;
    // Not owned: a capture adds its own address when built and removes it when destroyed.
    std::vector<LogCapture*> captures;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogState& s = State();
    // Comes before the switch test, so captures also record lines that are dropped below. The text
    // is copied because the view may not outlive the call.
    for (LogCapture* capture : s.captures) capture->_entries.push_back({level, std::string(message)});
    if (!s.enabled && level != LogLevel::Error) return;
    // A live capture keeps lines off the console unless echo is on; the added sinks still receive
    // them.
    if (s.consoleEnabled && (s.captures.empty() || s.echoCaptures)) s.console.Write(level, message, context);
    for (auto& [id, sink] : s.sinks) sink->Write(level, message, context);
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

int Log::AddSink(std::unique_ptr<LogSink> sink) {
    LogState& s = State();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    // Ids only count up, so the id of a removed sink can't hit a later one.
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    // Erasing the entry also destroys the sink. An unknown id changes nothing.
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

int Log::AddFileSink(const std::string& path) { return AddSink(std::make_unique<FileSink>(path)); }

LogCapture::LogCapture() { State().captures.push_back(this); }
LogCapture::~LogCapture() { std::erase(State().captures, this); }

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(substring) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return int(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

// One setting shared by all captures; it stays as set after a capture ends.
void LogCapture::SetEchoToConsole(bool echo) { State().echoCaptures = echo; }

}  // namespace engine
