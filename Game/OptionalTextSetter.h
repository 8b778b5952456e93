#pragma once
// OptionalTextSetter: a TextSetter link with an on/off switch (level and selection screens).
#include "Game/Optional.h"
#include "Game/UI/TextSetter.h"

namespace Game {

class OptionalTextSetter : public Optional<platform::Ref<UI::TextSetter>> {
public:
    using Optional::Optional;
};

}  // namespace Game
