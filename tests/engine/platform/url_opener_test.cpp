// The desktop's page opener: started without waiting, and its failure found out afterwards.

#include "engine/platform/sdl/url_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"

namespace zorvik {
namespace {

// Polls until the opener is settled or two seconds have passed.
std::vector<std::string> Settle(UrlOpener& opener) {
    std::vector<std::string> failed;
    for (int i = 0; i < 200 && opener.PendingCount() > 0; ++i) {
        for (std::string& url : opener.TakeFailures()) failed.push_back(std::move(url));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return failed;
}

TEST(UrlOpenerTest, AnOpenerThatFailsIsReportedOnceAndOneThatSucceedsIsNot) {
    LogCapture quiet;
    struct Case {
        const char* program;
        bool started;
        std::vector<std::string> failed;
    };
    const std::string page = "https://example.org/privacy";
    for (const Case& c : {Case{"false", true, {page}}, Case{"true", true, {}},
                          Case{"zorvik-no-such-opener", false, {}}}) {
        SCOPED_TRACE(c.program);
        UrlOpener opener(c.program);
        EXPECT_EQ(opener.Open(page), c.started);
        EXPECT_EQ(Settle(opener), c.failed);
        EXPECT_TRUE(opener.TakeFailures().empty()) << "each failure is told once";
    }
}

TEST(UrlOpenerTest, AnOpenerStillRunningAfterItsPatienceCountsAsOpened) {
    // `sleep` stands for a browser that keeps its opener waiting while the page is open.
    UrlOpener opener("sleep", 0.05);
    ASSERT_TRUE(opener.Open("1"));
    EXPECT_TRUE(Settle(opener).empty());
    EXPECT_EQ(opener.PendingCount(), 0);
}

}  // namespace
}  // namespace zorvik
