/*
 * Looks up window columns by position, id or hash code with linear scans over one list, so the
 * first match wins when ids repeat. The name lookups build on the index lookups and fall back to a
 * default name instead of failing.
 */
#include "framework/pooling/WindowConfig.h"

#include <algorithm>
#include <set>

namespace KelvoGames::PinObjects {

int WindowConfig::GetColumnCount() const {
    // With an empty list this gives 1 although HasIndex(0) is false, so a loop up to this count
    // must expect a null config.
    return std::max(1, int(_columnConfig.size()));
}

bool WindowConfig::HasIndex(int index) const {
    return index >= 0 && index < int(_columnConfig.size());
}

const WindowColumnConfig* WindowConfig::GetColumnConfigByIndex(int index) const {
    // The pointer leads into the vector and dangles once the list reallocates.
    return HasIndex(index) ? &_columnConfig[size_t(index)] : nullptr;
}

std::string WindowConfig::GetColumnNameByIndex(int columnIndex) const {
    if (HasIndex(columnIndex) && !_columnConfig[size_t(columnIndex)].name.empty())
        return _columnConfig[size_t(columnIndex)].name;
    return DefaultName(columnIndex);
}

int WindowConfig::GetColumnIndexById(int columnId) const {
    for (size_t i = 0; i < _columnConfig.size(); ++i)
        if (_columnConfig[i].uniqueId == columnId) return int(i);
    return -1;
}

std::string WindowConfig::GetColumnNameById(int columnId) const {
    return GetColumnNameByIndex(GetColumnIndexById(columnId));
}

const WindowColumnConfig* WindowConfig::WindowColumnConfigByHashCode(int hashCode) const {
    for (const WindowColumnConfig& column : _columnConfig)
        if (column.GetHashCode() == hashCode) return &column;
    return nullptr;
}

bool WindowConfig::ValidateIds() const {
    std::set<int> ids;
    std::set<std::string> names;
    // Two columns with empty names count as duplicates too.
    for (const WindowColumnConfig& column : _columnConfig)
        if (!ids.insert(column.uniqueId).second || !names.insert(column.name).second) return false;
    return true;
}

}  // namespace KelvoGames::PinObjects
