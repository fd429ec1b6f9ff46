// A std::vector whose storage comes from calloc and whose value-initialised
// elements are left as calloc gave them: all bits zero, which for floats and
// integers is 0. A large block comes straight from the system as fresh pages
// that are zero already, so `resize(n)` on an empty vector writes nothing and
// a page is only touched when something is written into it.
//
// Only storage fresh from calloc is zero: elements added again after a
// shrink (resize, pop_back, clear) within the capacity keep their old values.
// Size such a vector once.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T> class ZeroPageAllocator {
public:
    // All-zero bits must be the value a value-initialised T would have.
    static_assert(std::is_arithmetic_v<T>);

    using value_type = T;

    ZeroPageAllocator() = default;
    template <typename U> ZeroPageAllocator(const ZeroPageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        void* memory = std::calloc(n, sizeof(T));
        if (!memory)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }

    // Value-initialisation: the memory already holds zero.
    template <typename U> void construct(U*) noexcept {}
    template <typename U, typename... Args> void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }

    template <typename U> bool operator==(const ZeroPageAllocator<U>&) const noexcept {
        return true;
    }
};

template <typename T> using ZeroedVector = std::vector<T, ZeroPageAllocator<T>>;
