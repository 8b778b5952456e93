#pragma once
// Private to the content module: one worker thread that reads and parses scene files, and the asset
// and template files they refer to, off the main thread. It touches no engine state: the main thread
// builds objects from the parsed documents.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/content/internal/Json.h"

namespace platform::content {

class BackgroundParser {
public:
    struct Job {
        std::string scenePath;
        std::vector<ParsedFile> files;  // files[0] is the scene; the rest are files it refers to
        std::atomic<bool> done{false};
    };

    explicit BackgroundParser(std::filesystem::path root);
    ~BackgroundParser();
    BackgroundParser(const BackgroundParser&) = delete;
    BackgroundParser& operator=(const BackgroundParser&) = delete;

    std::shared_ptr<Job> Submit(std::string scenePath);
    // Blocks until every submitted job is done.
    void WaitIdle();

    // Reads and parses a scene and everything it refers to (also used on the main thread).
    static void Parse(const std::filesystem::path& root, Job& job);

private:
    void Run();

    std::filesystem::path root_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace platform::content
