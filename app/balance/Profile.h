#pragma once
// The kinds of player a balance run plays: how long a finger rests on the
// counter in each second of paying, and which upgrades they buy between levels.
#include <string>
#include <vector>

namespace balance {

struct Profile {
    enum class Buying {
        EveryAffordable, // every upgrade the points pay for, cheapest first (autoplay's habit)
        AmountOnly,      // only the money-value upgrade, as often as it is affordable
    };

    std::string name;
    float hold = 1; // fraction of each second a finger is down, 0 to 1
    Buying buying = Buying::EveryAffordable;
};

// "holder", "tapper", "idle" and "saver", in that order.
const std::vector<Profile>& StandardProfiles();
// The standard profile of that name; throws std::invalid_argument naming the known ones.
Profile ProfileNamed(const std::string& name);
// A player holding for the fraction `hold` of each second, buying as autoplay does.
Profile HoldProfile(float hold);

} // namespace balance
