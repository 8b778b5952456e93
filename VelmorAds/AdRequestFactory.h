#pragma once
// The request every ad object loads with: non-personalised ("npa" = "1") when the stored "GDPR"
// value is 1, an ordinary request otherwise. Read at each request, so a change applies to the next load.
#include "platform/ads/AdRequest.h"

namespace VelmorAds {

inline constexpr const char* kGdprKey = "GDPR";
inline constexpr const char* kRemoveAdsKey = "RemoveAds";

bool IsNonPersonalisedRequested();
platform::ads::AdRequest BuildAdRequest();

}  // namespace VelmorAds
