#pragma once
// OptionalString: a text with an on/off switch (used for tag filters and text prefixes). The class is
// declared with the other optional values in Game/Optional.h; include this header to name only it.
#include "Game/Optional.h"
