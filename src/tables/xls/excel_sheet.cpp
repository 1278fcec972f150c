#include "tables/xls/excel_sheet.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>

#include "tables/xls/excel_file.h"

namespace {

using CellBlock = YExcel::Worksheet::CellTable::RowBlock::CellBlock;

// The leading decimal number of a text, as the C library reads one, held in
// 32 bits (numbers beyond that saturate).
int32_t LeadingNumber(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Truncation toward zero that stays defined for values past 32 bits.
int32_t TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

// ---- ExcelCell ----

bool ExcelCell::Get(int32_t& value) const {
  switch (kind) {
    case Integer:
      value = integerValue;
      return true;
    case Real:
      value = TruncateToInt(realValue);
      return true;
    case Text:
      value = LeadingNumber(text.data());
      return true;
    default:
      return false;
  }
}

bool ExcelCell::Get(double& value) const {
  if (kind == Real) {
    value = realValue;
    return true;
  }
  if (kind == Integer) {
    value = integerValue;
    return true;
  }
  return false;
}

bool ExcelCell::Get(char* buffer, size_t size) const {
  if (kind != Text || buffer == nullptr || text.size() > size) return false;
  std::memcpy(buffer, text.data(), text.size());
  return true;
}

bool ExcelCell::Get(char16_t* buffer, size_t size) const {
  if (kind != WideText || buffer == nullptr || wideText.size() > size) return false;
  std::copy(wideText.begin(), wideText.end(), buffer);
  return true;
}

int32_t ExcelCell::GetInteger() const {
  int32_t value = 0;
  return Get(value) ? value : 0;
}

double ExcelCell::GetReal() const {
  if (kind == Real) return realValue;
  if (kind == Integer) return integerValue;
  return 0.0;
}

const char* ExcelCell::GetText() const { return kind == Text ? text.data() : ""; }
const char16_t* ExcelCell::GetWideText() const { return kind == WideText ? wideText.data() : u""; }

int32_t ExcelCell::GetTextLength() const {
  if (kind == Text) return static_cast<int32_t>(text.size()) - 1;
  return static_cast<int32_t>(wideText.size()) - 1;
}

void ExcelCell::SetInteger(int32_t value) {
  if (static_cast<uint32_t>(value) <= 500000000u) {
    kind = Integer;
    integerValue = value;
    return;
  }
  char buffer[260];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  SetText(buffer);
}

void ExcelCell::SetReal(double value) {
  kind = Real;
  realValue = value;
}

void ExcelCell::SetText(std::string_view value) {
  value = value.substr(0, std::min(value.find('\0'), value.size()));
  wideText.clear();
  text.clear();
  if (value.empty()) {
    kind = Empty;
    return;
  }
  kind = Text;
  text.assign(value.begin(), value.end());
  text.push_back('\0');
}

void ExcelCell::SetWideText(std::u16string_view value) {
  value = value.substr(0, std::min(value.find(u'\0'), value.size()));
  text.clear();
  wideText.clear();
  if (value.empty()) {
    kind = Empty;
    return;
  }
  kind = WideText;
  wideText.assign(value.begin(), value.end());
  wideText.push_back(u'\0');
}

void ExcelCell::Clear() {
  kind = Empty;
  text.clear();
  wideText.clear();
}

std::ostream& operator<<(std::ostream& out, const ExcelCell& cell) {
  switch (cell.kind) {
    case ExcelCell::Empty:
      out << '\0';
      break;
    case ExcelCell::Integer:
      out << cell.integerValue;
      break;
    case ExcelCell::Real:
      out << cell.realValue;
      break;
    case ExcelCell::Text:
      out << cell.text.data();
      break;
    case ExcelCell::WideText:
      break;  // a narrow stream cannot carry it
  }
  return out;
}

// ---- RK values ----

double RkToReal(uint32_t rk) {
  double value = std::bit_cast<double>(static_cast<uint64_t>(rk & ~3u) << 32);
  if (rk & 1) value *= 0.01;
  return value;
}

int32_t RkToInteger(uint32_t rk) {
  const int32_t value = static_cast<int32_t>(rk) >> 2;
  if (rk & 1) return TruncateToInt(value * 0.01);
  return value;
}

uint32_t RealToRk(double value) { return static_cast<uint32_t>(std::bit_cast<uint64_t>(value) >> 32) & ~3u; }

uint32_t IntegerToRk(int32_t value) { return (static_cast<uint32_t>(value) << 2) | 2u; }

// ---- ExcelSheet ----

ExcelSheet::ExcelSheet(ExcelFile* owner, uint32_t index) : file(owner), sheetIndex(index) { UpdateCells(); }

bool ExcelSheet::Fits(uint32_t row, uint32_t column) const {
  const uint64_t rows = std::max<uint64_t>(rowCount, uint64_t{row} + 1);
  const uint64_t columns = std::max<uint64_t>(columnCount, uint64_t{column} + 1);
  return row < kMaxRows && column < kMaxColumns && rows * columns <= kMaxLoadedCells;
}

bool ExcelSheet::UpdateCells() {
  cells.clear();
  rowCount = 0;
  columnCount = 0;
  if (file == nullptr || sheetIndex >= file->worksheets.size()) return true;
  YExcel::Worksheet& sheet = file->worksheets[sheetIndex];
  const uint64_t rows = std::min<uint64_t>(sheet.dimensions.rowLimit, kMaxRows);
  const uint64_t columns = std::min<uint64_t>(sheet.dimensions.columnLimit, kMaxColumns);
  if (rows * columns > kMaxLoadedCells) return false;
  rowCount = static_cast<uint32_t>(rows);
  columnCount = static_cast<uint32_t>(columns);
  cells.assign(rowCount, std::vector<ExcelCell>(columnCount));

  // Cells outside the dimensions grow the grid as GetCell would, within the
  // size a loaded grid may take; beyond it they are left out.
  auto cellAt = [this](uint32_t row, uint32_t column) -> ExcelCell* {
    return Fits(row, column) ? GetCell(row, column) : nullptr;
  };
  const auto& strings = file->workbook.sharedStringTable.strings;
  for (auto& block : sheet.cellTable.rowBlocks) {
    for (CellBlock& cellBlock : block.cellBlocks) {
      const uint32_t row = cellBlock.RowNumber();
      const uint32_t column = cellBlock.ColumnNumber();
      switch (cellBlock.type) {
        case YExcel::Code::RK:
          if (ExcelCell* cell = cellAt(row, column)) {
            const uint32_t rk = cellBlock.rk.value;
            if (rk & 2)
              cell->SetInteger(RkToInteger(rk));
            else
              cell->SetReal(RkToReal(rk));
          }
          break;
        case YExcel::Code::MulRK: {
          const auto& run = cellBlock.mulrk;
          const int span = static_cast<int16_t>(run.lastColumn) - static_cast<int16_t>(run.firstColumn) + 1;
          for (int j = 0; j < span && static_cast<size_t>(j) < run.XFRK.size(); ++j) {
            if (ExcelCell* cell = cellAt(row, column + static_cast<uint32_t>(j))) {
              const uint32_t rk = run.XFRK[static_cast<size_t>(j)].value;
              if (rk & 2)
                cell->SetInteger(RkToInteger(rk));
              else
                cell->SetReal(RkToReal(rk));
            }
          }
          break;
        }
        case YExcel::Code::Number:
          if (ExcelCell* cell = cellAt(row, column)) cell->SetReal(cellBlock.number.value);
          break;
        case YExcel::Code::LabelSST: {
          const uint32_t index = cellBlock.labelsst.SSTRecordIndex;
          if (index >= strings.size()) break;  // a text the table does not hold
          ExcelCell* cell = cellAt(row, column);
          if (cell == nullptr) break;
          const YExcel::LongString& s = strings[index];
          if (s.options & 1)
            cell->SetWideText(s.wide);
          else
            cell->SetText(s.narrow);
          break;
        }
        case YExcel::Code::BoolErr:
          if (cellBlock.boolerr.error == 0)
            if (ExcelCell* cell = cellAt(row, column)) cell->SetInteger(static_cast<int8_t>(cellBlock.boolerr.value));
          break;
        default:
          break;  // blanks and formulas leave the cells empty
      }
    }
  }
  return true;
}

ExcelCell* ExcelSheet::GetCell(uint32_t row, uint32_t column) {
  if (row >= kMaxRows || column >= kMaxColumns) return nullptr;
  if (column >= columnCount) {
    columnCount = column + 1;
    for (auto& cellRow : cells) cellRow.resize(columnCount);
  }
  if (row >= rowCount) {
    rowCount = row + 1;
    cells.resize(rowCount, std::vector<ExcelCell>(columnCount));
  }
  return &cells[row][column];
}

bool ExcelSheet::ClearCell(uint32_t row, uint32_t column) {
  if (row >= rowCount || column >= columnCount) return false;
  cells[row][column].Clear();
  return true;
}

void ExcelSheet::Print(std::ostream& out, char delimiter, char quote) {
  for (uint32_t r = 0; r < rowCount; ++r) {
    for (uint32_t c = 0; c < columnCount; ++c) {
      const ExcelCell& cell = cells[r][c];
      switch (cell.kind) {
        case ExcelCell::Integer:
          out << cell.integerValue;
          break;
        case ExcelCell::Real:
          out.precision(15);
          out << cell.realValue;
          break;
        case ExcelCell::Text:
          if (quote != 0) {
            out << quote;
            for (const char* p = cell.text.data(); *p != 0; ++p) {
              if (*p == quote) out << quote;
              out << *p;
            }
            out << quote;
          } else {
            out << cell.text.data();
          }
          break;
        default:
          break;
      }
      if (c + 1 < columnCount) out << delimiter;
    }
    out << '\n';
    out.flush();
  }
}

const char* ExcelSheet::GetNarrowName() const { return file ? file->GetSheetNarrowName(sheetIndex) : nullptr; }
const char16_t* ExcelSheet::GetWideName() const { return file ? file->GetSheetWideName(sheetIndex) : nullptr; }
bool ExcelSheet::GetName(char* buffer, size_t size) const {
  return file && file->GetSheetName(sheetIndex, buffer, size);
}
bool ExcelSheet::GetName(char16_t* buffer, size_t size) const {
  return file && file->GetSheetName(sheetIndex, buffer, size);
}
bool ExcelSheet::Rename(std::string_view name) { return file && file->RenameSheet(sheetIndex, name); }
bool ExcelSheet::Rename(std::u16string_view name) { return file && file->RenameSheet(sheetIndex, name); }
