// The content tools see the event and condition types: the fixtures validate cleanly and the schema
// describes every registered type without tripping over their fields.
#include <gtest/gtest.h>

#include <sstream>

#include "EventsTestSupport.h"
#include "platform/content/ContentTools.h"

namespace gametest {
namespace {

class ContentToolsTest : public GameEventTest {};

TEST_F(ContentToolsTest, TheFixturesValidate) {
    for (const char* name : {"events", "conditions"}) {
        std::ostringstream out;
        EXPECT_EQ(platform::RunValidate(FixtureRoot(name).string(), out), 0) << name << "\n" << out.str();
    }
}

TEST_F(ContentToolsTest, TheSchemaNamesEveryType) {
    std::ostringstream out;
    platform::WriteSchema(out);
    const std::string schema = out.str();
    for (const char* name : {"Game.Events.IntEventChannelSO", "Game.Events.TransformEventListener",
                             "Game.Events.StringEvent", "Game.Conditions.PercentageConditionChecker",
                             "Game.Conditions.StringConditionChecker", "Game.Utility.ValueIncrementer"})
        EXPECT_NE(schema.find(name), std::string::npos) << name;
    EXPECT_NE(schema.find("maxDifferenceForEquality"), std::string::npos);
}

}  // namespace
}  // namespace gametest
