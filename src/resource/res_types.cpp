#include "resource/res_types.h"

#include "resource/act_res.h"
#include "resource/bitmap_res.h"
#include "resource/ebm_res.h"
#include "resource/gat_res.h"
#include "resource/gnd_res.h"
#include "resource/imf_res.h"
#include "resource/pal_res.h"
#include "resource/res_mgr.h"
#include "resource/rma_res.h"
#include "resource/rsw_res.h"
#include "resource/spr_res.h"
#include "resource/str_res.h"
#include "resource/wave_res.h"

void RegisterResourceTypes(CResMgr& mgr, ResTypePrototypes higher) {
  // The order is the type index; keep it.
  mgr.RegisterType("act", "sprite\\", std::make_unique<CActRes>());
  mgr.RegisterType("rma", "model\\", std::make_unique<CRmaRes>());
  mgr.RegisterType("gat", "", std::make_unique<C3dAttr>());
  mgr.RegisterType("bmp", "texture\\", std::make_unique<CBitmapRes>());
  mgr.RegisterType("tga", "texture\\", std::make_unique<CBitmapRes>());
  mgr.RegisterType("jpg", "texture\\", std::make_unique<CBitmapRes>());
  mgr.RegisterType("ebm", "..\\_tmpEmblem\\", std::make_unique<CEmblemRes>());
  mgr.RegisterType("str", "texture\\effect\\", std::make_unique<CEZeffectRes>());
  mgr.RegisterType("gnd", "", std::make_unique<CGndRes>());
  mgr.RegisterType("imf", "imf\\", std::make_unique<CImfRes>());
  mgr.RegisterType("rsm", "model\\", std::move(higher.rsm));
  mgr.RegisterType("rsx", "model\\", std::move(higher.rsx));
  mgr.RegisterType("gr2", "model\\3dmob\\", std::move(higher.gr2));
  mgr.RegisterType("pal", "palette\\", std::make_unique<CPaletteRes>());
  mgr.RegisterType("spr", "sprite\\", std::make_unique<CSprRes>());
  mgr.RegisterType("wav", "wav\\", std::make_unique<CWave>());
  mgr.RegisterType("rsw", "", std::make_unique<C3dWorldRes>());
}
