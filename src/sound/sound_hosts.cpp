#include "sound/sound_hosts.h"

#include "app/mode_draw_host.h"
#include "sound/opening_video.h"
#include "sound/res_wave_source.h"
#include "sound/sound_mgr.h"

namespace {

CResWaveSource g_waveSource;

}  // namespace

void InstallSoundHosts() {
  CSoundMgr::SetWaveSource(&g_waveSource);
  ModeDrawHost& draw = GetModeDrawHost();
  draw.fadeOutStream = CSoundMgr::FadeOutStream;
  draw.fadeInStream = CSoundMgr::FadeInStream;
}

void ClearSoundHosts() {
  CSoundMgr::SetWaveSource(nullptr);
  ModeDrawHost& draw = GetModeDrawHost();
  draw.fadeOutStream = nullptr;
  draw.fadeInStream = nullptr;
}

void ListSoundHosts(HostList& out) {
  out.push_back({"CSoundMgr::WaveSource", CSoundMgr::GetWaveSource() != nullptr});
  out.push_back({"COpeningVideo::FrameSink", COpeningVideo::HasFrameSink()});
  out.push_back({"COpeningVideo::PumpMessages", COpeningVideo::HasMessagePump()});
}
