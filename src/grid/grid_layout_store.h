// The column widths and the sort of a DataGrid, kept in a settings file
// beside the window placements. In `section`, the key of the grid's object
// name followed by "Widths" holds the widths the user gave the columns, in
// column order, as decimals joined by commas (-1: the grid's own; empty
// when the user sized none); the key followed by "Sort" the sorted column,
// a comma and "A" (ascending) or "D" (descending), empty for the record
// order.
#pragma once

#include <string_view>

#include "settings/ini_file.h"

namespace pw {

class DataGrid;

// False with the file's ErrorString() set when it cannot be written.
bool SaveGridLayout(const DataGrid& grid, IniFile& file, std::string_view section);
// A missing or unreadable key leaves that part of the grid as it is.
void RestoreGridLayout(DataGrid& grid, const IniFile& file, std::string_view section);

}  // namespace pw
