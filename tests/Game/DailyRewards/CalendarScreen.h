/*
 * Builds a working reward calendar from components and lets a test read it through plain
 * index-based queries. Open assembles the whole object tree while the root is inactive, wires the
 * tiles and listeners to the calendar, then activates the root so that the calendar starts fully
 * wired. Grants and availability events are recorded in shared counters that the listeners hold
 * together with the returned value, so copies of the screen see the same counts. Close destroys
 * the objects but leaves those counters readable; the tile queries may be used only between Open
 * and Close.
 */
#pragma once
// A daily reward calendar built in code: a canvas with a row of tiles (image, button, title label,
// lock and claimed markers), the calendar object holding them, and what the tiles granted.
#include <memory>
#include <string>
#include <vector>

#include "Game/GameTypes.h"
#include "Game/RewardSystem/DailyRewardItem.h"
#include "Game/RewardSystem/DailyRewardSystem.h"
#include "platform/clock/LocalDateTime.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace dailyrewardtest {

using Game::RewardSystem::DailyRewardItem;
using Game::RewardSystem::DailyRewardSystem;
using platform::GameObject;
using platform::LocalDateTime;
using platform::Ref;

// The result is dereferenced without a check, so the parts must form a real date and time.
inline LocalDateTime At(int year, int month, int day, int hour, int minute = 0) {
    return *LocalDateTime::FromParts(year, month, day, hour, minute);
}

struct CalendarScreen {
    GameObject* root = nullptr;
    DailyRewardSystem* calendar = nullptr;
    std::vector<DailyRewardItem*> tiles;
    // The day numbers granted by onClaimed, in order.
    std::shared_ptr<std::vector<int>> granted = std::make_shared<std::vector<int>>();
    std::shared_ptr<int> available = std::make_shared<int>(0);

    // Builds and opens a calendar of `count` tiles; the calendar's creation step runs on activation.
    static CalendarScreen Open(platform::Engine& engine, int count, platform::Sprite* today) {
        CalendarScreen s;
        GameObject& root = engine.CreateGameObject("Calendar Screen");
        // The root stays inactive while it is built. Were it active, the calendar could start at
        // AddComponent, before it has its tiles, its sprite or the listener that counts the
        // availability event.
        root.SetActive(false);
        root.AddComponent<platform::RectTransform>();
        root.AddComponent<platform::Canvas>();
        s.root = &root;
        for (int i = 0; i < count; ++i) {
            GameObject& tile = engine.CreateGameObject("Day " + std::to_string(i + 1), &root.transform());
            auto& rect = tile.AddComponent<platform::RectTransform>();
            rect.sizeDelta({120, 120});
            // Tiles are 150 apart and 120 wide, leaving gaps of 30. With seven tiles the centres
            // run from -540 to -540 + 150 * 6 = 360.
            rect.anchoredPosition({-540.0f + 150.0f * static_cast<float>(i), 0});
            auto& image = tile.AddComponent<platform::Image>();
            tile.AddComponent<platform::Button>().interactable(false);  // authored locked
            auto& item = tile.AddComponent<DailyRewardItem>();
            item.amount = 10 * (i + 1);
            item.background = Ref<platform::Image>(&image);
            GameObject& title = engine.CreateGameObject("Title", &tile.transform());
            title.AddComponent<platform::RectTransform>();
            item.title = Ref<platform::Text>(&title.AddComponent<platform::Text>());
            GameObject& lock = engine.CreateGameObject("Lock", &tile.transform());
            item.lockHolder = Ref<GameObject>(&lock);
            GameObject& claimed = engine.CreateGameObject("Claimed", &tile.transform());
            claimed.SetActive(false);
            item.claimedHolder = Ref<GameObject>(&claimed);
            // The vector is captured as a shared pointer, not through s, because s is a local that
            // is returned by value. Days are recorded from 1, so the tile at index 0 records 1.
            item.onClaimed.AddListener([granted = s.granted, day = i + 1] { granted->push_back(day); });
            s.tiles.push_back(&item);
        }
        auto& calendar = root.AddComponent<DailyRewardSystem>();
        calendar.today = Ref<platform::Sprite>(today);
        for (DailyRewardItem* t : s.tiles) calendar.rewards.push_back(Ref<DailyRewardItem>(t));
        calendar.onRewardAvailable.AddListener([available = s.available] { ++*available; });
        s.calendar = &calendar;
        root.SetActive(true);
        return s;
    }

    // Closes the screen: the calendar is disabled (which saves) and destroyed.
    void Close(platform::Engine& engine) {
        // A second Close does nothing. The pointers are dropped below because they refer to
        // destroyed objects.
        if (!root) return;
        engine.DestroyImmediate(*root);
        root = nullptr;
        calendar = nullptr;
        tiles.clear();
    }

    // There is no range check: i must be at least 0 and below the count given to Open.
    DailyRewardItem& tile(int i) const { return *tiles[static_cast<std::size_t>(i)]; }
    std::string Title(int i) const { return tile(i).title->text(); }
    bool TitleShown(int i) const { return tile(i).title->gameObject().activeSelf(); }
    bool Locked(int i) const { return tile(i).lockHolder->activeSelf(); }
    bool ClaimedShown(int i) const { return tile(i).claimedHolder->activeSelf(); }
    bool Interactable(int i) const { return tile(i).button()->interactable(); }
    // The index of every claimable tile.
    std::vector<int> Claimable() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i]->isClaimable && !tiles[i]->hasClaimed) out.push_back(static_cast<int>(i));
        return out;
    }
};

}  // namespace dailyrewardtest
