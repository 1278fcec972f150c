// Spreadsheets (.xls): the compound document, the workbook stream and its
// records, every sheet's cells read back; a loaded book is also saved and
// loaded again, as the table tools do.

#include <string>

#include "fuzz_support.h"
#include "tables/xls/excel_file.h"
#include "tables/xls/excel_sheet.h"

namespace {

void ReadCells(ExcelFile& book) {
  char text[64];
  for (int s = 0; s < book.GetSheetCount(); ++s) {
    ExcelSheet* sheet = book.GetSheet(static_cast<uint32_t>(s));
    if (!sheet) continue;
    (void)sheet->GetName(text, sizeof text);
    for (uint32_t r = 0; r < sheet->GetRowCount(); ++r)
      for (uint32_t c = 0; c < sheet->GetColumnCount(); ++c)
        if (ExcelCell* cell = sheet->GetCell(r, c)) {
          (void)cell->Get(text, sizeof text);
          (void)cell->GetReal();
        }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::string path = fuzz::ScratchFile("fuzz.xls", {data, size});
  ExcelFile book;
  if (book.Load(path)) {
    ReadCells(book);
    const std::string copy = fuzz::ScratchFolder() + "/copy.xls";
    if (book.SaveAs(copy)) {
      ExcelFile again;
      if (again.Load(copy)) ReadCells(again);
    }
  }
  fuzz::EndInput();
  return 0;
}
