// Sprites, actions, palettes and interface-frame files (.spr, .act, .pal,
// .imf), picked by the first byte.

#include <string>

#include "fuzz_support.h"
#include "res_test_util.h"
#include "resource/act_res.h"
#include "resource/imf_res.h"
#include "resource/pal_res.h"
#include "resource/spr_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  static restest::FakeTextureHost textures;  // true-colour frames become textures
  fuzz::Input in(data, size);
  switch (in.Select(4)) {
    case 0: {
      CSprRes spr;
      if (spr.LoadFromBytes(in.Rest(), "fuzz.spr")) {
        // Drawing decodes every palette frame without a length of its own.
        for (int i = 0; i < spr.GetSpriteCount(0); ++i)
          if (const SprImg* img = spr.GetSprite(0, i)) (void)CSprRes::DecodeRle(img->data, img->width, img->height);
      }
      break;
    }
    case 1: {
      CActRes act;
      (void)act.LoadFromBytes(in.Rest(), "fuzz.act", [] { return static_cast<const CSprRes*>(nullptr); });
      break;
    }
    case 2: {
      CPaletteRes pal;
      pal.LoadFromBytes(in.Rest());
      break;
    }
    default: {
      CImfRes imf;
      (void)imf.LoadFromMemory(in.Rest());
      break;
    }
  }
  fuzz::EndInput();
  return 0;
}
