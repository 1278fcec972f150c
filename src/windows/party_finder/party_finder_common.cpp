#include "windows/party_finder/party_finder_common.h"

#include <algorithm>
#include <limits>

#include "session/party_booking_data.h"
#include "session/session_scripts.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/window_access.h"
#include "ui/window_layout.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kClassBases[kPartyJobClassCount + 1] = {0, 1, 5, 11, 24, 30, 37, 43, 56, 64};
constexpr int kFirstClassNameMsg = 1755;
constexpr int kLevelRangeMsg = 2601;
constexpr int kBoxWidth = 280, kBoxHeight = 120;
constexpr int kLevelEditWidth = 40, kLevelEditHeight = 16, kLevelEditLength = 5;
constexpr int kComboHeight = 18, kComboDropHeight = 80;
constexpr int kButtonBarStyle = 2;
constexpr int kBodyTop = 17, kBodyBottomMargin = 21;  // the body is (height - 38) high

}  // namespace

int PartyJobClassBase(int jobClass) {
  return jobClass >= 0 && jobClass < kPartyJobClassCount ? kClassBases[jobClass] : 0;
}

int PartyJobClassSize(int jobClass) {
  if (jobClass == 0) return 1;
  if (jobClass < 0 || jobClass >= kPartyJobClassCount) return 0;
  return kClassBases[jobClass + 1] - kClassBases[jobClass];
}

const char* PartyJobClassName(int jobClass) {
  if (jobClass == 0) return GetMsgStr(kPartyAnyJobMsg);
  if (jobClass < 0 || jobClass >= kPartyJobClassCount) return "?";
  return GetMsgStr(kFirstClassNameMsg + jobClass - 1);
}

bool IsPartyJobCode(int code) { return code >= 1 && code < kClassBases[kPartyJobClassCount]; }

std::string PartyJobLabel(int code) { return IsPartyJobCode(code) ? PartyBookingJobLabel(code) : "?"; }

std::optional<int> ParsePartyLevel(std::string_view text) {
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Beyond 32 bits is simply too high: the range check refuses it.
    value = std::min<long long>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
  }
  return static_cast<int>(value);
}

int PartyMaxBaseLevel() { return SessionScripts().LevelLimits()[1]; }

void ShowPartyFinderBox(const std::string& text) {
  ShowWindowsMessageBox(text.c_str(), kMessageBoxCaption, false, kBoxWidth, kBoxHeight);
}

void ShowPartyLevelRangeBox() { ShowPartyFinderBox(MsgWithNumber(kLevelRangeMsg, PartyMaxBaseLevel())); }

UIStaticText* MakePartyTitle(UIWindow& wnd, const std::string& text) {
  auto* title = new UIStaticText();
  title->Create(wnd.m_w - 32, 15);
  title->Move(16, 2);
  title->m_shadow = 1;
  title->SetTextEllipsis(text.c_str());
  wnd.AddChild(title);
  return title;
}

UIStaticText* MakePartyLabel(UIWindow& wnd, const char* text, int x, int y) {
  auto* label = new UIStaticText();
  label->Create(wnd.m_w - 10, 30);
  label->Move(x, y);
  label->m_shadow = 1;
  label->SetText(text, 1);
  wnd.AddChild(label);
  return label;
}

UIEditCtrl* MakePartyLevelEdit(UIWindow& wnd) {
  auto* edit = new UIEditCtrl();
  edit->Create(kLevelEditWidth, kLevelEditHeight);
  edit->Move(50, 20);
  edit->SetMaxLength(kLevelEditLength);
  edit->SetBackColor(232, 232, 232);
  edit->SetFrameColor(100, 100, 100);
  edit->m_noFrame = 0;
  wnd.AddChild(edit);
  return edit;
}

UIComboBoxDefWnd* MakePartyCombo(UIWindow& wnd, int x, int y, int w) {
  auto* combo = new UIComboBoxDefWnd();
  combo->m_dropHeight = kComboDropHeight;
  combo->m_bgRed = combo->m_bgGreen = combo->m_bgBlue = 232;
  combo->m_frameRed = combo->m_frameGreen = combo->m_frameBlue = 100;
  combo->Create(w, kComboHeight);
  combo->Move(x, y);
  wnd.AddChild(combo);
  return combo;
}

void DrawPartyFrameTop(UIWindow& wnd) {
  DrawTitleBar(wnd, true, "", wnd.m_w);
  const int bodyHeight = wnd.m_h - kBodyTop - kBodyBottomMargin;
  if (bodyHeight > 0) wnd.FillRect(0, kBodyTop, wnd.m_w, bodyHeight, GetColorChip(2, 2));
}

void DrawPartyFrameBottom(UIWindow& wnd) { DrawButtonBar(wnd, kButtonBarStyle, wnd.m_w, 1); }

void TogglePartyMinimised(UIWindow& wnd, bool& minimised, int& fullHeight, int smallHeight) {
  if (minimised) {
    wnd.Resize(wnd.m_w, fullHeight);
  } else {
    fullHeight = wnd.m_h;
    wnd.Resize(wnd.m_w, smallHeight);
  }
  minimised = !minimised;
  wnd.Invalidate();
}

UILayoutRecord* KeepPartyLayout(UIWindow& wnd, intptr_t record, int minW, int minH) {
  auto* info = reinterpret_cast<UILayoutRecord*>(record);
  if (!info) return nullptr;
  if (info->rect.w < minW || info->rect.h < minH || !info->rect.IsValid(UIScreenWidth(), UIScreenHeight()))
    info->Reset();
  wnd.Move(info->rect.x, info->rect.y);
  return info;
}

void StorePartyLayout(const UIWindow& wnd, UILayoutRecord* record) {
  if (record) record->rect = {wnd.m_x, wnd.m_y, wnd.m_w, wnd.m_h};
}

void LoadPartyRegions(UIComboBoxDefWnd& regionBox, PartyRegionMaps& maps, int firstRegion) {
  regionBox.ResetContent();
  maps.clear();
  for (CPartyBookingRegion& region : ReadPartyBookingRegions(firstRegion)) {
    if (region.m_named) regionBox.AddItem(region.m_name.c_str(), 0);
    maps[region.m_number] = std::move(region.m_maps);
  }
  regionBox.SetCurSel(0);
}

bool FillPartyMapBox(UIComboBoxDefWnd& mapBox, const PartyRegionMaps& maps, int region) {
  mapBox.ResetContent();
  const auto found = maps.find(region);
  if (found == maps.end()) return false;
  for (const CPartyBookingMapInfo& map : found->second) mapBox.AddItem(map.m_name.c_str(), 0);
  return true;
}
