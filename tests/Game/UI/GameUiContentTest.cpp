// The game's widgets and the render collections authored in content: fields and references load,
// an authored button drives a widget through the event system, and unknown assets are content errors
// with the file and the JSON path.
#include <string>
#include <vector>

#include "Game/MaterialsCollectionSO.h"
#include "Game/MeshCollectionBehaviour.h"
#include "Game/UI/IndicatorUI.h"
#include "Game/UI/ScrollBarIncrementer.h"
#include "Game/UI/TabGroup.h"
#include "Game/UI/TextSetter.h"
#include "platform/content/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "tests/Game/UI/GameUiFixture.h"

namespace gameui_test {
namespace {

using Game::UI::IndicatorUI;
using Game::UI::ScrollBarIncrementer;
using Game::UI::TabGroup;
using Game::UI::TextSetter;

// Loads scenes and assets from the fixture folder and checks what arrived in their components. The
// constructor installs the scene manager on the test engine and sends content errors to `errors`,
// which the assertions print or compare. One test loads a good scene, steps a frame and then works
// through tabs, scroll bar, text, indicator and collections in turn. The other loads three broken
// pieces of content and matches the errors they leave.
class GameUiContentTest : public GameUiTest {
protected:
    GameUiContentTest() : manager(SceneManager::Install(engine(), FixtureRoot())) {
        manager.database().SetErrorReporter(
            [this](const ContentError& e) { errors.push_back(e.ToString()); });
    }

    // Gives null when nothing matches. Inactive objects are found as well, which the check on the
    // hidden Panel B needs.
    GameObject* Named(const std::string& name) {
        GameObject* found = nullptr;
        engine().VisitLoadedObjects(true, [&](GameObject& g) {
            if (g.name() == name) found = &g;
            return found == nullptr;
        });
        return found;
    }

    SceneManager& manager;
    std::vector<std::string> errors;
};

TEST_F(GameUiContentTest, AnAuthoredScreenLoadsAndItsButtonDrivesTheBar) {
    ASSERT_NE(manager.LoadScene(0), nullptr) << ::testing::PrintToString(errors);
    Step();

    auto* tabs = engine().FindObjectOfType<TabGroup>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->tabs.size(), 2u);
    auto* tabA = tabs->tabs[0].tab->gameObject().GetComponent<Image>();
    // The first tab is already selected after one frame, before any click.
    EXPECT_EQ(tabA->sprite(), tabs->selected.sprite.get());
    EXPECT_TRUE(Named("Panel A")->activeSelf());
    EXPECT_FALSE(Named("Panel B")->activeSelf());
    Vector2 at;
    ASSERT_TRUE(ui->FindClickPoint(tabs->tabs[1].tab->gameObject(), at));
    Click(at);
    // Choosing the second tab must also put the first one back to its normal sprite and grey tint.
    EXPECT_EQ(tabA->sprite(), tabs->normal.sprite.get());
    EXPECT_EQ(tabA->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Named("Panel B")->activeSelf());

    auto* incrementer = engine().FindObjectOfType<ScrollBarIncrementer>();
    auto* bar = Named("Bar")->GetComponent<Scrollbar>();
    ASSERT_TRUE(ui->FindClickPoint(*Named("Next"), at));
    Click(at);
    // The target jumps at click time while the bar glides after it, so the bar's value is compared
    // only after a second has passed.
    EXPECT_FLOAT_EQ(incrementer->target(), 0.25f);
    StepSeconds(1);
    EXPECT_NEAR(bar->value(), 0.25f, 1e-5);

    auto* score = engine().FindObjectOfType<TextSetter>();
    score->SetText(42);
    EXPECT_EQ(Named("Score")->GetComponent<Text>()->text(), "Score: 42");

    // The unit is far to the right: its pointer is held 50 px inside the right edge.
    auto* indicator = engine().FindObjectOfType<IndicatorUI>();
    // 1280 - 50 = 1230.
    EXPECT_NEAR(indicator->pointer()->transform().position().x, 1230, 1e-2);

    auto* meshes = engine().FindObjectOfType<Game::MeshCollectionBehaviour>();
    // Fatal, because GetAt(0) below needs an item.
    ASSERT_EQ(meshes->collection().items().size(), 1u);
    EXPECT_NE(meshes->GetAt(0).get(), nullptr);
    auto* materials =
        manager.database().LoadAsset<Game::MaterialsCollectionSO>("assets/Materials.asset.json");
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(materials->GetRandom()->color(), (Color{1, 0, 0, 1}));
}

TEST_F(GameUiContentTest, UnknownSpritesMeshesAndMaterialsAreContentErrorsWithFileAndPath) {
    // Each of the three loads must return null and add exactly one error, in the order of the
    // table below.
    EXPECT_EQ(manager.LoadScene(1), nullptr);
    EXPECT_EQ(manager.LoadScene(2), nullptr);
    EXPECT_EQ(manager.database().LoadAsset("assets/BrokenMaterials.asset.json"), nullptr);
    // Fatal, because the loop indexes three entries.
    ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
    // These are matched as substrings, so the rest of the message is free to change. Indices in
    // the JSON paths count from 0: m_Items/1 is the second item.
    const char* expected[] = {
        "scenes/UnknownTabSprite.scene.json: /objects/0/components/0/fields/normal/sprite",
        "scenes/UnknownMesh.scene.json: /objects/0/components/0/fields/m_collection/m_Items/1",
        "assets/BrokenMaterials.asset.json: /fields/m_collection/m_Items/1",
    };
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NE(errors[i].find(expected[i]), std::string::npos) << errors[i];
    ExpectErrors();
}

}  // namespace
}  // namespace gameui_test
