/*
 * Passes the game's news to the page by calling hooks on Module.zorvikPage; where the page has set
 * no such object, each call does nothing.
 */
#include "app/web/web_page.h"

#include <emscripten.h>

namespace zorvik::web_page {

void FirstFrameDrawn() {
    EM_ASM({
        if (Module.zorvikPage) Module.zorvikPage.firstFrame();
    });
}

void Failed(const std::string& reason) {
    // UTF8ToString copies the text into a JavaScript string within the call.
    EM_ASM(
        {
            if (Module.zorvikPage) Module.zorvikPage.failed(UTF8ToString($0));
        },
        reason.c_str());
}

void StorageRefused(const std::string& reason) {
    EM_ASM(
        {
            if (Module.zorvikPage) Module.zorvikPage.storageRefused(UTF8ToString($0));
        },
        reason.c_str());
}

void Finished() {
    EM_ASM({
        if (Module.zorvikPage) Module.zorvikPage.finished();
    });
}

}  // namespace zorvik::web_page
