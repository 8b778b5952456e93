#pragma once
// A single-instance data asset with no members of its own.
#include "Game/SingletonSO.h"

namespace Game {

class Index : public SingletonSO<Index> {};

}  // namespace Game
