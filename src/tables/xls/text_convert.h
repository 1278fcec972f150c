#pragma once
// Narrow texts (8-bit, in the service code page) to 16-bit texts and back.
// The library converts names and cell texts between the two widths in one
// place, so the code page rule lives here only.

#include <string>
#include <string_view>

namespace YExcel {

std::u16string NarrowToWide(std::string_view narrow);
// Characters the code page cannot hold are dropped.
std::string WideToNarrow(std::u16string_view wide);

}  // namespace YExcel
