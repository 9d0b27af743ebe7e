/*
 * Answers whether a level is in the satisfaction list, and supplies that list's defaults.
 */
#include "services/RateUsData.h"

#include <algorithm>

namespace HyperCasual::RateUs {

bool RateUsData::IsSatisfactionPoint(int level) const {
    return std::find(satisfactionLevels.begin(), satisfactionLevels.end(), level) != satisfactionLevels.end();
}

// First means first in the list, not lowest; an empty list gives false.
bool RateUsData::IsFirstStasifactionPoint(int level) const {
    return !satisfactionLevels.empty() && satisfactionLevels.front() == level;
}

std::vector<int> RateUsData::DefaultLevels() {
    std::vector<int> levels;
    for (int level = 5; level <= 100; level += 5)
        levels.push_back(level);
    return levels;
}

}  // namespace HyperCasual::RateUs
