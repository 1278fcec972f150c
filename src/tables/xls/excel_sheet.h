#pragma once
// The sheet and cell model callers work with: one grid of typed cells per
// sheet, built from the sheet's cell records after a load and turned back
// into records when the file is saved.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

class ExcelFile;

class ExcelCell {
 public:
  enum Kind : int32_t { Empty = 0, Integer = 1, Real = 2, Text = 3, WideText = 4 };

  Kind GetKind() const { return kind; }
  // Integer: the value; Real: truncated toward zero; Text: its leading
  // decimal number (0 when none). False for Empty and WideText.
  bool Get(int32_t& value) const;
  bool Get(double& value) const;
  // The text and its terminating zero into a buffer of size characters;
  // false for another kind or when it does not fit.
  bool Get(char* buffer, size_t size) const;
  bool Get(char16_t* buffer, size_t size) const;
  int32_t GetInteger() const;
  double GetReal() const;
  // The cell's own zero-terminated text; an empty text for other kinds.
  const char* GetText() const;
  const char16_t* GetWideText() const;
  // Text: its narrow characters; any other kind: the 16-bit characters held
  // (-1 when none).
  int32_t GetTextLength() const;

  // Only 0 to 500,000,000 are held as integers; any other value becomes its
  // decimal text.
  void SetInteger(int32_t value);
  void SetReal(double value);
  void SetText(std::string_view text);
  void SetWideText(std::u16string_view text);
  void Clear();
  void Set(int32_t value) { SetInteger(value); }
  void Set(double value) { SetReal(value); }
  void Set(std::string_view text) { SetText(text); }
  void Set(std::u16string_view text) { SetWideText(text); }

  Kind kind = Empty;
  int32_t integerValue = 0;
  double realValue = 0.0;
  std::vector<char> text;          // with its terminating zero
  std::vector<char16_t> wideText;  // with its terminating zero
};

std::ostream& operator<<(std::ostream& out, const ExcelCell& cell);

double RkToReal(uint32_t rk);
int32_t RkToInteger(uint32_t rk);
uint32_t RealToRk(double value);
uint32_t IntegerToRk(int32_t value);

class ExcelSheet {
 public:
  static constexpr uint32_t kMaxRows = 65536;
  static constexpr uint32_t kMaxColumns = 256;
  // A grid built from a file holds at most this many cells (about 64 MB):
  // a few bytes of records must not ask for a gigabyte of empty cells.
  static constexpr uint64_t kMaxLoadedCells = uint64_t{1} << 20;

  ExcelSheet(ExcelFile* file, uint32_t sheetIndex);

  // Builds the grid from the sheet's records; false (and an empty grid) when
  // the sheet's dimensions ask for more than kMaxLoadedCells.
  bool UpdateCells();
  // Null past row 65535 or column 255; grows the grid as needed. The pointer
  // stays valid until the grid grows again.
  ExcelCell* GetCell(uint32_t row, uint32_t column);
  uint32_t GetRowCount() const { return rowCount; }
  uint32_t GetColumnCount() const { return columnCount; }
  bool ClearCell(uint32_t row, uint32_t column);
  // The grid as delimited text; texts quoted (quote doubled inside) when quote
  // is not 0.
  void Print(std::ostream& out, char delimiter, char quote);

  const char* GetNarrowName() const;
  const char16_t* GetWideName() const;
  bool GetName(char* buffer, size_t size) const;
  bool GetName(char16_t* buffer, size_t size) const;
  bool Rename(std::string_view name);
  bool Rename(std::u16string_view name);

  ExcelFile* file;
  uint32_t sheetIndex;
  uint32_t rowCount = 0;
  uint32_t columnCount = 0;
  std::vector<std::vector<ExcelCell>> cells;

 private:
  bool Fits(uint32_t row, uint32_t column) const;
};
