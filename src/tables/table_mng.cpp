#include "tables/table_mng.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/host_file.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "tables/xls/byte_order.h"
#include "tables/xls/excel_file.h"
#include "tables/xls/text_convert.h"

bool g_bUseBex = true;

namespace {

CTableMng* s_instance = nullptr;

constexpr uint32_t kFirstDataRow = 3;
constexpr uint32_t kColumns = 17;
constexpr const char* kLoadFailed = "Load Failed";
constexpr const char* kXlsLoadFail = "Data\\Table\\EntryQueue.xls Load Fail";

std::unique_ptr<EntryQueueInfo> NewRow() {
  auto row = std::make_unique<EntryQueueInfo>();
  std::memset(row.get(), 0, sizeof(EntryQueueInfo));
  return row;
}

// Copies a narrow text into a 260-byte field: at most 259 bytes, never half
// of a double-byte character, always zero-terminated.
void CopyText(char* field, std::string_view text) {
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  size_t length = std::min<size_t>(text.size(), EntryQueueInfo::kTextSize - 1);
  if (length < text.size()) length = plat::CharBoundaryAtOrBefore(plat::GetServiceCodePage(), text, length);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

// The text fields in column order, and the integer fields by column.
char* TextField(EntryQueueInfo& row, uint32_t column) {
  switch (column) {
    case 1:
      return row.name;
    case 2:
      return row.textColumn2;
    case 12:
      return row.textColumn12;
    case 13:
      return row.textColumn13;
    case 14:
      return row.textColumn14;
    case 15:
      return row.textColumn15;
    case 16:
      return row.textColumn16;
    default:
      return nullptr;
  }
}

int32_t* IntField(EntryQueueInfo& row, uint32_t column) {
  switch (column) {
    case 0:
      return &row.id;
    case 3:
      return &row.intColumn3;
    case 4:
      return &row.intColumn4;
    case 10:
      return &row.intColumn10;
    case 11:
      return &row.intColumn11;
    default:
      return nullptr;
  }
}

uint8_t* ByteField(EntryQueueInfo& row, uint32_t column) {
  switch (column) {
    case 5:
      return &row.byteColumn5;
    case 6:
      return &row.byteColumn6;
    case 7:
      return &row.byteColumn7;
    case 8:
      return &row.byteColumn8;
    case 9:
      return &row.byteColumn9;
    default:
      return nullptr;
  }
}

// The .bex row layout: offset and width of each column's field.
struct BexField {
  uint32_t offset;
  uint32_t width;
};
constexpr BexField kBexFields[kColumns] = {{0, 4},     {4, 260},   {264, 260},  {524, 4},    {528, 4},   {532, 1},
                                           {533, 1},   {534, 1},   {535, 1},    {536, 1},    {537, 4},   {541, 4},
                                           {545, 260}, {805, 260}, {1065, 260}, {1325, 260}, {1585, 260}};

}  // namespace

bool CTableMng::CreateInstance() {
  // A second creation starts over: the old table and its rows go.
  DestroyInstance();
  s_instance = new CTableMng();
  if (!s_instance->Init()) {
    DestroyInstance();
    return false;
  }
  if (g_bUseBex)
    s_instance->LoadFromBex();
  else
    s_instance->LoadFromXls();
  return true;
}

void CTableMng::DestroyInstance() {
  if (s_instance == nullptr) return;
  s_instance->Clear();
  delete s_instance;
  s_instance = nullptr;
}

CTableMng* CTableMng::GetInstance() { return s_instance; }

bool CTableMng::Reload() {
  if (s_instance == nullptr) return false;
  return g_bUseBex ? s_instance->LoadFromBex() : s_instance->LoadFromXls();
}

EntryQueueInfo* CTableMng::FindEntry(uint32_t id) { return s_instance ? s_instance->Find(id) : nullptr; }

bool CTableMng::AddEntry(uint32_t id, std::unique_ptr<EntryQueueInfo>& row) {
  return s_instance != nullptr && s_instance->Add(id, row);
}

bool CTableMng::SaveTable() { return s_instance != nullptr && s_instance->SaveToXls(); }

CTableMng::~CTableMng() { Clear(); }

EntryQueueInfo* CTableMng::Find(uint32_t id) {
  auto it = m_entries.find(id);
  return it == m_entries.end() ? nullptr : it->second.get();
}

bool CTableMng::Add(uint32_t id, std::unique_ptr<EntryQueueInfo>& row) {
  if (!row || m_entries.count(id) != 0) return false;
  m_entries.emplace(id, std::move(row));
  return true;
}

void CTableMng::Clear() { m_entries.clear(); }

bool CTableMng::LoadFromBex() {
  Clear();
  plat::HostFile file;
  if (!plat::IsRegularFile(kBexPath) || !file.Open(kBexPath, plat::HostFile::Mode::Read)) {
    plat::ShowMessageBox(kLoadFailed, kBexPath, plat::MsgButtons::Ok, plat::MsgIcon::Warning);
    return false;
  }
  const int64_t size = file.Size();
  std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  const int64_t got = bytes.empty() ? 0 : file.Read(bytes.data(), bytes.size());
  bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  file.Close();
  uint32_t count = 0;
  YExcel::ReadLittleEndian(bytes, count, 0);
  // Rows are made only for records that begin inside the file: a count past
  // its end cannot ask for more; a short last record keeps zeros where the
  // file ends.
  const uint64_t present = bytes.size() > 4 ? (bytes.size() - 4 + kBexRecordSize - 1) / kBexRecordSize : 0;
  const uint64_t rows = std::min<uint64_t>(count, present);
  for (uint64_t i = 0; i < rows; ++i) {
    auto row = NewRow();
    const size_t base = 4 + static_cast<size_t>(i) * kBexRecordSize;
    for (uint32_t column = 0; column < kColumns; ++column) {
      const BexField field = kBexFields[column];
      if (char* text = TextField(*row, column)) {
        for (uint32_t b = 0; b < field.width; ++b)
          YExcel::ReadLittleEndian(bytes, reinterpret_cast<uint8_t&>(text[b]), base + field.offset + b);
        text[EntryQueueInfo::kTextSize - 1] = '\0';  // a field is always a terminated string
      } else if (int32_t* value = IntField(*row, column)) {
        YExcel::ReadLittleEndian(bytes, *value, base + field.offset);
      } else if (uint8_t* byte = ByteField(*row, column)) {
        YExcel::ReadLittleEndian(bytes, *byte, base + field.offset);
      }
    }
    const auto id = static_cast<uint32_t>(row->id);
    Add(id, row);  // a repeated id keeps the first row
  }
  return true;
}

bool CTableMng::LoadFromXls() {
  Clear();
  ExcelFile file;
  if (!file.Load(kXlsPath)) {
    plat::ShowMessageBox(kLoadFailed, kXlsLoadFail, plat::MsgButtons::Ok, plat::MsgIcon::Warning);
    return false;
  }
  ExcelSheet* sheet = file.GetSheet(0u);
  if (sheet == nullptr) return false;
  const uint32_t rowCount = sheet->GetRowCount();
  for (uint32_t r = kFirstDataRow; r < rowCount; ++r) {
    auto row = NewRow();
    ExcelCell* key = sheet->GetCell(r, 0);
    if (key == nullptr) continue;
    row->id = key->GetInteger();
    if (row->id == 0) continue;
    bool complete = true;
    for (uint32_t column = 1; column < kColumns && complete; ++column) {
      ExcelCell* cell = sheet->GetCell(r, column);
      if (cell == nullptr) {
        complete = false;
        break;
      }
      if (char* text = TextField(*row, column)) {
        if (cell->GetKind() == ExcelCell::Text) {
          CopyText(text, cell->GetText());
        } else if (cell->GetKind() == ExcelCell::WideText) {
          std::u16string wide(cell->GetWideText());
          wide.resize(std::min<size_t>(wide.size(), EntryQueueInfo::kTextSize - 1));
          CopyText(text, YExcel::WideToNarrow(wide));
        }
      } else if (int32_t* value = IntField(*row, column)) {
        *value = cell->GetInteger();
      } else if (uint8_t* byte = ByteField(*row, column)) {
        *byte = static_cast<uint8_t>(cell->GetInteger());
      }
    }
    const auto id = static_cast<uint32_t>(row->id);
    if (complete && Find(id) != nullptr) {
      plat::ShowMessageBox("Row [" + std::to_string(r + 1) + "]", "EntryQueue Map Key is already Exist!!!");
      complete = false;
    }
    if (!complete) {
      plat::ShowMessageBox(kLoadFailed, kXlsLoadFail, plat::MsgButtons::Ok, plat::MsgIcon::Warning);
      continue;
    }
    Add(id, row);
  }
  return true;
}

bool CTableMng::SaveToXls() {
  auto old = std::make_unique<ExcelFile>();
  if (!old->Load(kXlsPath)) return false;
  ExcelSheet* source = old->GetSheet(0u);
  if (source == nullptr) return false;
  ExcelFile made;
  made.New(1);
  ExcelSheet* target = made.GetSheet(0u);
  if (target == nullptr) return false;

  const uint32_t headingRows = std::min(source->GetRowCount(), kFirstDataRow);
  for (uint32_t r = 0; r < headingRows; ++r) {
    for (uint32_t c = 0; c < source->GetColumnCount(); ++c) {
      const ExcelCell& from = *source->GetCell(r, c);
      switch (from.GetKind()) {
        case ExcelCell::Text:
          target->GetCell(r, c)->SetText(from.GetText());
          break;
        case ExcelCell::WideText:
          target->GetCell(r, c)->SetWideText(from.GetWideText());
          break;
        case ExcelCell::Integer:
          target->GetCell(r, c)->SetInteger(from.GetInteger());
          break;
        case ExcelCell::Real:
          target->GetCell(r, c)->SetReal(from.GetReal());
          break;
        default:
          break;
      }
    }
  }
  uint32_t r = kFirstDataRow;
  for (auto& [id, row] : m_entries) {
    if (r >= ExcelSheet::kMaxRows) return false;  // the sheet holds no more rows
    for (uint32_t column = 0; column < kColumns; ++column) {
      ExcelCell* cell = target->GetCell(r, column);
      if (const char* text = TextField(*row, column)) {
        std::u16string wide = YExcel::NarrowToWide(std::string_view(text, strnlen(text, EntryQueueInfo::kTextSize)));
        wide.resize(std::min<size_t>(wide.size(), EntryQueueInfo::kTextSize));
        cell->SetWideText(wide);
      } else if (int32_t* value = IntField(*row, column)) {
        cell->SetInteger(column == 0 ? static_cast<int32_t>(id) : *value);
      } else if (uint8_t* byte = ByteField(*row, column)) {
        cell->SetInteger(*byte);
      }
    }
    ++r;
  }
  old.reset();
  if (!plat::DeleteFile(kXlsPath)) return false;
  return made.SaveAs(kXlsPath);
}
