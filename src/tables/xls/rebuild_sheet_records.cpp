// Sheet records and the shared string table made afresh from the cells.

#include <bit>
#include <cmath>
#include <map>
#include <string>

#include "tables/xls/excel_file.h"

namespace {

using RowBlock = YExcel::Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

constexpr uint32_t kRowsPerBlock = 32;

// The real RK form of a value, if one of its two variants gives the value
// back exactly as the loader decodes it: the double's top 30 bits as they
// are, or those of 100 times the value with the 0.01 flag.
bool RealRk(double value, uint32_t& rk) {
  const uint32_t plain = RealToRk(value);
  if (RkToReal(plain) == value && !std::signbit(value) == !std::signbit(RkToReal(plain))) {
    rk = plain;
    return true;
  }
  const uint32_t scaled = RealToRk(value * 100.0) | 1u;
  if (RkToReal(scaled) == value) {
    rk = scaled;
    return true;
  }
  return false;
}

// Numbers that can share a MulRK run: integers, and reals the RK form holds.
bool RunValue(const ExcelCell& cell, uint32_t& rk) {
  if (cell.kind == ExcelCell::Integer) {
    rk = static_cast<uint32_t>(cell.integerValue) * 4 + 2;
    return true;
  }
  return cell.kind == ExcelCell::Real && RealRk(cell.realValue, rk);
}

}  // namespace

void ExcelFile::RebuildSheetRecords() {
  auto& sst = workbook.sharedStringTable;
  sst.totalCount = 0;
  sst.uniqueCount = 0;
  sst.strings.clear();
  std::map<std::string, uint32_t> narrowKeys;
  std::map<std::u16string, uint32_t> wideKeys;
  auto stringIndex = [&](const ExcelCell& cell) {
    ++sst.totalCount;
    YExcel::LongString s;
    uint32_t index = sst.uniqueCount;
    if (cell.kind == ExcelCell::Text) {
      std::string key(cell.text.data());
      auto [it, added] = narrowKeys.emplace(key, index);
      if (!added) return it->second;
      s.AssignNarrow(key);
    } else {
      std::u16string key(cell.wideText.data());
      auto [it, added] = wideKeys.emplace(key, index);
      if (!added) return it->second;
      s.AssignWide(key);
    }
    sst.strings.push_back(std::move(s));
    ++sst.uniqueCount;
    return index;
  };

  worksheets.assign(sheets.size(), YExcel::Worksheet());
  for (size_t i = 0; i < sheets.size(); ++i) {
    ExcelSheet& source = sheets[i];
    YExcel::Worksheet& sheet = worksheets[i];
    const uint32_t rows = source.GetRowCount();
    const uint32_t columns = source.GetColumnCount();
    bool firstRowSet = false;
    bool firstColumnSet = false;
    sheet.index.rowLimit = rows;
    sheet.dimensions.rowLimit = rows;
    sheet.dimensions.columnLimit = static_cast<uint16_t>(columns);
    if (i > 0) sheet.window2.options &= static_cast<uint16_t>(~0x0200);
    const uint32_t blocks = (rows + kRowsPerBlock - 1) / kRowsPerBlock;
    auto& rowBlocks = sheet.cellTable.rowBlocks;
    rowBlocks.assign(blocks, RowBlock());

    for (uint32_t r = 0; r < rows; ++r) {
      RowBlock& block = rowBlocks[r / kRowsPerBlock];
      bool rowStarted = false;
      uint32_t c = 0;
      while (c < columns) {
        const ExcelCell& cell = *source.GetCell(r, c);
        if (cell.kind == ExcelCell::Empty) {
          ++c;
          continue;
        }
        if (!firstRowSet) {
          sheet.index.firstRow = r;
          sheet.dimensions.firstRow = r;
          firstRowSet = true;
        }
        if (!firstColumnSet || sheet.dimensions.firstColumn > c) {
          sheet.dimensions.firstColumn = static_cast<uint16_t>(c);
          firstColumnSet = true;
        }
        if (!rowStarted) {
          RowBlock::Row row;
          row.rowIndex = static_cast<uint16_t>(r);
          row.columnLimit = static_cast<uint16_t>(columns);
          block.rows.push_back(row);
          block.dbcell.cellOffsets.push_back(0);
          rowStarted = true;
        }
        CellBlock holder;
        uint32_t rk = 0;
        if (cell.kind == ExcelCell::Text || cell.kind == ExcelCell::WideText) {
          holder.type = YExcel::Code::LabelSST;
          holder.labelsst.row = static_cast<uint16_t>(r);
          holder.labelsst.column = static_cast<uint16_t>(c);
          holder.labelsst.SSTRecordIndex = stringIndex(cell);
          ++c;
        } else if (RunValue(cell, rk)) {
          // The run: following cells of the same kind that the RK form holds.
          std::vector<uint32_t> values{rk};
          uint32_t next = c + 1;
          uint32_t value = 0;
          while (next < columns) {
            const ExcelCell& other = *source.GetCell(r, next);
            if (other.kind != cell.kind || !RunValue(other, value)) break;
            values.push_back(value);
            ++next;
          }
          if (values.size() == 1) {
            holder.type = YExcel::Code::RK;
            holder.rk.row = static_cast<uint16_t>(r);
            holder.rk.column = static_cast<uint16_t>(c);
            holder.rk.value = rk;
          } else {
            holder.type = YExcel::Code::MulRK;
            holder.mulrk.row = static_cast<uint16_t>(r);
            holder.mulrk.firstColumn = static_cast<uint16_t>(c);
            for (uint32_t v : values) {
              CellBlock::MulRK::Entry entry;
              entry.value = v;
              holder.mulrk.XFRK.push_back(entry);
            }
            holder.mulrk.lastColumn = static_cast<uint16_t>(next - 1);
          }
          c = next;
        } else {
          holder.type = YExcel::Code::Number;
          holder.number.row = static_cast<uint16_t>(r);
          holder.number.column = static_cast<uint16_t>(c);
          holder.number.value = cell.realValue;
          ++c;
        }
        block.cellBlocks.push_back(std::move(holder));
      }
    }
    sheet.index.dbCellPositions.assign(blocks, 0);
  }
}
