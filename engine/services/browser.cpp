/*
 * Screens an address before the platform opens it: OpenUrl hands on only what IsWebAddress
 * accepts, and TakeFailedUrls collects from the platform the pages that failed later.
 */
#include "engine/services/browser.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace zorvik {

bool Browser::IsWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const bool clean = std::none_of(
        url.begin(), url.end(), [](unsigned char c) { return std::iscntrl(c) || std::isspace(c); });
    const std::size_t host = url.find("://") + 3;
    return scheme && clean && url.size() > host;
}

bool Browser::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("browser: refused to open \"", url, "\": not an http or https address");
        return false;
    }
    return Platform::Current().OpenUrl(url);
}

std::vector<std::string> Browser::TakeFailedUrls() {
    return Platform::Current().TakeFailedUrls();
}

}  // namespace zorvik
