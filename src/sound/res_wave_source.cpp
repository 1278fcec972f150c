#include "sound/res_wave_source.h"

#include "resource/res_mgr.h"
#include "resource/wave_res.h"

bool CResWaveSource::GetWaveImage(const std::string& name, std::vector<uint8_t>* image) {
  CResMgr* resMgr = CResMgr::GetInstance();
  if (!resMgr) return false;
  // Names ending in ".wav" give wave resources (or null when that type has
  // no class); the cast guards against a differently registered extension.
  auto* wave = dynamic_cast<CWave*>(resMgr->GetResByString(name));
  if (!wave || wave->GetData().empty()) return false;
  *image = wave->GetData();
  return true;
}
