#pragma once
// WindowConfig: the columns of the pinned-objects window.

#include <string>
#include <vector>

#include "framework/pooling/WindowColumnConfig.h"

namespace KelvoGames::PinObjects {

class WindowConfig {
public:
    std::vector<WindowColumnConfig> _columnConfig;

    // At least 1, so the window always shows a column.
    int GetColumnCount() const;
    bool HasIndex(int index) const;
    // Null for an index outside the list.
    const WindowColumnConfig* GetColumnConfigByIndex(int index) const;
    // The column's name, or "Column " and index + 1 when the index is invalid or the name empty.
    std::string GetColumnNameByIndex(int columnIndex) const;
    // -1 when no column has that id.
    int GetColumnIndexById(int columnId) const;
    // An id without a column gives "Column 0".
    std::string GetColumnNameById(int columnId) const;
    const WindowColumnConfig* WindowColumnConfigByHashCode(int hashCode) const;
    // True when all ids and all names are distinct.
    bool ValidateIds() const;

    static std::string DefaultName(int columnIndex) { return "Column " + std::to_string(columnIndex + 1); }
};

}  // namespace KelvoGames::PinObjects
