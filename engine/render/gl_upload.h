#pragma once
// Buffer uploads that never make the game's thread wait for the GL driver.

#include <cstddef>

#include "engine/render/gl.h"

namespace zorvik {

// Replaces the storage of the buffer bound to `target` with `bytes` of `data`.
//
// A driver that runs GL on a thread of its own queues small calls, but a big upload makes the
// game's thread wait for it and then run whatever it had queued itself (on a software renderer,
// the whole 3D frame, shader compiles included): so the bytes go in pieces it queues, into
// storage made without data.
void SendBufferData(GLenum target, const void* data, std::size_t bytes, GLenum usage);
// Replaces `bytes` of the bound buffer's storage from `offset` on, in the same pieces.
void SendBufferSubData(GLenum target, std::size_t offset, const void* data, std::size_t bytes);

}  // namespace zorvik
