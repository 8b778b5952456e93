#pragma once
// SceneID: names a scene by its build index (its position in content/build.json). One asset per
// scene, shared by reference.
#include "Game/IDSO.h"

namespace Game::SceneManagement {

class SceneID : public IDSO {
public:
    std::int32_t buildIndex() const { return id(); }
    // Code and tests name a scene without an asset file.
    void buildIndex(std::int32_t index) { _id = index; }
};

}  // namespace Game::SceneManagement
