#include "sound/sound_hosts.h"

#include "app/mode_draw_host.h"
#include "platform/saved_hosts.h"
#include "sound/opening_video.h"
#include "sound/res_wave_source.h"
#include "sound/sound_mgr.h"
#include "sound/web_browser.h"

namespace {

// What InstallSoundHosts changed in the shared hosts, for ClearSoundHosts.
SavedHosts g_saved;

CResWaveSource g_waveSource;

}  // namespace

void InstallSoundHosts() {
  CSoundMgr::SetWaveSource(&g_waveSource);
  g_saved.Edit(GetModeDrawHost(), [](auto& edit) {
    edit(&ModeDrawHost::fadeOutStream, CSoundMgr::FadeOutStream);
    edit(&ModeDrawHost::fadeInStream, CSoundMgr::FadeInStream);
  });
}

void ClearSoundHosts() {
  CSoundMgr::SetWaveSource(nullptr);
  g_saved.Restore();
}

void ListSoundHosts(HostList& out) {
  out.push_back({"CSoundMgr::WaveSource", CSoundMgr::GetWaveSource() != nullptr});
  out.push_back({"COpeningVideo::FrameSink", COpeningVideo::HasFrameSink()});
  out.push_back({"COpeningVideo::PumpMessages", COpeningVideo::HasMessagePump()});
  out.push_back({"CWebBrowser::ViewMaker", CWebBrowser::HasViewMaker()});
  out.push_back({"CWebBrowser::SignInHook", CWebBrowser::HasSignInHook()});
}
