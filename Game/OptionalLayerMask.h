#pragma once
// OptionalLayerMask: a layer mask with an on/off switch (used for layer filters). The class is
// declared with the other optional values in Game/Optional.h; include this header to name only it.
#include "Game/Optional.h"
