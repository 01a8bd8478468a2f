#include "engine/tween/TweenStorage.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine::tween_detail {
namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargestRecycled = 1024;
// Blocks of a size come from the heap at least this many, and this many bytes, at a time: the
// tweens of one moment (a strike, a level's end) find the ones after the first ready, instead of
// each making its own.
constexpr std::size_t kBlocksPerRefill = 16;
constexpr std::size_t kBytesPerRefill = 4096;

// A free block holds the link to the next free block of its size.
struct FreeBlockLink {
    FreeBlockLink* next;
};

std::array<FreeBlockLink*, kLargestRecycled / kGranule>& FreeLists() {
    static std::array<FreeBlockLink*, kLargestRecycled / kGranule> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule - 1; }

// A new run of blocks of class `c`: the first for the caller, the others onto the free list.
void* Refill(std::size_t c) {
    const std::size_t size = (c + 1) * kGranule;
    const std::size_t count = std::max(kBlocksPerRefill, kBytesPerRefill / size);
    auto* blocks = static_cast<unsigned char*>(::operator new(size * count));
    FreeBlockLink*& head = FreeLists()[c];
    for (std::size_t i = count - 1; i > 0; --i) head = ::new (blocks + i * size) FreeBlockLink{head};
    return blocks;
}
}  // namespace

void* AllocateBlock(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestRecycled) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    FreeBlockLink*& head = FreeLists()[c];
    if (FreeBlockLink* block = head) {
        head = block->next;
        return block;
    }
    return Refill(c);
}

void PrepareBlocks(std::size_t largest) {
    for (std::size_t c = 0; c <= ClassOf(std::min(largest, kLargestRecycled)); ++c)
        if (!FreeLists()[c]) FreeBlock(Refill(c), (c + 1) * kGranule);
}

void FreeBlock(void* block, std::size_t bytes) {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargestRecycled) {
        ::operator delete(block);
        return;
    }
    FreeBlockLink*& head = FreeLists()[ClassOf(bytes)];
    head = ::new (block) FreeBlockLink{head};
}

}  // namespace engine::tween_detail
