#pragma once
// Hands web pages to the desktop's opener program (xdg-open) without waiting for it, and finds out
// afterwards whether it failed: xdg-open exits with an error when no browser can be found, while a
// browser it starts may keep it running for as long as the page stays open. So a page counts as
// opened once its opener has exited cleanly or is still running after `patience` seconds.

#include <string>
#include <vector>

namespace zorvik {

class UrlOpener {
public:
    explicit UrlOpener(std::string program = "xdg-open", double patience = 10.0);
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // False when the opener cannot be started at all (not installed).
    bool Open(const std::string& url);
    // The pages whose opener has failed since the last call, each reported once.
    std::vector<std::string> TakeFailures();
    // Openers not yet known to have succeeded or failed.
    int PendingCount() const { return int(_pending.size()); }

private:
    struct Pending {
        int pid = 0;
        std::string url;
        double started = 0;
    };

    std::string _program;
    double _patience;
    std::vector<Pending> _pending;
    // Openers past their patience (a browser in the foreground): reaped when they end.
    std::vector<int> _lingering;
};

}  // namespace zorvik
