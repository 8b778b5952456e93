#pragma once
// Home for helpers shared by the AI components; it has none yet.
namespace Game {

class AIUtility {
public:
    AIUtility() = delete;
};

}  // namespace Game
