#pragma once
// C++20 coroutines from <coroutine> where the compiler and library provide them, else from the
// Coroutines TS header (the WebAssembly toolchain's clang 14 with its libc++).

#if __has_include(<coroutine>) && defined(__cpp_impl_coroutine)
#include <coroutine>
namespace zorvik::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace zorvik::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace zorvik::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace zorvik::coro
#else
#error "this compiler offers no coroutines"
#endif
