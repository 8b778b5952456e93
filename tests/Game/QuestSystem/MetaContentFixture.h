/*
 * Lets a test load an authored scene by build index, find its objects by name and click them as a
 * player would. Clock, culture and types live in the first base class, so they are ready before
 * the engine and the scene manager are built and outlast both. Click moves the scripted pointer
 * and steps the engine, so the effects of a click are in place when it returns.
 */
#pragma once
// Fixture of the meta-game content tests: every type registered, the fixture scenes of
// tests/fixtures/quests, a 1280 x 720 screen with the UI system and a scripted pointer, an en-US
// culture and a manual wall clock at 2026-12-24 08:00.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "platform/clock/ManualWallClock.h"
#include "platform/clock/WallClock.h"
#include "platform/content/ContentError.h"
#include "platform/content/SceneManager.h"
#include "platform/culture/Culture.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace metacontent {

using namespace platform;

// DS_SOURCE_DIR lets the tests run from any directory; without it the path is relative to the
// working directory.
inline std::string FixtureRoot() {
    std::string root = "tests/fixtures/quests";
    if (const char* source = std::getenv("DS_SOURCE_DIR")) root = std::string(source) + "/" + root;
    return root;
}

class WallClockAndCulture {
protected:
    WallClockAndCulture() {
        Game::RegisterAllTypes(TypeRegistry::Global());
        Culture::SetCurrent("en-US");
        wallClock->Set(*LocalDateTime::FromParts(2026, 12, 24, 8));
    }
    ~WallClockAndCulture() { Culture::ResetForTests(); }

    // Must stay above `scopedClock`, which is initialised from it; members are built in the order
    // of declaration.
    std::shared_ptr<ManualWallClock> wallClock = std::make_shared<ManualWallClock>();
    ScopedWallClockSource scopedClock{wallClock};
};

class MetaContentTest : public WallClockAndCulture, public platform::testing::EngineTest {
protected:
    MetaContentTest() : manager(SceneManager::Install(engine(), FixtureRoot())) {
        // Collects content errors rather than failing at once, so that Load can print them when a
        // scene does not come up.
        manager.database().SetErrorReporter(
            [this](const ContentError& e) { errors.push_back(e.ToString()); });
        Screen::SetSize(1280, 720);
        ui = &UiSystem::Install(engine());
        InputSystem::Install(engine()).SetSource(&pointer);
    }

    void Load(int buildIndex) {
        ASSERT_NE(manager.LoadScene(buildIndex), nullptr) << ::testing::PrintToString(errors);
        // Gives the loaded scene one frame before the test looks at it.
        Step();
    }

    GameObject* Named(const std::string& name) {
        GameObject* found = nullptr;
        // Inactive objects are visited too, so a test can ask about hidden ones. Returning false
        // ends the visit at the first match; without a match the result is null.
        engine().VisitLoadedObjects(true, [&](GameObject& g) {
            if (g.name() == name) found = &g;
            return found == nullptr;
        });
        return found;
    }

    // A press and a release over the object, one frame each.
    void Click(const std::string& name) {
        GameObject* g = Named(name);
        ASSERT_NE(g, nullptr) << name;
        Vector2 at;
        ASSERT_TRUE(ui->FindClickPoint(*g, at)) << name;
        pointer.SetPointer({at.x, at.y});
        pointer.PressPointer();
        Step();
        pointer.ReleasePointer();
        Step();
    }

    SceneManager& manager;
    std::vector<std::string> errors;
    UiSystem* ui = nullptr;
    ScriptedInputSource pointer;
};

}  // namespace metacontent
