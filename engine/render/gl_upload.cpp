#include "engine/render/gl_upload.h"

#include <algorithm>
#include <cstdint>

namespace zorvik {

void SendBufferData(GLenum target, const void* data, std::size_t bytes, GLenum usage) {
    // Below the size of a call that the driver's queue copies whole.
    constexpr std::size_t kPiece = 4000;
    glBufferData(target, GLsizeiptr(bytes), nullptr, usage);
    const auto* at = static_cast<const std::uint8_t*>(data);
    for (std::size_t sent = 0; sent < bytes; sent += kPiece)
        glBufferSubData(target, GLintptr(sent), GLsizeiptr(std::min(kPiece, bytes - sent)),
                        at + sent);
}

}  // namespace zorvik
