/*
 * Settles which tier to draw with from the user's request and the driver's name, and maps tier
 * words to and from values.
 */
#include "platform/render/render_tier.hpp"

#include <algorithm>
#include <cctype>

bool RenderTiers::IsSoftwareRenderer(const std::string& glRenderer) {
  std::string lower = glRenderer;
  // The unsigned char parameter matters: tolower is undefined for negative values, which a signed
  // char could give.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Matched as lower-case substrings, so new entries must be lower case; "Mesa llvmpipe" matches.
  for (const char* name : {"llvmpipe", "softpipe", "software"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

RenderTier RenderTiers::Choose(RenderTierRequest request, const std::string& glRenderer) {
  switch (request) {
    case RenderTierRequest::Full: return RenderTier::Full;
    case RenderTierRequest::Cheap: return RenderTier::Cheap;
    case RenderTierRequest::Auto: break;
  }
  // Only Auto gets here; an unrecognised driver gets the full tier.
  return IsSoftwareRenderer(glRenderer) ? RenderTier::Cheap : RenderTier::Full;
}

// Matching is exact, so "Full" fails, and a failure leaves out unchanged.
bool RenderTiers::Parse(const std::string& text, RenderTierRequest& out) {
  if (text == "auto") out = RenderTierRequest::Auto;
  else if (text == "full") out = RenderTierRequest::Full;
  else if (text == "cheap") out = RenderTierRequest::Cheap;
  else return false;
  return true;
}

const char* RenderTiers::Name(RenderTier tier) { return tier == RenderTier::Cheap ? "cheap" : "full"; }
