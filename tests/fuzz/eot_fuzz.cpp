// Embedded fonts (EOT): the header, names and obfuscation; with the second
// choice the unwrapped face is registered and measures a text, as the
// interface's font loader does.

#include <string>

#include "fuzz_support.h"
#include "platform/eot.h"
#include "platform/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::Input in(data, size);
  std::string error;
  if (in.Select(2) == 0) {
    plat::EotFont font;
    (void)plat::UnwrapEot(in.Rest(), &font, &error);
  } else if (plat::LoadEotFont(in.Rest(), "fuzz.eot", &error)) {
    if (auto font = plat::Font::Create("fuzz.eot", 12, false)) {
      int width = 0, height = 0;
      font->Measure(U"Tolvaren \uAC00", &width, &height);
    }
    plat::ClearMemoryFonts();
  }
  fuzz::EndInput();
  return 0;
}
