#include "engine/render/gl_upload.h"

#include <algorithm>
#include <cstdint>

namespace zorvik {

void SendBufferData(GLenum target, const void* data, std::size_t bytes, GLenum usage) {
    glBufferData(target, GLsizeiptr(bytes), nullptr, usage);
    SendBufferSubData(target, 0, data, bytes);
}

void SendBufferSubData(GLenum target, std::size_t offset, const void* data, std::size_t bytes) {
    // Below the size of a call that the driver's queue copies whole.
    constexpr std::size_t kPiece = 4000;
    const auto* at = static_cast<const std::uint8_t*>(data);
    for (std::size_t sent = 0; sent < bytes; sent += kPiece)
        glBufferSubData(target, GLintptr(offset + sent), GLsizeiptr(std::min(kPiece, bytes - sent)),
                        at + sent);
}

}  // namespace zorvik
