#pragma once
// The preference store module: PrefsStore (instances), PlayerPrefs (the static facade) and the path rules.
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsPath.h"
#include "platform/prefs/PrefsStore.h"
