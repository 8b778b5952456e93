#pragma once
// Evader: marks a unit that evades; it has no fields and no behaviour of its own (the evasion is wired
// in the scene through an EvaderDetector's event).
#include "platform/core/Behaviour.h"

class Evader : public platform::Behaviour {};
