#pragma once
// Helpers for content tests: fixture paths, throw-away content trees, and an engine fixture with the
// test types registered.
#include <filesystem>
#include <map>
#include <string>

#include "ContentTestTypes.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentError.h"
#include "tests/support/TestEngine.h"

namespace contenttest {

// tests/fixtures/content/<name> in the source tree.
std::filesystem::path FixtureRoot(const std::string& name);

// A content tree in a fresh temporary directory, removed again at the end.
class TempContent {
public:
    explicit TempContent(const std::map<std::string, std::string>& files = {});
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& path, const std::string& text) const;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

class ContentTest : public platform::testing::EngineTest {
protected:
    ContentTest() { RegisterContentTestTypes(); }
};

// "file: path: message" lines, for readable failures.
std::string Lines(const platform::ContentErrors& errors);

}  // namespace contenttest
