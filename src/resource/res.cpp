#include "resource/res.h"

#include "platform/clock.h"
#include "platform/message_box.h"

namespace {

std::atomic<ResErrorBoxHandler> g_errorBoxHandler{nullptr};
thread_local bool t_quiet = false;

void DefaultErrorBox(const plat::BoxText& text) {
  plat::ShowMessageBox("Error", text, plat::MsgButtons::Ok, plat::MsgIcon::Error);
}

}  // namespace

void ResErrorBox(const plat::BoxText& text) {
  if (t_quiet) return;
  ResErrorBoxHandler handler = g_errorBoxHandler.load();
  (handler ? handler : DefaultErrorBox)(text);
}

void SetResErrorBoxHandler(ResErrorBoxHandler handler) { g_errorBoxHandler.store(handler); }

ResErrorBoxHandler GetResErrorBoxHandler() { return g_errorBoxHandler.load(); }

ResErrorBoxQuiet::ResErrorBoxQuiet(bool quiet) : m_previous(t_quiet) { t_quiet = quiet; }
ResErrorBoxQuiet::~ResErrorBoxQuiet() { t_quiet = m_previous; }

CRes::CRes() = default;
CRes::~CRes() = default;

bool CRes::LoadFromBuffer(const char*, const uint8_t*, size_t) { return false; }

void CRes::ReportMissingFile(const std::string& name) { ResErrorBox("ResourceError : Can't find file " + name + "\n"); }

int CRes::Lock() { return m_lockCount.fetch_add(1) + 1; }

int CRes::Unlock() {
  m_lastUseTime.store(plat::GetTickMs(), std::memory_order_relaxed);
  return m_lockCount.fetch_sub(1) - 1;
}

void CRes::SetName(std::string_view fullName, int typeIndex) {
  m_name.assign(fullName);
  m_typeIndex = typeIndex;
  m_lastUseTime.store(plat::GetTickMs(), std::memory_order_relaxed);
}
