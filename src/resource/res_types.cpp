#include "resource/res_types.h"

#include "resource/act_res.h"
#include "resource/bitmap_res.h"
#include "resource/pal_res.h"
#include "resource/res_mgr.h"
#include "resource/rma_res.h"
#include "resource/spr_res.h"

void RegisterResourceTypes(CResMgr& mgr, ResTypePrototypes higher) {
  // The order is the type index; keep it. Types whose loaders are not built
  // yet (cell attributes, emblems, effects, ground, IMF, waves, worlds) are
  // registered without a prototype so the indexes do not move when they come.
  mgr.RegisterType("act", "sprite\\", std::make_unique<CActRes>());
  mgr.RegisterType("rma", "model\\", std::make_unique<CRmaRes>());
  mgr.RegisterType("gat", "", nullptr);
  mgr.RegisterType("bmp", "texture\\", std::make_unique<CBitmapRes>());
  mgr.RegisterType("tga", "texture\\", std::make_unique<CBitmapRes>());
  mgr.RegisterType("jpg", "texture\\", std::make_unique<CBitmapRes>());
  mgr.RegisterType("ebm", "..\\_tmpEmblem\\", nullptr);
  mgr.RegisterType("str", "texture\\effect\\", nullptr);
  mgr.RegisterType("gnd", "", nullptr);
  mgr.RegisterType("imf", "imf\\", nullptr);
  mgr.RegisterType("rsm", "model\\", std::move(higher.rsm));
  mgr.RegisterType("rsx", "model\\", std::move(higher.rsx));
  mgr.RegisterType("gr2", "model\\3dmob\\", std::move(higher.gr2));
  mgr.RegisterType("pal", "palette\\", std::make_unique<CPaletteRes>());
  mgr.RegisterType("spr", "sprite\\", std::make_unique<CSprRes>());
  mgr.RegisterType("wav", "wav\\", nullptr);
  mgr.RegisterType("rsw", "", nullptr);
}
