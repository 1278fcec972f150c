// The tooltip of the player's status icons: the icons stand in columns at the
// right edge of the screen (30 x 30 in cells of 45 x 35, from y 168 down);
// the mouse resting on one shows the status description from the Lua status
// tables and the time the status has left, which runs while the mouse stays.

#include "mode/status_tooltip.h"

#include <string>

#include "app/lua_bridge.h"
#include "mode/player_statuses.h"
#include "net/replay_mgr.h"
#include "platform/clock.h"
#include "session/item_data.h"
#include "session/session_equipment.h"
#include "session/session_inventory.h"
#include "session/session_scripts.h"
#include "ui/balloon_text.h"
#include "ui/msg_str.h"
#include "ui/window_access.h"

namespace {

constexpr int kIconTop = 168, kCellWidth = 45, kCellHeight = 35, kRightMargin = 18;
constexpr int32_t kNoEnd = 999999;
constexpr int kHoursText = 1697, kMinutesText = 1807, kSecondsText = 1808;
constexpr int kStatusListedAs12 = 42;
constexpr int kCounterStatus = 373, kAmmoStatus = 695;
constexpr int kBalloonSetupWidth = 35;
constexpr uint32_t kBalloonColour = 0xC0C0C0;
constexpr uint32_t kAmmoLineColour = 0xFABEBE;
// A description longer than this many lines is cut (a script that answers
// every line number would otherwise never end the list).
constexpr int kMaxLines = 64;

// Puts the time text where a line's "%s" stands; the line comes from the
// scripts and is never used as a format itself.
std::string WithTime(const std::string& line, const std::string& time) {
  const size_t at = line.find("%s");
  return at == std::string::npos ? line : line.substr(0, at) + time + line.substr(at + 2);
}

}  // namespace

int StatusIconIndexAt(int x, int y, int screenWidth, int screenHeight, int count) {
  const int rows = (screenHeight - 169) / kCellHeight;
  if (rows <= 0 || count <= 0) return -1;
  const int columns = count / rows + (count % rows ? 1 : 0);
  const int right = screenWidth - kRightMargin;
  if (x < right - columns * kCellWidth + 15 || x > right || y < kIconTop || y > rows * kCellHeight + kIconTop)
    return -1;
  const int dx = right - x, dy = y - kIconTop;
  const int c = (dx + kCellWidth - 1) / kCellWidth * kCellWidth;
  const int r = (dy + kCellHeight - 1) / kCellHeight * kCellHeight;
  if ((dx > c - 15 && dx < c) || (dy > r - 5 && dy < r)) return -2;  // between icons
  const int index = dy / kCellHeight + dx / kCellWidth * rows;
  return index < count ? index : -2;
}

std::string* FormatStatusTimeLeft(std::string* out, int id, int* outId) {
  out->clear();
  const StatusIconRecord* found = nullptr;
  for (const StatusIconRecord& e : g_statusIconList) {
    const int listed = e.statusId == kStatusListedAs12 ? 12 : e.statusId;
    if (listed == id) {
      found = &e;
      break;
    }
  }
  if (outId) *outId = found ? found->statusId : -1;
  if (!found || found->endTime == kNoEnd || found->endTime == 0) return out;
  int64_t seconds = 0;
  const CReplayMgr* replay = CReplayMgr::GetInstance();
  if (g_replayPlaying && replay) {
    const int64_t left = int64_t{found->endTime} - replay->GetPlayClock();
    seconds = left < 1000 ? 0 : left / 1000;
  } else {
    seconds = int64_t{static_cast<uint32_t>(found->endTime)} / 1000 - plat::GetTickMs() / 1000;
  }
  if (seconds < 0) seconds = 0;
  const int64_t parts[3] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
  const int texts[3] = {kHoursText, kMinutesText, kSecondsText};
  for (int i = 0; i < 3; ++i) {
    if (parts[i] == 0) continue;
    if (!out->empty()) *out += ' ';
    *out += std::to_string(parts[i]) + ' ' + GetMsgStr(texts[i]);
  }
  return out;
}

bool IsTimerIconWithExtraLine(int id) { return id == kCounterStatus || id == kAmmoStatus; }

bool IsStatusIconShown(int id) {
  for (const StatusIconRecord& e : g_statusIconList)
    if (e.statusId == id) return true;
  return false;
}

void CStatusTooltip::Update(int x, int y) {
  UITransBalloonText* balloon = m_balloon;
  if (balloon) balloon->SetShow(false);
  const int w = UIScreenWidth(), h = UIScreenHeight();
  const int count = static_cast<int>(g_statusIconList.size());
  const int index = StatusIconIndexAt(x, y, w, h, count);
  if (index == -1) {
    m_index = -1;
    return;
  }
  if (index < 0) return;  // between icons
  const int id = g_statusIconList[static_cast<size_t>(index)].statusId;
  CLuaBridge* lua = SessionScripts().m_luaBridge;
  int showTime = 0, timeLine = -1;
  if (lua) CallLuaFunction(lua, "GetTimeLimitInfo", "d>dd", id, &showTime, &timeLine);
  std::string timeText;
  if (showTime) FormatStatusTimeLeft(&timeText, id, nullptr);

  if (id != m_index || !balloon || IsTimerIconWithExtraLine(id)) {
    if (!balloon) {
      balloon = new UITransBalloonText();
      balloon->Create(50, 50);
      AddWnd(balloon);
      balloon->SetShow(false);  // shown once it has a description
      balloon->SetTextColor(kBalloonColour);
      m_balloon = balloon;
    } else {
      balloon->SetText(" ", kBalloonSetupWidth);
    }
    bool first = true;
    if (id == kAmmoStatus) {
      // The ammunition in use describes itself: its name and how many are left.
      const CItemData ammo = SessionInventory().GetInventoryItemByIndex(SessionEquipment().AmmoIndex());
      if (ammo.m_index != 0) {
        const std::string shown = ammo.GetItemName() + " : " + std::to_string(ammo.m_count);
        balloon->SetText(shown, kBalloonSetupWidth);
        balloon->SetLine(shown, kAmmoLineColour);
        first = false;
      }
    }
    for (int line = 1; lua && id != kAmmoStatus && line <= kMaxLines; ++line) {
      const char* text = nullptr;
      int red = 0, green = 0, blue = 0;
      if (!CallLuaFunction(lua, "GetStateIconDescript", "dd>sddd", id, line, &text, &red, &green, &blue)) break;
      if (!text || !*text) break;
      std::string shown = line == timeLine ? WithTime(text, timeText) : std::string(text);
      const uint32_t colour = static_cast<uint32_t>(red + green * 256 + blue * 65536);
      if (first) {
        balloon->SetText(shown, kBalloonSetupWidth);
        balloon->SetLine(shown, colour);
        first = false;
      } else {
        balloon->AddLine(shown, colour);
      }
    }
    const int rows = (h - 169) / kCellHeight;
    const int right = w - kRightMargin;
    if (!first) {
      balloon->SetShow(true);
      int by = index % rows * kCellHeight + 171;
      if (by + balloon->m_h > h) by = h - balloon->m_h;
      balloon->Move(right - index / rows * kCellWidth - balloon->m_w - 30, by);
    }
    m_index = id;
  } else if (!balloon->GetLines().empty() && !balloon->GetLines().front().empty()) {
    balloon->SetShow(true);
  }
  if (showTime && !timeText.empty() && timeLine != -1 && balloon && lua) {
    const char* format = nullptr;
    if (CallLuaFunction(lua, "GetStateIconDescript", "dd>s", id, timeLine, &format) && format)
      balloon->SetLineText(WithTime(format, timeText), timeLine - 1);
  }
}
