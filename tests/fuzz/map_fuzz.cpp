// Map files: ground (.gnd) with every cube, surface and light map read back as
// the ground builder does, world descriptions (.rsw), and cell attributes
// (.gat) with their lookups; picked by the first byte.

#include <vector>

#include "fuzz_support.h"
#include "resource/gat_res.h"
#include "resource/gnd_res.h"
#include "resource/rsw_res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::Input in(data, size);
  switch (in.Select(3)) {
    case 0: {
      CGndRes gnd;
      if (gnd.LoadFromMemory(in.RestCopy())) {
        for (int z = 0; z < gnd.m_height; ++z)
          for (int x = 0; x < gnd.m_width; ++x) (void)gnd.GetCube(x, z);
        for (int i = 0; i < gnd.m_surfaceCount; ++i) (void)gnd.GetSurface(i);
        uint8_t lightmap[256];
        for (int i = 0; i < gnd.m_lightmapCount; ++i) (void)gnd.GetLightmap(i, lightmap);
      }
      break;
    }
    case 1: {
      C3dWorldRes rsw;
      (void)rsw.LoadFromMemory(in.Rest());
      break;
    }
    default: {
      C3dAttr gat;
      if (gat.LoadFromMemory(in.Rest())) {
        // A short cell block loads as a whole grid of zero cells (up to 4096
        // x 4096): the walk samples rows and columns instead of every cell.
        const int stepY = 1 + gat.m_height / 64, stepX = 1 + gat.m_width / 64;
        for (int y = 0; y <= gat.m_height; y += stepY)
          for (int x = 0; x <= gat.m_width; x += stepX) (void)gat.GetCell(x, y);
        (void)gat.GetCell(gat.m_width - 1, gat.m_height - 1);
        const float w = static_cast<float>(gat.m_width * gat.m_cellSize);
        const float h = static_cast<float>(gat.m_height * gat.m_cellSize);
        for (float f : {-1.0f, 0.0f, 0.5f, 0.99f, 1.5f}) {
          (void)gat.GetHeight(f * w, f * h);
          (void)gat.GetAttr(f * w, f * h);
        }
      }
      break;
    }
  }
  fuzz::EndInput();
  return 0;
}
