/*
 * Creates a temporary folder for each test once the engine is up, and removes it before the engine
 * goes down.
 */
#include "tests/platform/prefs/PrefsTestSupport.h"

#include <algorithm>
#include <cstdlib>

namespace platform::testing {

void PrefsFileTest::SetUp() {
    EngineTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "ds-prefs-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer and dir_ is set
    // only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
}

void PrefsFileTest::TearDown() {
    std::error_code ec;
    // dir_ is empty if no folder was made. The error code keeps a failed removal from throwing.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    EngineTest::TearDown();
}

std::vector<std::string> PrefsFileTest::Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

std::unique_ptr<PrefsStore> PrefsFileTest::OpenClean(const std::string& path) {
    PrefsOpenResult result = PrefsStore::Open(path);
    EXPECT_EQ(result.status, PrefsOpenStatus::Opened) << result.message;
    return std::move(result.store);
}

}  // namespace platform::testing
