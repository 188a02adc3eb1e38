/*
 * Bridges C++ to the page's Module.zorvikStorage object through inline JavaScript; both calls cope
 * with that object being absent.
 */
#include "engine/platform/web/web_storage.h"

#include <emscripten.h>

namespace zorvik {

std::string WebStorage::Problem() {
    char text[512] = {};
    EM_ASM(
        {
            var storage = Module.zorvikStorage;
            var problem = storage ? storage.problem : "the saves' folder was never mounted";
            stringToUTF8(problem || "", $0, $1);
        },
        text, int(sizeof text));
    // stringToUTF8 writes at most 512 bytes, terminator included, so a longer reason arrives cut
    // short.
    return text;
}

void WebStorage::SaveIfChanged() {
    EM_ASM({
        if (Module.zorvikStorage) Module.zorvikStorage.saveIfChanged();
    });
}

}  // namespace zorvik
