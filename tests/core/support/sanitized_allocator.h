#pragma once
// RASTREL_SANITIZED_ALLOCATOR is 1 in a build with AddressSanitizer, whose allocator reserves
// terabytes of address space up front and aborts where the system's would refuse: such a
// program cannot start under an address-space limit, nor be made to throw std::bad_alloc by one.
#if defined(__SANITIZE_ADDRESS__)
#define RASTREL_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RASTREL_SANITIZED_ALLOCATOR 1
#endif
#endif
