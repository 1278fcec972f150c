#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "navigation/navi_manager.h"
#include "navigation/navi_windows.h"
#include "navigation/world_map_wnd.h"
#include "navigation/world_view_data.h"
#include "platform/assert.h"
#include "platform/clock.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "resource/spr_res.h"
#include "session/session_current_map.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/list_box_variants.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/static_text.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/replay_hooks.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"
#include "world/mode_services.h"

namespace {

// Message texts of the window.
enum : int {
  kTextTitle = 2221,
  kTextCategoryAll = 2206,
  kTextCountStart = 3207,
  kTextCountFormat = 3210,
  kTextStopRoute = 2239,
  kTextPreviewHint = 3215,
  kTipClose = 3045,
  kTipMaximise = 2203,
  kTipMinimise = 2204,
  kTipHelp = 2205,
  kTipBack = 3208,
  kTipSearch = 2196,
  kTipRouteFiles = 2201,
  kTipService = 3212,
  kTipShare = 3206,
  kTipDirections = 2197,
  kTipRoadIcon = 3211,
  kTipGuide = 3205,
  kBandHundred = 2449,
};

constexpr int kOff = -1000;
constexpr int kNeverPlaced = -1;  // the saved place's x and y before the first save
constexpr int kSearchBytes = 30;
constexpr int kHintMs = 5000;
constexpr size_t kHintLineBytes = 38;
constexpr int kHintBoxX = 12;
constexpr int kHintBoxY = 272;
constexpr int kHintBoxHeight = 30;
constexpr uint32_t kHintBoxTint = 0x66FFFFFF;  // the picture's own colours at alpha 0x66
constexpr int kPreviewSpan = 265;              // cells per picture pixel: the larger side over this
constexpr int kShareUnknown = 1000;
constexpr uint32_t kGrey = 0xCCCCCC;
constexpr int kSpriteBox = 116;  // an NPC's or monster's animation
constexpr uint32_t kSpriteCycleMs = 1500;
constexpr uint32_t kPathDot = 0x0AF0F0;      // yellow (GDI order)
constexpr uint32_t kCrossHair = 0x000022AA;  // dark red 0xAA2200 (GDI order)

// The manager lives from start-up to shutdown, longer than any window.
NaviManager& Navi() {
  NaviManager* navi = NaviManager::GetInstance();
  TOLV_ASSERT(navi);
  return *navi;
}

std::string Folder3(const char* name) { return UiPath(std::string("navigation_interface3\\") + name); }

UIBitmapButton* StemButton(UIWindow& wnd, int id, int x, int y, const char* stem, int tip) {
  const std::string base = Folder3(stem);
  UIBitmapButton* button =
      MakeBitmapButton(wnd, id, x, y, base + "_normal.bmp", base + "_over.bmp", base + "_press.bmp");
  if (button) button->SetToolTip(GetMsgStr(tip));
  return button;
}

bool ReplayPlaying() { return GetUIReplaySink().IsPlaying(); }

// The monster's count band: " (text)" by the number of monsters, or nothing.
std::string CountBand(const CNavi_Object* monster) {
  if (!monster) return {};
  const int h = monster->GetValueHigh();
  if (h <= 0) return {};
  const int id = h >= 100  ? kBandHundred
                 : h >= 50 ? kBandHundred + 1
                 : h >= 20 ? kBandHundred + 2
                 : h >= 5  ? kBandHundred + 3
                           : kBandHundred + 4;
  return std::string(" (") + GetMsgStr(id) + ")";
}

// The message's first "%d" replaced by the number; the message is never
// used as a format.
std::string FormatCount(const std::string& format, int n) {
  const size_t at = format.find("%d");
  if (at == std::string::npos) return format;
  return format.substr(0, at) + std::to_string(n) + format.substr(at + 2);
}

// The text in pieces of at most bytes bytes, cut between characters.
std::vector<std::string> CutIntoLines(std::string_view text, size_t bytes) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::string piece = CutTextToBytes(text, bytes);
    if (piece.empty()) piece = std::string(text.substr(0, 1));
    text.remove_prefix(piece.size());
    lines.push_back(std::move(piece));
  }
  return lines;
}

std::string Cell(int x, int y) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, " [%d,%d]", x, y);
  return buffer;
}

}  // namespace

UINavigationV4Wnd::UINavigationV4Wnd() { m_id = kWndNavi; }
UINavigationV4Wnd::~UINavigationV4Wnd() = default;

void UINavigationV4Wnd::OnCreate(int width, int height) {
  NaviManager& navi = Navi();
  const auto place = [this](UIWindow* control, int x, int y) {
    if (control) m_placed.push_back({control, x, y});
  };
  m_miniClose = StemButton(*this, kNaviCtlClose, kOff, kOff, "btn_close", kTipClose);
  m_maximise = StemButton(*this, kNaviCtlMaximise, kOff, kOff, "btn_maximize", kTipMaximise);
  // This box shares the "service" box's id, so a click on it reaches the
  // service handler; it has no action of its own.
  m_minimiseBox = MakeCheckBox(*this, kNaviCtlService, 110, 12, "Minimize", 9, 321, 0, GetMsgStr(kTipMinimise));
  place(m_minimiseBox, 9, 321);
  m_roadIconButton = MakeBitmapButton(*this, kNaviCtlRoadIcon, 237, 317, "", "", "");
  if (m_roadIconButton) m_roadIconButton->SetToolTip(GetMsgStr(kTipRoadIcon));
  place(m_roadIconButton, 237, 317);
  SetRoadIcon(navi.GetRoadIcon());
  place(StemButton(*this, kNaviCtlGuide, 203, 317, "btn_roadlistwnd", kTipGuide), 203, 317);

  m_results = new UIListBox_NaviSearch();
  m_results->Create(1, 70, 138, 244, 0);
  m_results->m_id = kNaviCtlResults;
  AddChild(m_results);
  place(m_results, 1, 70);
  m_routes = new UIListBox_NaviSearch();
  m_routes->Create(139, 166, 132, 80, 0);
  m_routes->m_id = kNaviCtlRoutes;
  m_routes->m_bgRed = 240;
  m_routes->m_bgGreen = 244;
  m_routes->m_bgBlue = 253;
  AddChild(m_routes);
  place(m_routes, 139, 166);

  m_service = MakeCheckBox(*this, kNaviCtlService, 110, 12, "service", 146, 247, navi.ServiceFlags().flag1 ? 1 : 0,
                           GetMsgStr(kTipService));
  place(m_service, 146, 247);
  place(StemButton(*this, kNaviCtlShare, 145, 263, "btn_share", kTipShare), 145, 263);
  place(StemButton(*this, kNaviCtlDirections, 145, 288, "btn_getdirections", kTipDirections), 145, 288);

  m_resultCount = new UIStaticText();
  m_resultCount->Create(100, 20);
  m_resultCount->Move(20, 48);
  m_resultCount->SetTextColor(0, 0, 0);
  m_resultCount->SetText(GetMsgStr(kTextCountStart), 0);
  AddChild(m_resultCount);
  place(m_resultCount, 20, 48);

  place(MakeCloseButton(*this, GetMsgStr(kTipClose), width), width - 14, 3);
  place(MakeMinimizeButton(*this, GetMsgStr(kTipMinimise), width), width - 28, 3);
  const std::string help = UiPath("navigation_interface\\NaviHelp_off.bmp");
  const std::string helpOn = UiPath("navigation_interface\\NaviHelp_on.bmp");
  UIBitmapButton* helpButton = MakeBitmapButton(*this, kNaviCtlHelp, width - 42, 3, help, helpOn, helpOn);
  if (helpButton) helpButton->SetToolTip(GetMsgStr(kTipHelp));
  place(helpButton, width - 42, 3);
  place(StemButton(*this, kNaviCtlRouteFiles, 236, 21, "btn_Navidata_Open", kTipRouteFiles), 236, 21);

  m_searchEdit = new UIBitmapEditCtrl();
  m_searchEdit->Create(113, 18);
  m_searchEdit->Move(94, 21);
  m_searchEdit->SetBitmap(Folder3("bg_search.bmp").c_str());
  m_searchEdit->SetMaxLength(kSearchBytes);
  m_searchEdit->m_id = kNaviCtlSearchEdit;
  AddChild(m_searchEdit);
  place(m_searchEdit, 94, 21);
  place(StemButton(*this, kNaviCtlSearch, 207, 21, "btn_searchbar", kTipSearch), 207, 21);
  const std::string back = Folder3("bt_back.bmp"), backOn = Folder3("bt_back_on.bmp");
  UIBitmapButton* backButton = MakeBitmapButton(*this, kNaviCtlBack, 4, 21, back, backOn, backOn);
  if (backButton) backButton->SetToolTip(GetMsgStr(kTipBack));
  place(backButton, 4, 21);

  m_category = new UIComboBox_BmpWnd();
  m_category->m_bgRed = m_category->m_bgGreen = m_category->m_bgBlue = 232;
  m_category->m_frameRed = m_category->m_frameGreen = m_category->m_frameBlue = 100;
  m_category->m_dropHeight = 67;
  m_category->Create(61, 18, Folder3("dropdown_on"), Folder3("bg_combo.bmp"));
  m_category->Move(29, 21);
  AddChild(m_category);
  for (int i = 0; i < 4; ++i) m_category->AddItem(GetMsgStr(kTextCategoryAll + i), static_cast<uint32_t>(i));
  m_category->SetCurSel(std::clamp(navi.GetSearchCategory(), 0, 3));
  place(m_category, 29, 21);
  RefreshLayout();
}

void UINavigationV4Wnd::ApplyForm(Form form) {
  const bool mini = form == Form::Minimised;
  UIWindow::Resize(mini ? kMiniWidth : kWidth, mini ? kMiniHeight : kHeight);
  const std::vector<UIWindow*> listOnly = {m_resultCount, m_results, m_routes, m_service};
  for (const Placed& p : m_placed) {
    bool shown = !mini;
    if (form == Form::Map) {
      shown = std::find(listOnly.begin(), listOnly.end(), p.control) == listOnly.end() &&
              p.control->m_id != kNaviCtlShare && p.control->m_id != kNaviCtlDirections;
    }
    p.control->Move(shown ? p.x : kOff, shown ? p.y : kOff);
  }
  if (m_miniClose) m_miniClose->Move(mini ? m_w - 15 : kOff, mini ? 2 : kOff);
  if (m_maximise) m_maximise->Move(mini ? m_w - 32 : kOff, mini ? 2 : kOff);
  Invalidate();
}

void UINavigationV4Wnd::ShowFullWithLists() { ApplyForm(Form::Lists); }

void UINavigationV4Wnd::RefreshLayout() {
  NaviManager& navi = Navi();
  if (navi.IsMinimised())
    ApplyForm(Form::Minimised);
  else
    ApplyForm(navi.GetPanelState() != 0 ? Form::Map : Form::Lists);
  SetShow(!navi.IsHidden());
  FillResultList();
  SelectResultGroup(navi.GetSelectedGroup());
  if (m_routes) m_routes->m_curSel = navi.GetSelectedEntry();
  navi.UpdateGuide();
  navi.MakeStepText1();
  navi.MakeStepText2();
  navi.MakeDestText();
  navi.MakeMiniText1();
  navi.MakeMiniText2();
  Invalidate();
}

std::string UINavigationV4Wnd::GroupLine(const NaviManager& navi, const std::vector<int>& group) {
  if (group.empty()) return {};
  const NaviRoutePoint entry = navi.GetRouteEntry(group.front());
  std::string name;
  if (entry.kind == kNaviPointPosition && !entry.label.empty()) {
    name = entry.label;
  } else if (const NaviMapNode* node = entry.Node()) {
    name = node->GetName();
  } else if (const CNavi_Object* object = entry.Object()) {
    name = object->GetName();
  }
  return "[" + std::to_string(group.size()) + "]" + name;
}

void UINavigationV4Wnd::FillResultList() {
  if (!m_results) return;
  const NaviManager& navi = Navi();
  m_results->ResetContent();
  for (const std::vector<int>& group : navi.Groups()) {
    if (group.empty()) continue;
    m_results->AddLine(GroupLine(navi, group), navi.GetRouteEntry(group.front()).kind);
  }
  if (m_resultCount) {
    m_resultCount->SetText(FormatCount(GetMsgStr(kTextCountFormat), static_cast<int>(navi.Groups().size())).c_str(), 0);
  }
  Invalidate();
}

std::string UINavigationV4Wnd::EntryLine(const NaviManager& navi, int index) const {
  const NaviRoutePoint entry = navi.GetRouteEntry(index);
  const CNavi_Object* object = entry.Object();
  if (entry.x == kNaviListedByMap && entry.y == kNaviListedByMap && object)
    return std::string(object->GetName()) + CountBand(object);
  switch (entry.kind) {
    case kNaviPointPosition:
    case kNaviPointMap: {
      const NaviMapNode* node = entry.Node();
      std::string line = node ? node->GetDisplayName() : "";
      if (entry.kind == kNaviPointPosition) line += Cell(entry.x, entry.y);
      return line;
    }
    case kNaviPointNpc:
    case kNaviPointMonster: {
      if (!object) return {};
      const NaviMapNode* map = object->GetMapNode();
      std::string line = map ? map->GetName() : "";
      if (entry.kind == kNaviPointMonster) return line + CountBand(object);
      const auto [x, y] = object->GetPosition();
      return line + Cell(x, y);
    }
    default:
      return {};
  }
}

void UINavigationV4Wnd::SelectResultGroup(int group) {
  NaviManager& navi = Navi();
  if (!m_routes) return;
  m_routes->Invalidate();
  m_routes->ResetContent();
  navi.SelectGroup(group, navi.GetSelectedEntry());
  if (group < 0 || group >= static_cast<int>(navi.Groups().size())) return;
  for (const int index : navi.Groups()[static_cast<size_t>(group)])
    m_routes->AddLine(EntryLine(navi, index), navi.GetRouteEntry(index).kind);
}

void UINavigationV4Wnd::SelectRoute(int entry) {
  if (entry == -1) return;
  NaviManager& navi = Navi();
  navi.SelectGroup(navi.GetSelectedGroup(), entry);
  if (!navi.SelectRoute()) {
    navi.SelectGroup(navi.GetSelectedGroup(), 0);
    navi.SelectRoute();
  }
  if (m_routes) m_routes->m_curSel = navi.GetSelectedEntry();
  MarkOpenWorldMap(kWorldMapMarkDestination);
  Invalidate();
}

void UINavigationV4Wnd::SetRoadIcon(int icon) {
  if (icon < 1 || icon > 8) return;
  NaviManager& navi = Navi();
  navi.SetRoadIcon(icon);
  if (m_roadIconButton) {
    char name[64];
    const char* states[3] = {"normal", "over", "press"};
    for (int s = 0; s < 3; ++s) {
      std::snprintf(name, sizeof name, "btn_roadIocn_select%d_%s.bmp", icon, states[s]);
      m_roadIconButton->SetBitmapName(Folder3(name).c_str(), s);
    }
    m_roadIconButton->Invalidate();
  }
  navi.SetGridImages();
}

void UINavigationV4Wnd::SharePosition(const std::string& mapName, int x, int y) {
  if (x < 0) x = kShareUnknown;
  if (y < 0) y = kShareUnknown;
  const std::string link = "<NAVIL>" + mapName + EncodeBase62(x) + EncodeBase62(y) + "</NAVIL>";
  auto* chat = dynamic_cast<UINewChatWnd*>(GetWnd(kWndChat));
  UIWindow* focus = GetFocusWnd();
  if (focus && focus != m_searchEdit) {
    if (chat && focus == chat->m_chatInput && !IsChatInputActive()) chat->ToggleInput();
  } else if (chat) {
    if (!IsChatInputActive())
      chat->ToggleInput();
    else
      SetFocusWnd(chat->m_chatInput);
  }
  if (UIWindow* target = GetFocusWnd())
    target->SendMsg(this, kMsgInsertNaviLink, reinterpret_cast<intptr_t>(link.c_str()));
}

bool UINavigationV4Wnd::PreviewCell(int width, int height, int px, int py, int* cellX, int* cellY) {
  const int dx = px - kPreviewX, dy = py - kPreviewY;
  if (px < 0 || py < 0 || dx < 0 || dx > kPreviewSize || dy < 0 || dy > kPreviewSize) return false;
  const int m = std::max(width, height);
  const float scale = static_cast<float>(m) / static_cast<float>(kPreviewSpan);
  const int d = width - height;
  const int offsetX = d <= 0 ? static_cast<int>(std::abs(d) * 0.5f) : 0;
  const int offsetY = d > 0 ? static_cast<int>(d * 0.5f) : 0;
  const int x = static_cast<int>(static_cast<float>(dx) * scale - static_cast<float>(offsetX));
  const int y = static_cast<int>(static_cast<float>(m) - static_cast<float>(dy) * scale - static_cast<float>(offsetY));
  if (x < 0 || y < 0 || x > width || y > height) return false;
  *cellX = x;
  *cellY = y;
  return true;
}

void UINavigationV4Wnd::OnLBtnUp(int x, int y) {
  UIFrameWnd::OnLBtnUp(x, y);
  NaviManager& navi = Navi();
  if (navi.IsMinimised()) {
    m_alphaTarget = kClickAwayAlpha;
    m_fadeStartTick = plat::GetTickMs();
    return;
  }
  if (navi.GetPanelState() != 2) return;
  const NaviMapNode* node = navi.GetOrigin().MapOf();
  int cellX = 0, cellY = 0;
  if (node && PreviewCell(node->GetWidth(), node->GetHeight(), x, y, &cellX, &cellY))
    SharePosition(node->GetName(), cellX, cellY);
}

void UINavigationV4Wnd::OnProcess() {
  const NaviManager& navi = Navi();
  // The map preview follows the mouse; an NPC's or monster's picture moves.
  if (navi.GetPanelState() == 2 || (navi.GetPictureKind() == 2 && !navi.GetSpriteName().empty())) Invalidate();
}

void UINavigationV4Wnd::StoreInfo() {
  if (!m_layout) return;
  m_layout->rect.w = m_w;
  m_layout->rect.h = m_h;
  const int x = m_layout->ClampX(m_x, UIScreenWidth());
  const int y = SNavigationWndInfo::ClampY(m_y, UIScreenHeight());
  Move(x, y);
  m_layout->rect.x = x;
  m_layout->rect.y = y;
}

// --- Actions ---------------------------------------------------------------------------

void UINavigationV4Wnd::Search() {
  NaviManager& navi = Navi();
  const char* text = m_searchEdit ? m_searchEdit->GetText() : "";
  if (!text || !*text) return;
  navi.SetRequestText(text);
  navi.Search();
  if (m_routes) {
    m_routes->ResetContent();
    m_routes->Invalidate();
  }
  navi.ClearOrigin();
  navi.UpdateGuide();
  FillResultList();
  navi.SetPanelState(0);
  MarkOpenWorldMap(kWorldMapMarkRoutePoints);
  ShowFullWithLists();
}

void UINavigationV4Wnd::ChooseResultGroup(int row) {
  NaviManager& navi = Navi();
  SelectResultGroup(row);
  if (row == -1) return;
  navi.SelectGroup(row, 0);
  if (!navi.SelectRoute()) {
    navi.SelectGroup(row, 0);
    navi.SelectRoute();
  }
  if (m_routes) {
    m_routes->m_curSel = navi.GetSelectedEntry();
    m_routes->Invalidate();
  }
  MarkOpenWorldMap(kWorldMapMarkDestination);
}

void UINavigationV4Wnd::Directions() {
  NaviManager& navi = Navi();
  Invalidate();
  int result = navi.FixDestination();
  if (result == 0) {
    const NaviRoutePoint destination = navi.GetDestination();
    result = navi.ComputeRoute(destination.x, destination.y);
    if (result >= 0) {
      navi.SetPanelState(1);
      navi.SelectStep(navi.GetStepIndex());
      MarkOpenWorldMap(kWorldMapMarkPathMaps);
    }
  }
  navi.ShowResultMsg(result, 1);
  RefreshLayout();
  if (UIWindow* guide = GetWnd(kWndNaviRouteGuide)) guide->SendMsg(this, kNaviMsgRefill);
}

void UINavigationV4Wnd::Back() {
  NaviManager& navi = Navi();
  const int panel = navi.GetPanelState();
  const bool following = navi.GetRouteState() == kNaviNavigating;
  if (navi.GetDestination().target) {
    if (panel == 1 || (panel == 2 && !following)) {
      navi.SetPanelState(0);
      navi.SelectRoute();
    } else {
      navi.SetPanelState(1);
      navi.SelectStep(navi.GetStepIndex());
    }
    RefreshLayout();
  } else if (panel == 2) {
    if (following) {
      ApplyForm(Form::Map);
      navi.SetPanelState(1);
      navi.SelectStep(navi.GetStepIndex());
    } else {
      ApplyForm(Form::Lists);
      navi.SetPanelState(0);
      navi.SelectRoute();
    }
  }
}

void UINavigationV4Wnd::Share() {
  NaviManager& navi = Navi();
  if (navi.GetTargetText().empty()) return;
  const NaviRoutePoint origin = navi.GetOrigin();
  if (origin.kind == kNaviPointPosition || origin.kind == kNaviPointMap) {
    ApplyForm(Form::Map);
    navi.SetPanelState(2);
    m_hintEnd = plat::GetTickMs() + kHintMs;
  } else if (origin.kind == kNaviPointNpc) {
    const CNavi_Object* npc = origin.Object();
    const NaviMapNode* map = npc ? npc->GetMapNode() : nullptr;
    if (!map) return;
    const auto [x, y] = npc->GetPosition();
    SharePosition(map->GetName(), x, y);
  } else if (origin.kind > kNaviPointNpc) {
    const NaviMapNode* map = origin.MapOf();
    if (map) SharePosition(map->GetName(), kShareUnknown, kShareUnknown);
  }
}

void UINavigationV4Wnd::CloseOrStop() {
  NaviManager& navi = Navi();
  if (navi.GetRouteState() == kNaviNavigating) {
    if (ShowWindowsMessageBox(GetMsgStr(kTextStopRoute), kMessageBoxCaption, true, 280, 120) != kMsgBoxOk) return;
    if (!IsWndAlive(this)) return;
    navi.SetRouteState(kNaviShowing);
    navi.SetPanelState(0);
    navi.ClearRoute();
    DeleteWnd(kWndNaviRouteGuide);
    RefreshLayout();
    // The stopped route's maps are no longer marked on the world view.
    WorldViewData().ClearPathMarks();
    return;
  }
  // An open world map first sees the window minimised, so that it shows its
  // own search bar again.
  if (GetWnd(kWndWorldMap)) SendMsg(this, kMsgButtonClick, kNaviCtlMinimise);
  navi.SetPanelState(0);
  navi.SetMinimised(false);
  navi.Reset(true);
  // Stopped navigation leaves nothing of its route on the world view.
  CWorldViewData& view = WorldViewData();
  view.ClearPathMarks();
  view.ClearRouteMarks();
  view.ClearTarget();
  if (UIWindow* worldMap = GetWnd(kWndWorldMap)) worldMap->Invalidate();
  DeleteWnd(kWndNaviRouteGuide);
  DeleteWnd(kWndNavi);
}

intptr_t UINavigationV4Wnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message > 40) return 0;
  NaviManager& navi = Navi();
  const int arg = static_cast<int>(std::clamp<intptr_t>(a, INT32_MIN, INT32_MAX));
  switch (message) {
    case kMsgEnter:
      if (sender && sender == m_searchEdit && m_searchEdit->GetTextLength() > 0)
        return SendMsg(this, kMsgButtonClick, kNaviCtlSearch);
      return 0;
    case kMsgLayoutRecord: {
      // Only the record its class registers: another kind is not taken.
      m_layout = dynamic_cast<SNavigationWndInfo*>(reinterpret_cast<UILayoutRecord*>(a));
      if (!m_layout) return 0;
      if (m_layout->rect.x == kNeverPlaced && m_layout->rect.y == kNeverPlaced) {
        // Nothing saved yet: the window keeps its first place.
        m_layout->rect = {m_x, m_y, m_w, m_h};
        return 0;
      }
      m_layout->Clamp(UIScreenWidth(), UIScreenHeight());
      Move(m_layout->rect.x, m_layout->rect.y);
      Invalidate();
      return 0;
    }
    case kMsgComboChoice:
      if (sender == m_category) {
        navi.SetSearchCategory(std::clamp(arg, 0, 3));
        navi.GroupResults();
        FillResultList();
        Invalidate();
        if (ReplayPlaying() && m_category) m_category->SendMsg(this, kMsgComboShowItem, arg);
      } else if (!ReplayPlaying()) {
        LoadRouteFile(arg);
      }
      return 0;
    case kNaviMsgSetRoadIcon:
      SetRoadIcon(arg);
      return 0;
    case kMsgButtonClick:
      break;
    default:
      return 0;
  }

  const int row = static_cast<int>(std::clamp<intptr_t>(b, INT32_MIN, INT32_MAX));
  if (arg != kNaviCtlResults && arg != kNaviCtlRoutes)
    RecordReplayEvent(arg, row, static_cast<int>(c), static_cast<int>(d));
  switch (arg) {
    case kNaviCtlRoadIcon:
      ToggleWindow(kWndNaviRoadIcon);
      break;
    case kNaviCtlRouteFiles:
      OpenRouteFileList();
      break;
    case kNaviCtlMaximise:
      navi.SetMinimised(false);
      m_alphaTarget = 255;
      m_fadeStartTick = plat::GetTickMs();
      navi.SetHidden(false);
      RefreshLayout();
      break;
    case kNaviCtlClose:
      CloseOrStop();
      break;
    case kNaviCtlMinimise:
      navi.SetMinimised(true);
      m_alphaTarget = kMinimisedAlpha;
      m_fadeStartTick = plat::GetTickMs();
      // The world map takes the search back (and may hide this window).
      if (auto* worldMap = dynamic_cast<UITqMapWnd*>(GetWnd(kWndWorldMap))) worldMap->LayoutSearchBar();
      RefreshLayout();
      break;
    case kNaviCtlService: {
      NaviServiceFlags flags = navi.ServiceFlags();
      flags.flag1 = flags.flag3 = row != 0 ? 1 : 0;
      flags.flag2 = 0;
      navi.SetServiceFlags(flags);
      break;
    }
    case kNaviCtlBack:
      Back();
      break;
    case kNaviCtlSearch:
      Search();
      break;
    case kNaviCtlHelp:
      ToggleWindow(kWndNaviHelp);
      break;
    case kNaviCtlShare:
      Share();
      break;
    case kNaviCtlDirections:
      Directions();
      break;
    case kNaviCtlGuide:
      if (!DeleteWnd(kWndNaviRouteGuide) && navi.GetPathLength() > 0) MakeWnd(kWndNaviRouteGuide);
      break;
    case kNaviCtlResults:
    case kNaviCtlRoutes: {
      UIListBox_NaviSearch* list = arg == kNaviCtlResults ? m_results : m_routes;
      const int chosen = ReplayPlaying() || !list ? row : list->m_curSel;
      if (arg == kNaviCtlResults)
        ChooseResultGroup(chosen);
      else
        SelectRoute(chosen);
      if (chosen != -1) RecordReplayEvent(arg, chosen, static_cast<int>(c), static_cast<int>(d));
      Invalidate();
      break;
    }
    default:
      break;
  }
  return 0;
}

void RefreshNaviWindow(int windowId, int what) {
  UIWindow* window = GetWnd(windowId);
  auto* navi = dynamic_cast<UINavigationV4Wnd*>(window);
  if (!navi) {
    if (window) window->Invalidate();
    return;
  }
  switch (what) {
    case kNaviRefreshLayout:
      navi->RefreshLayout();
      break;
    case kNaviRefreshResults:
      navi->FillResultList();
      break;
    // As the maximise button: a minimised window comes back full-size.
    case kNaviRefreshShowFull:
      navi->SendMsg(nullptr, kMsgButtonClick, kNaviCtlMaximise);
      break;
    // A faded (minimised or clicked-away) window comes back opaque.
    case kNaviRefreshShowPoint:
      navi->m_alphaTarget = 255;
      navi->m_fadeStartTick = plat::GetTickMs();
      navi->RefreshLayout();
      break;
    default:
      navi->Invalidate();
      break;
  }
}

// --- Drawing ---------------------------------------------------------------------------

namespace {

// The picture scaled to size x size (nearest pixel) at (x, y) over black.
void DrawScaledPicture(UIWindow& wnd, const std::string& path, int x, int y, int size) {
  UIBitmapView picture;
  if (path.empty() || size <= 0 || !GetUiBitmap(path, &picture) || picture.width <= 0 || picture.height <= 0) return;
  wnd.FillRect(x, y, size, size, 0);
  const int h = picture.height * size / picture.width;
  if (h <= 0) return;
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(h));
  for (int row = 0; row < h; ++row) {
    const int sy = std::min(picture.height - 1, row * picture.width / size);
    for (int col = 0; col < size; ++col) {
      const int sx = std::min(picture.width - 1, col * picture.width / size);
      pixels[static_cast<size_t>(row) * size + col] = picture.pixels[static_cast<size_t>(sy) * picture.width + sx];
    }
  }
  const UIBitmapView scaled{size, h, pixels.data()};
  wnd.DrawBitmap(x, y, &scaled, false);
}

}  // namespace

void UINavigationV4Wnd::DrawPreviewPicture(int x, int y, int size) {
  const NaviManager& navi = Navi();
  if (navi.GetPictureKind() == 0 || navi.GetPicturePath().empty()) return;
  DrawScaledPicture(*this, navi.GetPicturePath(), x, y, size);
}

void UINavigationV4Wnd::DrawPathDots(int x, int y, int size) {
  const auto& dots = Navi().MinimapPoints();
  if (dots.empty()) return;
  const float f = static_cast<float>(size) * 0.0078125f;
  for (const auto& [px, py] : dots)
    FillRect(static_cast<int>(px * f + x), static_cast<int>(py * f + y), 2, 2, kPathDot);
  const auto& last = dots.back();
  DrawUiBitmap(*this, static_cast<int>(last.first * f + x - 8), static_cast<int>(last.second * f + y - 21),
               Folder3("ico_destination.bmp"), true);
}

void UINavigationV4Wnd::DrawPlayerMark(int x, int y, int size) {
  int cellX = 0, cellY = 0;
  if (!GetRunningPlayerCell(&cellX, &cellY)) return;
  const CSessionCurrentMap& map = SessionCurrentMap();
  const auto [px, py] = Navi().MapCellToPreview(
      std::string(map.m_mapName, strnlen(map.m_mapName, sizeof map.m_mapName)), cellX, cellY, size);
  if (px < 0 && py < 0) return;
  DrawUiBitmap(*this, px + x - 9, py + y - 17, Folder3("ico_location.bmp"), true);
}

void UINavigationV4Wnd::DrawMinimised() {
  const NaviManager& navi = Navi();
  FillRoundBox(0, 0, kMiniWidth, kMiniHeight, 0xFFFFFF);
  FillRoundBox(1, 17, 132, 43, 0);
  TextOut(3, 3, GetMsgStr(kTextTitle), 0, 0, 12, 0, false);
  if (navi.GetRouteState() != kNaviNavigating) return;
  DrawUiBitmap(*this, 2, 18, Folder3("ico_destination.bmp"), true);
  TextOut(5, 21, navi.GuideText(3), 0, 0, 12, 0xFFFFFF, true);
  TextOut(5, 40, navi.GuideText(4), 0, 0, 12, 0xFFFFFF, true);
}

bool DrawActMotion(UIWindow& wnd, const std::string& sprName, const std::string& actName, int x, int y, int w, int h,
                   uint32_t timingMs, uint32_t nowMs) {
  CResMgr* res = CResMgr::GetInstance();
  if (!res || !wnd.m_surface || sprName.empty() || actName.empty() || w <= 0 || h <= 0) return false;
  const auto* spr = dynamic_cast<CSprRes*>(res->GetRes(sprName.c_str()));
  const auto* act = dynamic_cast<CActRes*>(res->GetRes(actName.c_str()));
  if (!spr || !act || act->GetActionCount() == 0 || act->GetAction(0).empty()) return false;
  // A cycle shorter than the frames shows one frame per millisecond rather
  // than dividing by zero.
  const uint32_t timing = std::max<uint32_t>(timingMs, 1);
  const auto frames = static_cast<uint32_t>(act->GetAction(0).size());
  const uint32_t perFrame = std::max<uint32_t>(1, timing / frames);
  const int frame = static_cast<int>(std::min((nowMs % timing) / perFrame, frames - 1));
  const CMotion* motion = act->GetMotion(0, frame);
  if (!motion) return false;

  // The layers' pictures stand centred on their offsets from the anchor; the
  // rectangle around them all is centred in the box.
  struct Layer {
    const SprImg* image;
    const uint32_t* palette;
    int left, top;
    bool mirrored;
  };
  std::vector<Layer> layers;
  int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  for (int i = 0; i < motion->numClips; ++i) {
    const CSprClip* clip = motion->GetClip(i);
    const SprImg* image = clip && clip->sprIndex >= 0 ? spr->GetSprite(clip->clipType, clip->sprIndex) : nullptr;
    if (!image || image->width == 0 || image->height == 0) continue;
    const int left = clip->x - image->width / 2, top = clip->y - image->height / 2;
    layers.push_back({image, clip->clipType == 0 ? spr->GetPalette() : nullptr, left, top, (clip->flags & 1) != 0});
    minX = std::min(minX, left);
    minY = std::min(minY, top);
    maxX = std::max(maxX, left + image->width);
    maxY = std::max(maxY, top + image->height);
  }
  if (layers.empty()) return false;
  const int ox = x + (w - (maxX - minX)) / 2 - minX, oy = y + (h - (maxY - minY)) / 2 - minY;
  for (const Layer& layer : layers) {
    const int dx = ox + layer.left, dy = oy + layer.top;
    const int sx = std::max(0, x - dx), sy = std::max(0, y - dy);
    const int cw = std::min<int>(layer.image->width, x + w - dx) - sx;
    const int ch = std::min<int>(layer.image->height, y + h - dy) - sy;
    DrawSprImage(*wnd.m_surface, *layer.image, layer.palette, dx + sx, dy + sy, sx, sy, cw, ch, layer.mirrored);
  }
  return true;
}

void UINavigationV4Wnd::DrawResultPanel() {
  const NaviManager& navi = Navi();
  FillRect(138, 44, 1, 270, kGrey);
  FillRect(139, 242, 132, 1, kGrey);
  DrawUiBitmap(*this, 5, 46, Folder3("bg_dot.bmp"), false);
  const int kind = navi.GetOrigin().kind;
  if (kind == kNaviPointNpc || kind == kNaviPointMonster) {
    DrawUiBitmap(*this, 147, 45, "Anibackgraund.bmp", true);
    DrawActMotion(*this, navi.GetSpriteName(), navi.GetActionName(), 147, 45, kSpriteBox, kSpriteBox, kSpriteCycleMs,
                  plat::GetTickMs());
    DrawPreviewPicture(227, 120, 40);
  } else {
    DrawPreviewPicture(155, 60, 100);
  }
  for (const NaviLabel& label : navi.Labels()) {
    TextOut(label.x + 1, label.y + 1, label.text, 0, 0, 12, label.shadowColour, false);
    TextOut(label.x, label.y, label.text, 0, 0, 12, label.colour, false);
  }
}

void UINavigationV4Wnd::DrawMapPreviewExtras() {
  const NaviManager& navi = Navi();
  if (const NaviMapNode* node = navi.GetOrigin().MapOf()) {
    TextOutWithOutline(9, 50, node->GetDisplayName(), 0, 0xFFFFFF, 0, 0, 11, true);
    TextOutWithOutline(9, 65, node->GetName(), 0, 0xFFFFFF, 0, 0, 11, true);
  }
  if (static_cast<int32_t>(m_hintEnd - plat::GetTickMs()) > 0) {
    // The hint stands on a see-through dark strip across the picture.
    DrawUiBitmapBlended(*this, kHintBoxX, kHintBoxY, m_w - 2 * kHintBoxX, kHintBoxHeight, Folder3("back.bmp"),
                        kHintBoxTint);
    DrawUiBitmap(*this, 18, 277, "navigation_interface3\\icon_mouse.bmp", true);
    const std::vector<std::string> lines = CutIntoLines(GetMsgStr(kTextPreviewHint), kHintLineBytes);
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i)
      TextOutWithOutline(42, 287 - 7 * count + 14 * i, lines[static_cast<size_t>(i)], 0, 0xFFFFFF, 0, 0, 11, true);
  }
  int ox = 0, oy = 0;
  LocalToScreen(&ox, &oy);
  const int mx = UIMouseX() - ox, my = UIMouseY() - oy;
  if (mx > kPreviewX && mx < kPreviewX + kPreviewSize && my > kPreviewY && my < kPreviewY + kPreviewSize) {
    FillRect(mx, kPreviewY, 2, kPreviewSize, kCrossHair);
    FillRect(kPreviewX, my, kPreviewSize, 2, kCrossHair);
  }
}

void UINavigationV4Wnd::OnDraw() {
  const NaviManager& navi = Navi();
  if (navi.IsMinimised()) {
    ClearDC(kColorKey);
    DrawMinimised();
    return;
  }
  const int bar = DrawTitleBar(*this, true, GetMsgStr(kTextTitle), m_w);
  DrawBodyBackground(*this, bar > 0 ? bar : UIFrameWnd::kTitleStripHeight, m_w, "");
  DrawButtonBar(*this, 0, m_w, 1);
  FillRect(0, 43, kWidth, 1, kGrey);
  DrawUiBitmap(*this, 0, m_h - 24, Folder3("bg_down.bmp"), false);
  const int panel = navi.GetPanelState();
  if (panel == 2 || (panel == 1 && navi.GetRouteState() == kNaviNavigating)) {
    FillRect(1, 44, 270, 270, kGrey);
    DrawPreviewPicture(kPreviewX, kPreviewY, kPreviewSize);
    if (panel == 2) {
      DrawMapPreviewExtras();
      return;
    }
    TextOut(10, 48, navi.GuideText(0), 0, 0, 12, 0xFFFFFF, true);
    TextOut(10, 68, navi.GuideText(1), 0, 0, 12, 0xFFFFFF, true);
    DrawPathDots(kPreviewX, kPreviewY, kPreviewSize);
    DrawPlayerMark(kPreviewX, kPreviewY, kPreviewSize);
    TextOut(10, m_h - 42, navi.GuideText(2), 0, 0, 12, 0xFFFFFF, true);
    return;
  }
  DrawResultPanel();
}
