#pragma once
// The engine log: info, warning and error lines with an optional context object, written to every
// registered sink. A stderr sink is installed by default; tests add a capture sink.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

struct LogEntry {
    LogLevel level;
    std::string message;
    ObjectHandle context;      // may be empty
    std::string contextName;   // the context's name (or path for scene objects) when one was given
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class StderrLogSink final : public LogSink {
public:
    explicit StderrLogSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
    void minimum(LogLevel level) { minimum_ = level; }
    LogLevel minimum() const { return minimum_; }
    void Write(const LogEntry& entry) override;

private:
    LogLevel minimum_;
};

// Keeps every entry, for tests.
class CaptureLogSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override { entries_.push_back(entry); }
    const std::vector<LogEntry>& entries() const { return entries_; }
    std::size_t Count(LogLevel level) const;
    // Entries of a level (or any level) whose message contains `text`.
    std::size_t CountContaining(std::string_view text) const;
    std::size_t CountContaining(LogLevel level, std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // The built-in stderr sink (always registered unless its level is Off).
    static StderrLogSink& Stderr();
};

}  // namespace platform
