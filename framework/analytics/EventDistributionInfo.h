#pragma once
// EventDistributionInfo: a window of placement tags, oldest first, read from the newest end.
// Stored as {"_placements":["LvlSrt","LvlFl","Fs"]}.

#include <string>
#include <string_view>
#include <vector>

namespace KelvoGames::Analytics {

class EventDistributionInfo {
public:
    virtual ~EventDistributionInfo() = default;

    virtual int Count() const { return int(_placements.size()); }
    virtual void AddPlacement(const std::string& placement) { _placements.push_back(placement); }
    // Removes the first equal tag, if any.
    virtual void RemovePlacement(const std::string& placement);
    // Ignores an index outside the window.
    virtual void RemoveAt(int index);
    virtual void Clear() { _placements.clear(); }
    // Room for `count` tags: adding up to that many (of a string's inline length) allocates nothing.
    void Reserve(size_t count) { _placements.reserve(count); }
    // The tag at `index`, or "None" outside the window.
    virtual std::string GetPlacement(int index) const;
    // 0 is the newest tag, 1 the one before, ...
    virtual std::string GetByLastIndex(int lastIndex) const { return GetPlacement(Count() - 1 - lastIndex); }
    // The `count` newest positions, oldest first, joined with ","; "None" for positions before the
    // first tag; empty text for a count of 0 or less.
    virtual std::string ConcatLastPlacements(int count) const;

    const std::vector<std::string>& Placements() const { return _placements; }

    // Never throws: invalid UTF-8 in a tag is replaced.
    std::string ToJson() const;
    // On failure returns false, leaves `out` untouched and says in `error` what was wrong.
    static bool FromJson(std::string_view text, EventDistributionInfo& out, std::string& error);

private:
    std::vector<std::string> _placements;
};

}  // namespace KelvoGames::Analytics
