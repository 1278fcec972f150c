#pragma once
// A .xls workbook: the compound document that holds the stream "Workbook",
// the stream's records as objects, and one sheet object per sheet for the
// callers. Sheet i is BoundSheet i of the globals, worksheet i and sheet
// object i; every operation keeps the three lists the same length and order.
//
// Loading refuses (false) what the compound document refuses, a "Workbook"
// stream whose chain is broken, a stream with more than kMaxCellRecords cell
// records, and a sheet whose grid would pass ExcelSheet::kMaxLoadedCells; the
// workbook in memory is then as it was.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tables/xls/compound_document.h"
#include "tables/xls/excel_sheet.h"
#include "tables/xls/worksheet.h"

class ExcelFile : public CompoundDocument {
 public:
  ExcelFile();
  // Loads the file; a failed load leaves no sheets.
  explicit ExcelFile(std::string_view fileName);
  ~ExcelFile();

  bool Load(std::string_view fileName);
  bool Save();
  bool SaveAs(std::string_view fileName);
  void New(int sheetCount);

  int GetSheetCount() const { return static_cast<int>(worksheets.size()); }
  // Pointers stay valid until the next Load, New, AddSheet or DeleteSheet.
  ExcelSheet* GetSheet(uint32_t index);
  ExcelSheet* GetSheet(std::string_view name);
  ExcelSheet* GetSheet(std::u16string_view name);
  const char* GetSheetNarrowName(uint32_t index) const;
  const char16_t* GetSheetWideName(uint32_t index) const;
  // The name and its terminating zero into a buffer of size characters;
  // false when the name has the other width or does not fit.
  bool GetSheetName(uint32_t index, char* buffer, size_t size) const;
  bool GetSheetName(uint32_t index, char16_t* buffer, size_t size) const;
  // index -1 appends; otherwise 0 <= index <= sheet count inserts there.
  // Null when the name is taken or the index is out of range.
  ExcelSheet* AddSheet(std::string_view name, int index = -1);
  ExcelSheet* AddSheet(std::u16string_view name, int index = -1);
  ExcelSheet* AddSheet(int index = -1);
  bool DeleteSheet(uint32_t index);
  bool DeleteSheet(std::string_view name);
  bool DeleteSheet(std::u16string_view name);
  bool RenameSheet(uint32_t index, std::string_view name);
  bool RenameSheet(uint32_t index, std::u16string_view name);
  bool RenameSheet(std::string_view from, std::string_view to);
  bool RenameSheet(std::u16string_view from, std::u16string_view to);

  // The records of every sheet and the string table, made afresh from the
  // sheet objects; the first step of Save.
  void RebuildSheetRecords();
  // One sheet object per worksheet; false when a grid would be too large.
  bool BuildSheetObjects();

  YExcel::Workbook workbook;
  std::vector<YExcel::Worksheet> worksheets;
  std::vector<ExcelSheet> sheets;

 private:
  int FindName(std::string_view name) const;
  int FindName(std::u16string_view name) const;
  template <typename Name>
  ExcelSheet* AddNamedSheet(Name name, int index);
  void Renumber();
};
