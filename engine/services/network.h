#pragma once
// Whether the device can reach the internet, as the platform reports it. Tests and the developer
// console can pin the answer.

#include <optional>

namespace zorvik {

class Network {
public:
    static bool IsReachable();
    // Overrides the platform's answer until cleared with std::nullopt.
    static void SetOverride(std::optional<bool> reachable);
};

}  // namespace zorvik
