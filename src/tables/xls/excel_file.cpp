#include "tables/xls/excel_file.h"

#include <algorithm>
#include <string>

#include "tables/xls/workbook_stream.h"

namespace {

constexpr std::u16string_view kStream = u"Workbook";

std::string AutoName(int number) { return "Sheet" + std::to_string(number); }

}  // namespace

ExcelFile::ExcelFile() = default;

ExcelFile::ExcelFile(std::string_view fileName) { Load(fileName); }

ExcelFile::~ExcelFile() {
  if (IsOpen()) Close();
}

bool ExcelFile::Load(std::string_view fileName) {
  if (IsOpen()) Close();
  if (!Open(fileName, SectorFile::kRead | SectorFile::kWrite)) return false;
  std::vector<uint8_t> stream;
  // A document without the stream still loads, with no sheets.
  if (ReadFile(kStream, stream) == ResultCorrupt || stream.size() > static_cast<size_t>(INT32_MAX) ||
      YExcel::CountCellRecords(stream.data(), stream.size()) > YExcel::kMaxCellRecords) {
    Close();
    return false;
  }
  YExcel::Workbook loaded;
  std::vector<YExcel::Worksheet> loadedSheets;
  YExcel::ReadWorkbookStream(loaded, loadedSheets, stream.data(), stream.size());
  // One BoundSheet per worksheet, whatever the file held: the sheet list
  // relies on it.
  loaded.boundSheets.resize(std::min(loaded.boundSheets.size(), loadedSheets.size()));
  for (size_t i = loaded.boundSheets.size(); i < loadedSheets.size(); ++i) {
    loaded.boundSheets.emplace_back();
    loaded.boundSheets.back().name.AssignNarrow(AutoName(static_cast<int>(i) + 1));
  }
  YExcel::Workbook previous = std::move(workbook);
  std::vector<YExcel::Worksheet> previousSheets = std::move(worksheets);
  std::vector<ExcelSheet> previousObjects = std::move(sheets);
  workbook = std::move(loaded);
  worksheets = std::move(loadedSheets);
  if (!BuildSheetObjects()) {
    workbook = std::move(previous);
    worksheets = std::move(previousSheets);
    sheets = std::move(previousObjects);
    Close();
    return false;
  }
  return true;
}

bool ExcelFile::BuildSheetObjects() {
  sheets.clear();
  for (const YExcel::Worksheet& sheet : worksheets) {
    const uint64_t rows = std::min<uint64_t>(sheet.dimensions.rowLimit, ExcelSheet::kMaxRows);
    const uint64_t columns = std::min<uint64_t>(sheet.dimensions.columnLimit, ExcelSheet::kMaxColumns);
    if (rows * columns > ExcelSheet::kMaxLoadedCells) return false;
  }
  sheets.reserve(worksheets.size());
  for (size_t i = 0; i < worksheets.size(); ++i) sheets.emplace_back(this, static_cast<uint32_t>(i));
  return true;
}

bool ExcelFile::Save() {
  if (!IsOpen()) return false;
  RebuildSheetRecords();
  YExcel::SetBoundSheetPositions(workbook, worksheets);
  YExcel::SetRowBlockPositions(workbook, worksheets);
  const size_t total = YExcel::WorkbookStreamSize(workbook, worksheets);
  if (total > UINT32_MAX) return false;
  std::vector<uint8_t> buffer(total, 0);
  YExcel::WriteWorkbookStream(workbook, worksheets, buffer.data(), buffer.size());
  return WriteFile(kStream, buffer, static_cast<uint32_t>(total)) == ResultOk;
}

bool ExcelFile::SaveAs(std::string_view fileName) {
  if (IsOpen()) Close();
  Create(fileName);
  if (MakeFile(kStream) != ResultOk) return false;
  return Save();
}

void ExcelFile::New(int sheetCount) {
  workbook = YExcel::Workbook();
  worksheets.clear();
  workbook.fonts.resize(4);
  workbook.XFs.resize(21);
  workbook.styles.resize(6);
  workbook.boundSheets.resize(1);
  worksheets.resize(1);
  BuildSheetObjects();
  for (int i = 1; i < sheetCount; ++i) {
    int k = static_cast<int>(sheets.size()) + 1;
    while (AddSheet(AutoName(k), -1) == nullptr) ++k;
  }
}

ExcelSheet* ExcelFile::GetSheet(uint32_t index) { return index < sheets.size() ? &sheets[index] : nullptr; }

ExcelSheet* ExcelFile::GetSheet(std::string_view name) {
  const int i = FindName(name);
  return i < 0 ? nullptr : &sheets[static_cast<size_t>(i)];
}

ExcelSheet* ExcelFile::GetSheet(std::u16string_view name) {
  const int i = FindName(name);
  return i < 0 ? nullptr : &sheets[static_cast<size_t>(i)];
}

// Names are compared only with names of their own width, exactly.
int ExcelFile::FindName(std::string_view name) const {
  for (size_t i = 0; i < workbook.boundSheets.size() && i < sheets.size(); ++i) {
    const auto& n = workbook.boundSheets[i].name;
    if (n.options == 0 && n.narrow && *n.narrow == name) return static_cast<int>(i);
  }
  return -1;
}

int ExcelFile::FindName(std::u16string_view name) const {
  for (size_t i = 0; i < workbook.boundSheets.size() && i < sheets.size(); ++i) {
    const auto& n = workbook.boundSheets[i].name;
    if (n.options != 0 && n.wide && *n.wide == name) return static_cast<int>(i);
  }
  return -1;
}

const char* ExcelFile::GetSheetNarrowName(uint32_t index) const {
  if (index >= workbook.boundSheets.size()) return nullptr;
  const auto& n = workbook.boundSheets[index].name;
  return (n.options == 0 && n.narrow) ? n.narrow->c_str() : nullptr;
}

const char16_t* ExcelFile::GetSheetWideName(uint32_t index) const {
  if (index >= workbook.boundSheets.size()) return nullptr;
  const auto& n = workbook.boundSheets[index].name;
  return (n.options != 0 && n.wide) ? n.wide->c_str() : nullptr;
}

bool ExcelFile::GetSheetName(uint32_t index, char* buffer, size_t size) const {
  const char* name = GetSheetNarrowName(index);
  if (name == nullptr || buffer == nullptr) return false;
  const size_t length = std::char_traits<char>::length(name) + 1;
  if (length > size) return false;
  std::copy(name, name + length, buffer);
  return true;
}

bool ExcelFile::GetSheetName(uint32_t index, char16_t* buffer, size_t size) const {
  const char16_t* name = GetSheetWideName(index);
  if (name == nullptr || buffer == nullptr) return false;
  const size_t length = std::char_traits<char16_t>::length(name) + 1;
  if (length > size) return false;
  std::copy(name, name + length, buffer);
  return true;
}

void ExcelFile::Renumber() {
  for (size_t i = 0; i < sheets.size(); ++i) sheets[i].sheetIndex = static_cast<uint32_t>(i);
}

template <typename Name>
ExcelSheet* ExcelFile::AddNamedSheet(Name name, int index) {
  if (FindName(name) >= 0) return nullptr;
  if (index < -1 || index > static_cast<int>(sheets.size())) return nullptr;
  const size_t at = index == -1 ? sheets.size() : static_cast<size_t>(index);
  workbook.boundSheets.insert(workbook.boundSheets.begin() + static_cast<std::ptrdiff_t>(at),
                              YExcel::Workbook::BoundSheet());
  worksheets.insert(worksheets.begin() + static_cast<std::ptrdiff_t>(at), YExcel::Worksheet());
  sheets.insert(sheets.begin() + static_cast<std::ptrdiff_t>(at), ExcelSheet(this, static_cast<uint32_t>(at)));
  Renumber();
  if constexpr (std::is_same_v<Name, std::string_view>)
    workbook.boundSheets[at].name.AssignNarrow(name);
  else
    workbook.boundSheets[at].name.AssignWide(name);
  worksheets[at].window2.options &= static_cast<uint16_t>(~0x0200);
  return &sheets[at];
}

ExcelSheet* ExcelFile::AddSheet(std::string_view name, int index) { return AddNamedSheet(name, index); }
ExcelSheet* ExcelFile::AddSheet(std::u16string_view name, int index) { return AddNamedSheet(name, index); }

ExcelSheet* ExcelFile::AddSheet(int index) {
  if (index < -1 || index > static_cast<int>(sheets.size())) return nullptr;
  int k = static_cast<int>(sheets.size()) + 1;
  ExcelSheet* sheet = nullptr;
  while ((sheet = AddSheet(AutoName(k), index)) == nullptr) ++k;
  return sheet;
}

bool ExcelFile::DeleteSheet(uint32_t index) {
  if (index >= workbook.boundSheets.size() || index >= sheets.size()) return false;
  workbook.boundSheets.erase(workbook.boundSheets.begin() + index);
  worksheets.erase(worksheets.begin() + index);
  sheets.erase(sheets.begin() + index);
  Renumber();
  return true;
}

bool ExcelFile::DeleteSheet(std::string_view name) {
  const int i = FindName(name);
  return i >= 0 && DeleteSheet(static_cast<uint32_t>(i));
}

bool ExcelFile::DeleteSheet(std::u16string_view name) {
  const int i = FindName(name);
  return i >= 0 && DeleteSheet(static_cast<uint32_t>(i));
}

bool ExcelFile::RenameSheet(uint32_t index, std::string_view name) {
  if (index >= sheets.size() || FindName(name) >= 0) return false;
  workbook.boundSheets[index].name.AssignNarrow(name);
  return true;
}

bool ExcelFile::RenameSheet(uint32_t index, std::u16string_view name) {
  if (index >= sheets.size() || FindName(name) >= 0) return false;
  workbook.boundSheets[index].name.AssignWide(name);
  return true;
}

bool ExcelFile::RenameSheet(std::string_view from, std::string_view to) {
  const int i = FindName(from);
  return i >= 0 && RenameSheet(static_cast<uint32_t>(i), to);
}

bool ExcelFile::RenameSheet(std::u16string_view from, std::u16string_view to) {
  const int i = FindName(from);
  return i >= 0 && RenameSheet(static_cast<uint32_t>(i), to);
}
