/*
 * Counts and traces each request, then refuses it without ever calling the callback.
 */
#include "platform/services/simulated_rewarded_ads.hpp"

#include "platform/app/trace.hpp"

bool SimulatedRewardedAds::ShowRewardedVideo(const std::string& placement, Done) {
  ++requests;
  Trace::Event("ad", {{"kind", "rewarded"}, {"placement", placement}, {"result", "no video"}});
  return false;
}
