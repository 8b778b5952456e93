/*
 * Builds ad requests from the stored "GDPR" value; a missing key reads as 0 and so gives an
 * ordinary request.
 */
#include "VelmorAds/AdRequestFactory.h"

#include "platform/prefs/PlayerPrefs.h"

namespace VelmorAds {

bool IsNonPersonalisedRequested() {
    return platform::PlayerPrefs::GetInt(kGdprKey, 0) == 1;
}

platform::ads::AdRequest BuildAdRequest() {
    platform::ads::AdRequest::Builder builder;
    if (IsNonPersonalisedRequested()) builder.AddExtra("npa", "1");
    return builder.Build();
}

}  // namespace VelmorAds
