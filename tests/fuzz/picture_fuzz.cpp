// Pictures: BMP, TGA and JPEG through the bitmap loader (also tinted, as the
// interface does), and guild emblems (compressed BMP), picked by the first byte.

#include "fuzz_support.h"
#include "resource/bitmap_res.h"
#include "resource/ebm_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::Input in(data, size);
  static const char* const kNames[] = {"fuzz.bmp", "fuzz.tga", "fuzz.jpg"};
  const int pick = in.Select(5);
  if (pick < 4) {
    CBitmapRes bmp;
    // The fourth choice is a BMP loaded with the flag the interface passes.
    const bool loaded = bmp.LoadFromMemory(kNames[pick == 3 ? 0 : pick], in.Rest().data(), in.Rest().size(), pick == 3);
    if (loaded && bmp.GetWidth() > 0 && bmp.GetHeight() > 0) {
      (void)bmp.GetPixel(bmp.GetWidth() - 1, bmp.GetHeight() - 1);
      (void)bmp.MakeTinted(1);
    }
  } else {
    CEmblemRes emblem;
    (void)emblem.LoadFromMemory(in.Rest());
  }
  fuzz::EndInput();
  return 0;
}
