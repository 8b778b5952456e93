/*
 * Reads a scene file and the files it names on one worker thread, so that the main thread receives
 * parsed documents. Submit queues a job and starts the thread at the first call; Run takes jobs in
 * the order they were queued and has Parse fill each one. The mutex guards the queue and the busy
 * and stop flags, but not a job's files: those may be read once done is seen as true.
 */
#include "platform/content/internal/BackgroundParser.h"

#include <unordered_set>

#include "platform/content/ContentPath.h"

namespace platform::content {

namespace {

// Files a loaded scene will ask for: every {"asset": path} and {"template": path} below `doc`.
void CollectReferencedFiles(const Json& doc, std::vector<std::string>& out) {
    // An explicit stack keeps a deeply nested document from using up the call stack.
    std::vector<const Json*> stack{&doc};
    while (!stack.empty()) {
        const Json* j = stack.back();
        stack.pop_back();
        if (j->is_object()) {
            for (const char* key : {"asset", "template"}) {
                auto it = j->find(key);
                if (it != j->end() && it->is_string()) {
                    NormalizedPath n = NormalizeContentPath(it->get<std::string>());
                    if (n.ok()) out.push_back(std::move(n.path));
                }
            }
            for (const auto& [key, value] : j->items()) stack.push_back(&value);
        } else if (j->is_array()) {
            for (const auto& value : *j) stack.push_back(&value);
        }
    }
}

constexpr std::size_t kMaxPrefetchedFiles = 4096;

}  // namespace

BackgroundParser::BackgroundParser(std::filesystem::path root) : root_(std::move(root)) {}

// Jobs still in the queue are dropped with done left false; one being parsed is finished before
// the join returns.
BackgroundParser::~BackgroundParser() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundParser::Parse(const std::filesystem::path& root, Job& job) {
    // Paths stay in this set once queued, so two files that name each other are parsed once and
    // the loop ends.
    std::unordered_set<std::string> seen{job.scenePath};
    std::vector<std::string> todo{job.scenePath};
    while (!todo.empty() && job.files.size() < kMaxPrefetchedFiles) {
        ParsedFile f;
        f.path = std::move(todo.back());
        todo.pop_back();
        std::string text;
        if (ReadContentFile(root, f.path, text, f.readError)) {
            auto json = std::make_shared<Json>();
            if (ParseJson(text, f.path, *json, f.errors)) f.json = std::move(json);
        }
        // A file that could not be read or parsed has no references to follow, but is still stored
        // with its errors.
        if (f.json) {
            std::vector<std::string> refs;
            CollectReferencedFiles(*f.json, refs);
            for (auto& r : refs)
                if (seen.insert(r).second) todo.push_back(std::move(r));
        }
        job.files.push_back(std::move(f));
    }
}

std::shared_ptr<BackgroundParser::Job> BackgroundParser::Submit(std::string scenePath) {
    auto job = std::make_shared<Job>();
    job->scenePath = std::move(scenePath);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
    return job;
}

void BackgroundParser::WaitIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: a job leaves it before it is parsed, and busy_ covers that
    // time.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void BackgroundParser::Run() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
        }
        Parse(root_, *job);
        // Release order: a thread that reads done as true with acquire order also sees the
        // finished files.
        job->done.store(true, std::memory_order_release);
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

}  // namespace platform::content
