#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "logic/board/Tile.h"

namespace MatchCore {

// Keeps the memory of freed objects of one size for the next allocation: the board makes and drops
// thousands of tiles a level (the first board alone resolves up to fifty boards' worth). Main thread
// only, like all board logic.
template <typename T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() = default;
    template <typename U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count == 1 && !FreeList().empty()) {
            void* block = FreeList().back();
            FreeList().pop_back();
            return static_cast<T*>(block);
        }
        return static_cast<T*>(::operator new(count * sizeof(T)));
    }

    void deallocate(T* block, std::size_t count) noexcept {
        if (count == 1 && FreeList().size() < MaxKept) {
            try {
                FreeList().push_back(block);
                return;
            } catch (...) {
            }
        }
        ::operator delete(block);
    }

    template <typename U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }

private:
    static constexpr std::size_t MaxKept = 4096;

    // Never destroyed: tiles held by static state (the tutorial gate) are freed after every static
    // destructor has run, and must still find the list. Its blocks stay reachable, so nothing leaks.
    static std::vector<void*>& FreeList() {
        static auto* list = new std::vector<void*>();
        return *list;
    }
};

// A new tile, in recycled memory.
inline TilePtr NewTile(int id, int row, int column) {
    return std::allocate_shared<Tile>(RecyclingAllocator<Tile>(), id, row, column);
}

}  // namespace MatchCore
