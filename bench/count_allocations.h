#pragma once
// Counts every heap allocation of the program that includes it (in one
// source file): the C library's malloc, calloc, realloc and aligned
// allocations are replaced by counting ones that hand on to the C library's
// own, so C++ `new` (which calls malloc) and the shared libraries' calls
// (SQLite's, SDL's) are all counted, once each. A steady frame can then
// report how many it makes.
//
// glibc only; under AddressSanitizer, which owns malloc, nothing is replaced
// and kCountsAllocations is false.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

inline std::atomic<uint64_t> gAllocations{0};

#if defined(__SANITIZE_ADDRESS__)
#define TAPSMITH_ALLOCATIONS_UNCOUNTED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAPSMITH_ALLOCATIONS_UNCOUNTED 1
#endif
#endif

#ifdef TAPSMITH_ALLOCATIONS_UNCOUNTED
inline constexpr bool kCountsAllocations = false;
#else
inline constexpr bool kCountsAllocations = true;

namespace count_allocations_detail {
inline void Count() { gAllocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace count_allocations_detail

// The C library's own allocator (declared as the C library declares its
// functions: they throw nothing).
extern "C" {
void* __libc_malloc(size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_realloc(void* p, size_t size) noexcept;
void* __libc_memalign(size_t alignment, size_t size) noexcept;
void __libc_free(void* p) noexcept;

void* malloc(size_t size) noexcept {
  count_allocations_detail::Count();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept {
  count_allocations_detail::Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) noexcept {
  // A realloc that grows or moves a block is an allocation; freeing through
  // realloc(p, 0) is not.
  if (size != 0 || !p) count_allocations_detail::Count();
  return __libc_realloc(p, size);
}
void free(void* p) noexcept { __libc_free(p); }
void* memalign(size_t alignment, size_t size) noexcept {
  count_allocations_detail::Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) noexcept {
  count_allocations_detail::Count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  count_allocations_detail::Count();
  void* p = __libc_memalign(alignment, size);
  if (!p && size) return ENOMEM;
  *out = p;
  return 0;
}
}  // extern "C"
#endif
