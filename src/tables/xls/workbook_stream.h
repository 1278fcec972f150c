#pragma once
// The "Workbook" stream as a whole: the globals substream, then one substream
// per worksheet; the stream positions stored inside it; and its writing into
// one buffer.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tables/xls/worksheet.h"

namespace YExcel {

// A stream with more cell records than this is refused: every cell record
// becomes a cell holder of about a kilobyte, and the bound keeps a small
// hostile file from asking for gigabytes.
constexpr size_t kMaxCellRecords = 200000;

// Cell records in a stream, counted from the record headers alone.
size_t CountCellRecords(const uint8_t* data, size_t length);

// Reads the globals and appends the worksheets; returns the bytes consumed
// (0 when the stream does not begin with a BOF record). Expects default
// globals and an empty sheet list.
size_t ReadWorkbookStream(Workbook& workbook, std::vector<Worksheet>& worksheets, const uint8_t* data, size_t length);
void SetBoundSheetPositions(Workbook& workbook, std::vector<Worksheet>& worksheets);
void SetRowBlockPositions(Workbook& workbook, std::vector<Worksheet>& worksheets);
// The total size, for the buffer WriteWorkbookStream fills.
size_t WorkbookStreamSize(Workbook& workbook, std::vector<Worksheet>& worksheets);
size_t WriteWorkbookStream(Workbook& workbook, std::vector<Worksheet>& worksheets, uint8_t* data, size_t room);

}  // namespace YExcel
