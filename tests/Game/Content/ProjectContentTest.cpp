// The project's own content tree loads without a single error once every type is registered, and the
// schema names every registered type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "Game/GameTypes.h"
#include "VelmorAds/RegisterVelmorAdsTypes.h"
#include "platform/content/ContentTools.h"
#include "platform/reflect/TypeRegistry.h"

namespace {

std::filesystem::path SourceDir() {
    const char* dir = std::getenv("DS_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

TEST(ProjectContentTest, EveryFileOfTheGameLoads) {
    Game::RegisterAllTypes(platform::TypeRegistry::Global());
    VelmorAds::RegisterVelmorAdsTypes(platform::TypeRegistry::Global());  // the ad components of the screens
    std::ostringstream out;
    EXPECT_EQ(platform::RunValidate((SourceDir() / "content").string(), out), 0) << out.str();
    EXPECT_THAT(out.str(), ::testing::HasSubstr("content OK"));
}

TEST(ProjectContentTest, SchemaCoversEveryRegisteredType) {
    auto& registry = platform::TypeRegistry::Global();
    Game::RegisterAllTypes(registry);
    std::ostringstream out;
    platform::WriteSchema(out);
    const std::string schema = out.str();
    for (const auto& type : registry.types()) {
        // The transform is written inline with its object, not as a component entry.
        if (type->isAbstract() || type->kind == platform::TypeKind::Object || type->fullName == "Transform")
            continue;
        EXPECT_NE(schema.find("\"" + type->fullName + "\""), std::string::npos) << type->fullName;
    }
}

}  // namespace
