/*
 * Supplies the player profiles of a balance run, either from a fixed table by exact name or made
 * from a hold fraction.
 */
#include "app/balance/Profile.h"

#include <fmt/format.h>
#include <stdexcept>

namespace balance {

const std::vector<Profile>& StandardProfiles() {
    static const std::vector<Profile> profiles = {
        {"holder", 1.0f, Profile::Buying::EveryAffordable},
        {"tapper", 0.5f, Profile::Buying::EveryAffordable},
        {"idle", 0.0f, Profile::Buying::EveryAffordable},
        {"saver", 1.0f, Profile::Buying::AmountOnly},
    };
    return profiles;
}

Profile ProfileNamed(const std::string& name) {
    for (const Profile& p : StandardProfiles())
        if (p.name == name) return p;
    throw std::invalid_argument("unknown profile " + name +
                                " (known: holder, tapper, idle, saver; or --hold F)");
}

Profile HoldProfile(float hold) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(hold >= 0 && hold <= 1)) throw std::invalid_argument("--hold must lie in 0..1");
    // The name carries the fraction: 0.25 gives "hold-0.25".
    return {fmt::format("hold-{:g}", hold), hold, Profile::Buying::EveryAffordable};
}

} // namespace balance
