#pragma once
// A test engine (quiet, log captured) plus a fresh temporary folder for store files, removed afterwards.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/PrefsStore.h"
#include "tests/support/TestEngine.h"

namespace platform::testing {

class PrefsFileTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the temporary folder.
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    const std::filesystem::path& dir() const { return dir_; }
    // Names of the files in the temporary folder, sorted.
    std::vector<std::string> Files() const;
    // Opens a store that must open cleanly.
    std::unique_ptr<PrefsStore> OpenClean(const std::string& path);

private:
    std::filesystem::path dir_;
};

}  // namespace platform::testing
