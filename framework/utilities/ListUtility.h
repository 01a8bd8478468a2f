#pragma once
// ListUtility: walks over indexable lists (anything with size() and operator[]: std::vector,
// std::array, std::deque, std::span) with an index and an optional range, picks a random element
// and shuffles in place.
//
// The bound of a walk is fixed when it starts and every element is read at its visit, so a
// callback may append to the list (the walk does not grow) but must not remove from it. The
// callback gets a copy of the element, so appending cannot pull it from under the callback; a
// visit past the end (the list shrank, or a range reaches beyond it) is a programming error and
// throws engine::ArgumentOutOfRangeException.
//
// Iteration spread over time: one element per step with a pause between elements, on a sequence of
// the tweening library (scaled time, the library's default settings). The elements are read while
// the walk is built, so later changes to the list do not reach the callbacks; a started walk runs
// to its end. With no interval and no delay every element is visited in the sequence's first
// update. `iterationCallback` takes the element, or the element and its index.

#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/tween/Sequence.h"
#include "engine/random/Random.h"

namespace KelvoGames {

class ListUtility {
public:
    template <class List>
    using Item = std::remove_cvref_t<decltype(std::declval<List&>()[0])>;
    template <class List>
    using ItemCallback = std::function<void(const Item<List>&)>;
    template <class List>
    using IndexedCallback = std::function<void(const Item<List>&, int)>;
    using IndexComparer = std::function<bool(int)>;

    template <class List>
    static void Iterate(List& list, std::type_identity_t<ItemCallback<List>> callback) {
        Iterate(list, DropIndex<List>(callback));
    }
    template <class List>
    static void Iterate(List& list, std::type_identity_t<IndexedCallback<List>> callback) {
        Iterate(list, 0, Count(list), std::move(callback));
    }
    // Indices startIndex, startIndex + 1, ... while index < startIndex + count.
    template <class List>
    static void Iterate(List& list, int startIndex, int count,
                        std::type_identity_t<IndexedCallback<List>> callback) {
        const int end = startIndex + count;
        IterateBase(list, startIndex, count, 1, callback, [end](int index) { return index < end; });
    }

    template <class List>
    static void IterateBack(List& list, std::type_identity_t<ItemCallback<List>> callback) {
        IterateBack(list, DropIndex<List>(callback));
    }
    template <class List>
    static void IterateBack(List& list, std::type_identity_t<IndexedCallback<List>> callback) {
        const int count = Count(list);
        IterateBack(list, count - 1, count, std::move(callback));
    }
    // Indices startIndex, startIndex - 1, ... while index >= startIndex - count + 1.
    template <class List>
    static void IterateBack(List& list, int startIndex, int count,
                            std::type_identity_t<IndexedCallback<List>> callback) {
        const int last = startIndex - count + 1;
        IterateBase(list, startIndex, count, -1, callback, [last](int index) { return index >= last; });
    }

    // The loop under all six walks: from startIndex in steps of `step` while comparer(index)
    // holds. An empty list is not walked; a missing callback is skipped (the element is still read).
    template <class List>
    static void IterateBase(List& list, int startIndex, int count, int step,
                            const std::type_identity_t<IndexedCallback<List>>& callback,
                            const IndexComparer& comparer) {
        if (Count(list) == 0 || count <= 0) return;
        for (int index = startIndex; comparer(index); index += step) {
            const Item<List> item = At(list, index);
            if (callback) callback(item, index);
        }
    }

    // An element drawn uniformly with the engine's global generator. The list must not be empty.
    template <class List>
    static Item<List> GetRandomValue(const List& list) {
        const int count = Count(list);
        if (count == 0)
            throw engine::ArgumentOutOfRangeException("LIST: GetRandomValue needs a list that is not empty");
        return list[static_cast<size_t>(engine::Random::Range(0, count))];
    }

    // Fisher-Yates from the end, drawing from RandomNumberGenerator() only.
    template <class List>
    static void Shuffle(List& list) {
        engine::Xorshift128& random = RandomNumberGenerator();
        int n = Count(list);
        while (n > 1) {
            const int k = random.NextInt(n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    // The generator of Shuffle, seeded from the clock on first use; the global one is left alone.
    static engine::Xorshift128& RandomNumberGenerator();

    // Indices 0 .. count - 1.
    template <class List, class Callback>
    static void IterateWithInterval(const List& list, float interval, Callback iterationCallback,
                                    std::function<void()> completeCallBack = {}, float delay = 0) {
        IterateWithIntervalBase(list, interval, std::move(iterationCallback), std::move(completeCallBack), delay, false);
    }

    // Indices count - 1 .. 0.
    template <class List, class Callback>
    static void IterateWithIntervalBack(const List& list, float interval, Callback iterationCallback,
                                        std::function<void()> completeCallBack = {}, float delay = 0) {
        IterateWithIntervalBase(list, interval, std::move(iterationCallback), std::move(completeCallBack), delay, true);
    }

private:
    template <class List, class Callback>
    static void IterateWithIntervalBase(const List& list, float interval, Callback iterationCallback,
                                        std::function<void()> completeCallBack, float delay, bool backwards) {
        using Item = std::decay_t<decltype(list[0])>;
        constexpr bool withIndex = std::is_invocable_v<Callback&, const Item&, int>;
        static_assert(withIndex || std::is_invocable_v<Callback&, const Item&>,
                      "the iteration callback takes (item) or (item, index)");
        // One callback shared by every step.
        auto callback = std::make_shared<Callback>(std::move(iterationCallback));
        engine::Sequence sequence = engine::Tween::Sequence();
        if (delay > 0) sequence.AppendInterval(delay);
        const int count = static_cast<int>(list.size());
        for (int step = 0; step < count; ++step) {
            const int index = backwards ? count - 1 - step : step;
            sequence.AppendCallback([callback, item = Item(list[static_cast<size_t>(index)]), index] {
                // A missing callback is skipped, as in the immediate iteration.
                if constexpr (std::is_constructible_v<bool, Callback&>)
                    if (!*callback) return;
                if constexpr (withIndex)
                    (*callback)(item, index);
                else
                    (*callback)(item);
            });
            if (interval > 0 && step < count - 1) sequence.AppendInterval(interval);
        }
        if (completeCallBack) sequence.OnComplete(std::move(completeCallBack));
    }

    template <class List>
    static int Count(const List& list) {
        return static_cast<int>(std::size(list));
    }
    template <class List>
    static const auto& At(const List& list, int index) {
        if (index < 0 || index >= Count(list))
            throw engine::ArgumentOutOfRangeException("LIST: index " + std::to_string(index) +
                                                      " is outside a list of " + std::to_string(Count(list)) +
                                                      " elements");
        return list[static_cast<size_t>(index)];
    }
    // For a walk that is over before `callback` goes: holding it by reference keeps the wrapper
    // within std::function's own room, so a walk allocates nothing.
    template <class List>
    static IndexedCallback<List> DropIndex(const ItemCallback<List>& callback) {
        if (!callback) return nullptr;
        return [&callback](const Item<List>& item, int) { callback(item); };
    }
};

}  // namespace KelvoGames
