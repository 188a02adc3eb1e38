#include "engine/render/ui_texture.h"

namespace zorvik {

namespace {
// Beyond this many small changes since the last whole upload, one whole upload is cheaper.
constexpr std::size_t kMostRegions = 256;
}  // namespace

void UiTexture::MarkChanged(int x, int y, int w, int h) {
    ++version;
    if (changes.size() >= kMostRegions) {
        MarkAllChanged();
        return;
    }
    changes.push_back({version, x, y, w, h});
}

void UiTexture::MarkAllChanged() {
    ++version;
    wholeVersion = version;
    changes.clear();
}

}  // namespace zorvik
