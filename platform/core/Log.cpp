/*
 * Turns each log call into one LogEntry and passes it to the built-in stderr sink first, then to
 * the added sinks in the order they were added. Info, Warning and Error differ only in the level
 * they hand to Write. The sink list and the stderr sink are function-local statics built on first
 * use, so logging also works during static initialisation. The list holds plain pointers and never
 * deletes them, so a sink must be removed before it is destroyed.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/GameObject.h"

namespace platform {

namespace {
std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        default: return "";
    }
}
}  // namespace

void StderrLogSink::Write(const LogEntry& e) {
    // Levels compare by their numeric order, so a minimum of Off (3) drops info, warning and error
    // entries alike.
    if (e.level < minimum_) return;
    if (e.contextName.empty())
        std::fprintf(stderr, "[%s] %s\n", LevelName(e.level), e.message.c_str());
    else
        std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(e.level), e.message.c_str(), e.contextName.c_str());
}

std::size_t CaptureLogSink::Count(LogLevel level) const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}
std::size_t CaptureLogSink::CountContaining(std::string_view text) const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(),
                                     [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; }));
}
std::size_t CaptureLogSink::CountContaining(LogLevel level, std::string_view text) const {
    return std::size_t(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    }));
}

StderrLogSink& Log::Stderr() {
    static StderrLogSink sink(LogLevel::Info);
    return sink;
}

void Log::AddSink(LogSink* sink) {
    auto& s = Sinks();
    // Adding a sink twice keeps one registration, so it does not receive entries in duplicate.
    if (std::find(s.begin(), s.end(), sink) == s.end()) s.push_back(sink);
}
void Log::RemoveSink(LogSink* sink) { std::erase(Sinks(), sink); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogEntry e{level, std::string(message), {}, {}};
    if (context) {
        e.context = context->handle();
        // Scene objects are named by path: a component reports the path of its game object, and
        // other objects give their plain name. The text is copied into the entry now, so it stays
        // readable after the object is gone.
        if (auto* g = dynamic_cast<const GameObject*>(context))
            e.contextName = g->path();
        else if (auto* c = dynamic_cast<const Component*>(context))
            e.contextName = c->gameObject().path();
        else
            e.contextName = context->name();
    }
    Stderr().Write(e);
    // Sinks may remove themselves while writing; walk a stable count.
    auto& sinks = Sinks();
    for (std::size_t i = 0; i < sinks.size(); ++i) sinks[i]->Write(e);
}

void Log::Info(std::string_view m, const Object* c) { Write(LogLevel::Info, m, c); }
void Log::Warning(std::string_view m, const Object* c) { Write(LogLevel::Warning, m, c); }
void Log::Error(std::string_view m, const Object* c) { Write(LogLevel::Error, m, c); }

}  // namespace platform
