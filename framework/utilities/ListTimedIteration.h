#pragma once
// Iteration spread over time: one element per step with a pause between elements, on a sequence of
// the tweening library (scaled time, the library's default settings). The elements are read while
// the walk is built, so later changes to the list do not reach the callbacks; a started walk runs
// to its end. With no interval and no delay every element is visited in the sequence's first
// update. `iterationCallback` takes the element, or the element and its index.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/tween/Sequence.h"

namespace KelvoGames {

struct ListTimedIteration {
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
};

}  // namespace KelvoGames
