/*
 * Answers reachability from one process-wide pinned value when it is set, and asks the platform
 * otherwise.
 */
#include "engine/services/network.h"

#include "engine/platform/platform.h"

namespace zorvik {

namespace {
std::optional<bool> g_override;
}  // namespace

bool Network::IsReachable() {
    return g_override ? *g_override : Platform::Current().IsNetworkReachable();
}

void Network::SetOverride(std::optional<bool> reachable) {
    g_override = reachable;
}

}  // namespace zorvik
