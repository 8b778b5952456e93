/*
 * Locates checked-in fixture trees, builds temporary ones on disk and turns error lists into text.
 * A TempContent writes its files while it is constructed and deletes the directory when destroyed,
 * so it must outlive every database that reads from it.
 */
#include "ContentTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace contenttest {

std::filesystem::path FixtureRoot(const std::string& name) {
    // Without this variable the tests must be run from the top of the source tree.
    const char* source = std::getenv("DS_SOURCE_DIR");
    std::filesystem::path base = source ? std::filesystem::path(source) : std::filesystem::current_path();
    return base / "tests" / "fixtures" / "content" / name;
}

TempContent::TempContent(const std::map<std::string, std::string>& files) {
    static std::atomic<int> counter{0};
    // The process id separates test runs going on side by side; the counter separates trees within
    // one process.
    root_ = std::filesystem::temp_directory_path() /
            ("ds-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a run that was cut short may have left a directory of this name.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    for (const auto& [path, text] : files) Write(path, text);
}

TempContent::~TempContent() {
    // The error_code overload reports a failed removal instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempContent::Write(const std::string& path, const std::string& text) const {
    const std::filesystem::path full = root_ / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
}

std::string Lines(const platform::ContentErrors& errors) {
    std::string out;
    for (const auto& e : errors) out += e.ToString() + "\n";
    return out;
}

}  // namespace contenttest
