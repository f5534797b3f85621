#pragma once
// Whether this program's own code is built with AddressSanitizer (scripts/sanitize). It then
// runs several times slower than in the program that ships, while the system calls and the Qt
// libraries it may be set against do not, and its address space is the sanitizer's to lay out.
#if defined(__SANITIZE_ADDRESS__)
#define TORQUIN_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORQUIN_ADDRESS_SANITIZED 1
#endif
#endif

namespace testsupport {

#ifdef TORQUIN_ADDRESS_SANITIZED
inline constexpr bool kAddressSanitized = true;
#else
inline constexpr bool kAddressSanitized = false;
#endif

} // namespace testsupport
