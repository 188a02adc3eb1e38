/*
 * Checks that the browser opens only web addresses and that the network state comes from the
 * current platform unless an override is set. Both tests install a local platform and set the
 * current one back to null before it goes out of scope.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/services/browser.h"
#include "engine/services/network.h"

namespace zorvik {
namespace {

// Answers the opposite of the headless default, so a test can tell whether this platform was
// asked.
class OfflinePlatform : public HeadlessPlatform {
public:
    bool IsNetworkReachable() const override { return false; }
};

TEST(BrowserTest, OnlyWebAddressesReachThePlatform) {
    OfflinePlatform platform;
    Platform::SetCurrent(&platform);
    LogCapture log;
    const std::pair<const char*, bool> cases[] = {
        {"https://zorvik.example/privacy", true},
        {"HTTP://zorvik.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://zorvik.example/a b", false},
        {"https://zorvik.example/\n--flag", false},
        {"--new-window https://x", false},
        {"", false},
    };
    std::vector<std::string> opened;
    for (const auto& [url, allowed] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(Browser::IsWebAddress(url), allowed);
        Browser::OpenUrl(url);
        if (allowed) opened.push_back(url);
    }
    EXPECT_EQ(platform.OpenedUrls(), opened);
    // Nine addresses less the two allowed: seven refusals, seven warnings.
    EXPECT_EQ(log.Count(LogLevel::Warning), 7);
    Platform::SetCurrent(nullptr);
}

TEST(NetworkTest, ThePlatformAnswersUnlessPinned) {
    OfflinePlatform platform;
    Platform::SetCurrent(&platform);
    EXPECT_FALSE(Network::IsReachable());
    Network::SetOverride(true);
    EXPECT_TRUE(Network::IsReachable());
    // An empty optional ends the pin, so the offline platform answers again.
    Network::SetOverride(std::nullopt);
    EXPECT_FALSE(Network::IsReachable());
    Platform::SetCurrent(nullptr);
    EXPECT_TRUE(Network::IsReachable());  // the headless default
}

}  // namespace
}  // namespace zorvik
