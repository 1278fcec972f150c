#include "windows/chat/chat_tabs.h"

#include <cstdio>

#include "resource/file.h"
#include "session/session_option_switches.h"

namespace {

// Process-wide: the tabs outlive the chat window.
SubChatTabLists g_chatTabs;

constexpr int kWriteMode = 0x1001;

void AppendTab(std::string& out, int number, const SubChatTab& tab, bool docked) {
  char line[64];
  std::snprintf(line, sizeof line, "ChatSubWnd_%d = {\r\n", number);
  out += line;
  std::snprintf(line, sizeof line, "\tXPos = %d,\r\n\tYPos = %d,\r\n", docked ? 0 : tab.x, docked ? 0 : tab.y);
  out += line;
  std::snprintf(line, sizeof line, "\tWidth = %d,\r\n\tHeight = %d,\r\n", docked ? 0 : tab.width,
                docked ? 0 : tab.height);
  out += line;
  out += docked ? "\tTabState = \"On\",\r\n" : "\tTabState = \"Off\",\r\n";
  out += "\tTabName = " + LuaQuoted(tab.name) + ",\r\n";
  for (size_t k = 0; k < tab.options.size(); ++k) {
    std::snprintf(line, sizeof line, "\toption%zu = %d,\r\n", k + 1, tab.options[k] ? 1 : 0);
    out += line;
  }
  out += "}\r\n\r\n";
}

}  // namespace

SubChatTabLists& GetChatTabs() { return g_chatTabs; }

bool CanDragChatWnd() { return SessionOptions().m_canDragWnd != 0; }

int TotalChatTabs() { return static_cast<int>(g_chatTabs.attached.size() + g_chatTabs.detached.size()); }

void RenumberChatTabs(std::map<int, SubChatTab>& tabs) {
  std::map<int, SubChatTab> renumbered;
  int key = 0;
  for (auto& [oldKey, tab] : tabs) renumbered.emplace(key++, std::move(tab));
  tabs.swap(renumbered);
}

std::string LuaQuoted(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03u", c);  // Lua's decimal escape
      out += escape;
    } else {
      out += ch;
    }
  }
  return out += '"';
}

std::string BuildChatLayoutText(const SubChatTabLists& tabs, bool canDragWnd) {
  std::string out = canDragWnd ? "CanDragWnd = 1\r\n\r\n" : "CanDragWnd = 0\r\n\r\n";
  int number = 1;
  for (const auto& [key, tab] : tabs.attached) AppendTab(out, number++, tab, true);
  for (const auto& [key, tab] : tabs.detached) AppendTab(out, number++, tab, false);
  return out;
}

bool SaveChatWndInfo(const SubChatTabLists& tabs, bool canDragWnd) {
  const std::string text = BuildChatLayoutText(tabs, canDragWnd);
  CFile file;
  if (!file.Open(kChatLayoutFile, kWriteMode, false, true)) return false;
  const bool written = file.Write(text.data(), static_cast<uint32_t>(text.size()));
  return file.Close() && written;
}
