/*
 * Answers a request to show a rewarded advertisement with a warning in the log.
 */
#include "engine/ads/NoAds.h"

#include "engine/core/Log.h"

namespace eng {

void NoAds::ShowRewarded() { Log::Warning("Advertising is off (--ads none): there is no advertisement to show."); }

}  // namespace eng
