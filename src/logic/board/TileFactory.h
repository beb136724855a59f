#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "logic/tiles/Tile.h"

namespace MatchCore {

// Keeps the memory of freed objects of one size for the next allocation: the board makes and drops
// thousands of tiles a level (the first board alone resolves up to fifty boards' worth). Each thread
// keeps a list of its own, so level runs on several threads never share one.
template <typename T>
class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator() = default;
    template <typename U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (std::vector<void*>* kept = FreeList(); count == 1 && kept && !kept->empty()) {
            void* block = kept->back();
            kept->pop_back();
            return static_cast<T*>(block);
        }
        return static_cast<T*>(::operator new(count * sizeof(T)));
    }

    void deallocate(T* block, std::size_t count) noexcept {
        if (std::vector<void*>* kept = FreeList(); count == 1 && kept && kept->size() < MaxKept) {
            try {
                kept->push_back(block);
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

    // The thread's list frees its blocks when the thread ends; a tile freed after that (one held by
    // an object that outlives the thread's locals) goes straight back to the system.
    struct Kept {
        std::vector<void*> blocks;
        ~Kept() {
            for (void* block : blocks) {
                ::operator delete(block);
            }
            blocks.clear();
            gone = true;
        }
    };
    static inline thread_local bool gone = false;

    static std::vector<void*>* FreeList() {
        if (gone) {
            return nullptr;
        }
        thread_local Kept kept;
        return &kept.blocks;
    }
};

// A new tile, in recycled memory.
inline TilePtr NewTile(int id, int row, int column) {
    return std::allocate_shared<Tile>(RecyclingAllocator<Tile>(), id, row, column);
}

}  // namespace MatchCore
