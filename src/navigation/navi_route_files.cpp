// The route files of the navigation window: plain text lists of map
// positions the player keeps in the "Navigationdata" folder beside the
// program. The window lists them in a drop-down and reads a chosen one into
// the navigation manager's result list. Nothing here writes them.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "navigation/navi_manager.h"
#include "navigation/navi_windows.h"
#include "platform/assert.h"
#include "platform/host_file.h"
#include "platform/paths.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"

namespace {

constexpr const char* kRouteFolder = "Navigationdata\\";
constexpr const char* kRoutePattern = "*.txt";
// A line is read into a buffer of this size; a longer one comes in pieces,
// each piece taken as a line of its own.
constexpr size_t kLineBuffer = 1024;
// Token separators; a carriage return is none, so it stays on the last token.
constexpr std::string_view kSeparators = "\t ,\n";

constexpr int kDropWidth = 160;
constexpr int kDropLine = 16;
constexpr int kDropMaxHeight = 160;
constexpr int kDropRight = 165;
constexpr int kDropTop = 36;

// Only plain names found in the folder: nothing that could lead out of it.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

std::vector<std::string> Tokens(std::string_view line) {
  std::vector<std::string> tokens;
  size_t pos = 0;
  while (pos < line.size()) {
    const size_t start = line.find_first_not_of(kSeparators, pos);
    if (start == std::string_view::npos) break;
    const size_t end = line.find_first_of(kSeparators, start);
    tokens.emplace_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    pos = end == std::string_view::npos ? line.size() : end;
  }
  return tokens;
}

}  // namespace

void UINavigationV4Wnd::OpenRouteFileList() {
  if (GetWnd(kWndComboDrop)) DeleteWnd(kWndComboDrop);
  m_routeFiles.clear();
  std::vector<plat::DirEntry> found;
  plat::ListDirectory(std::string(kRouteFolder) + kRoutePattern, found);
  for (const plat::DirEntry& entry : found) {
    if (!entry.isDirectory && IsPlainFileName(entry.name)) m_routeFiles.push_back(entry.name);
  }
  if (m_routeFiles.empty()) return;
  UIWindow* drop = MakeWnd(kWndComboDrop);
  if (!drop) return;
  for (const std::string& name : m_routeFiles)
    drop->SendMsg(this, kMsgComboAdd, reinterpret_cast<intptr_t>(name.c_str()));
  drop->SendMsg(this, kMsgListSelect, 0);
  const int count = static_cast<int>(std::min<size_t>(m_routeFiles.size(), kDropMaxHeight / kDropLine));
  drop->Resize(kDropWidth, std::min(kDropLine * count, kDropMaxHeight));
  drop->SendMsg(this, kMsgComboNotifyWnd, kWndNavi);
  int x = m_w - kDropRight, y = kDropTop;
  LocalToScreen(&x, &y);
  drop->Move(x, y);
}

bool UINavigationV4Wnd::LoadRouteFile(int index) {
  if (index < 0 || index >= static_cast<int>(m_routeFiles.size())) return false;
  const std::string& name = m_routeFiles[static_cast<size_t>(index)];
  if (!IsPlainFileName(name)) return false;
  plat::HostFile file;
  if (!file.Open(std::string(kRouteFolder) + name, plat::HostFile::Mode::Read)) return false;
  NaviManager* manager = NaviManager::GetInstance();
  TOLV_ASSERT(manager);
  NaviManager& navi = *manager;
  navi.ClearRouteList();

  // Lines end at each line feed (kept, as the separators drop it) or where the
  // buffer is full.
  std::string line;
  char chunk[4096];
  const auto takeLine = [&navi, &line] {
    // A line is a C text: it ends at its first zero byte.
    navi.AddRouteFileLine(Tokens(std::string_view(line).substr(0, line.find('\0'))));
    line.clear();
  };
  for (int64_t n = file.Read(chunk, sizeof chunk); n > 0; n = file.Read(chunk, sizeof chunk)) {
    for (int64_t i = 0; i < n; ++i) {
      line.push_back(chunk[i]);
      if (chunk[i] == '\n' || line.size() == kLineBuffer - 1) takeLine();
    }
  }
  if (!line.empty()) takeLine();
  file.Close();

  navi.FinishRouteList();
  // Playback feeds the same list back through the manager.
  if (navi.GetRouteCount() > 0) navi.RecordRouteListForReplay();
  FillResultList();
  SendMsg(this, kMsgButtonClick, kNaviCtlRouteFileLoaded);
  return true;
}
