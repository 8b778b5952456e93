#pragma once
// IgnoreAutoButtonSFX: a marker; a button on the same scene object gets no click sound from the
// AutoButtonSFXMapper. Only the button's own scene object counts, not its parents.
#include "platform/core/Behaviour.h"

namespace Game::Audio {

class IgnoreAutoButtonSFX : public platform::Behaviour {};

}  // namespace Game::Audio
