#pragma once
// Opens web pages (the privacy policy) in the system browser. Only http and https addresses are
// handed on: an address of any other kind could start a program or open a local file.

#include <string>
#include <vector>

namespace zorvik {

class Browser {
public:
    // False when the address was refused or the platform could not open it.
    static bool OpenUrl(const std::string& url);
    // Pages that OpenUrl handed on but the browser has since failed to open, each reported once.
    static std::vector<std::string> TakeFailedUrls();
    static bool IsWebAddress(const std::string& url);
};

}  // namespace zorvik
