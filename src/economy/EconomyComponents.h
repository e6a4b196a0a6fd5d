#pragma once
// The economy's component classes for scene files (the rewarded-ad component registers
// on its own, with its ad service: economy/ads/Ca_AdsHelp.h).
namespace lollan {

class ComponentRegistry;

// For now only stand-ins of the panels still to come: Ca_Store, Ca_VIP, Ca_Cash.
void registerEconomyComponents(ComponentRegistry& registry);

}  // namespace lollan
