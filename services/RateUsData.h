#pragma once

#include <vector>

namespace HyperCasual::RateUs {

// The player levels at which satisfaction may be asked.
struct RateUsData {
    std::vector<int> satisfactionLevels = DefaultLevels();

    bool IsSatisfactionPoint(int level) const;
    bool IsFirstStasifactionPoint(int level) const;
    // 5, 10, ... 100.
    static std::vector<int> DefaultLevels();
};

}  // namespace HyperCasual::RateUs
