/*
 * Both helpers below add to one shared counter and then take memory from the C heap, and each
 * operator new goes through one of them. Since free releases blocks from malloc and aligned_alloc
 * alike, all the operator delete forms can end in the same call.
 */
#include "bench/AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough because only the total matters and no other data is published through
// it.
std::atomic<uint64_t> allocations{0};

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, which would look like a failure here, so one byte is
    // requested instead.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // Integer division rounds the size up: 100 bytes at alignment 64 become 163 / 64 * 64 = 128.
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

namespace kqbench {

uint64_t allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

} // namespace kqbench

// The replaceable global allocation functions; the nothrow and array forms of the library call these.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
