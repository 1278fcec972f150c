#include "windows/party_finder/seek_party_wnds.h"

#include <algorithm>
#include <cstdio>

#include "app/lua_bridge.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/rand.h"
#include "session/party_booking_data.h"
#include "session/session_scripts.h"
#include "session/session_social.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/language.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "windows/items/item_window_util.h"
#include "windows/party_finder/party_finder_common.h"
#include "windows/party_finder/party_finder_ids.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr uint16_t kPacketRegister = 0x086A;
constexpr uint16_t kPacketCancel = 0x0806;
constexpr uint16_t kPacketChangeJobs = 0x0808;
constexpr size_t kJobSlots = 6;
constexpr int kRegisterTitleMsg = 1688, kLevelHintMsg = 1949;
constexpr int kNoJobMsg = 1768, kTooManyJobsMsg = 1769, kLevelDigitsMsg = 1770, kJobListEmptyMsg = 1767;
constexpr int kOwnEntryTitleMsg = 1754, kHelpTitleMsg = 1716;
constexpr int kFirstRegion = 2;  // the board's region 1 stands for any map
constexpr int kOwnEntrySmallHeight = 44;
constexpr int kLevelSpan = 15;
// The last frame number of each own-entry picture, and its name part.
constexpr int kPictureLastFrame[UISeekPartyWnd::kPictureCount] = {5, 5, 17, 11, 11};
constexpr const char* kPictureNames[UISeekPartyWnd::kPictureCount] = {"bibibic", "bibibic", "\xB4\xDE\xB1\xE2\xB8\xB0",
                                                                      "\xB4\xDE\xB1\xE2\xB8\xB0", "boya"};

std::vector<uint8_t> PacketWithJobs(uint16_t id, std::initializer_list<int16_t> head,
                                    const std::array<int16_t, kJobSlots>& jobs) {
  std::vector<uint8_t> packet;
  plat::ByteWriter out(packet);
  out.U16(id);
  for (const int16_t value : head) out.I16(value);
  for (const int16_t job : jobs) out.I16(job);
  return packet;
}

std::string StemPath(const char* stem, const char* suffix) { return UiPath(std::string(stem) + suffix + ".bmp"); }

UIBitmapButton* MakeStemButton(UIWindow& wnd, int id, int x, int y, const char* stem) {
  return MakeBitmapButton(wnd, id, x, y, StemPath(stem, ""), StemPath(stem, "_a"), StemPath(stem, "_b"));
}

}  // namespace

std::map<int, bool>& PartyJobSet() {
  static std::map<int, bool> jobs;
  return jobs;
}

int& PartyLastRegisteredLevel() {
  static int level = 0;
  return level;
}

// --- Registration (168) --------------------------------------------------------------

UISeekPartyMBWnd::UISeekPartyMBWnd() { m_id = kWndSeekPartyMb; }
UISeekPartyMBWnd::~UISeekPartyMBWnd() = default;

void UISeekPartyMBWnd::OnCreate(int width, int height) {
  m_title = MakePartyTitle(*this, GetMsgStr(kRegisterTitleMsg));
  MakeCloseButton(*this, nullptr, width);
  MakeMinimizeButton(*this, nullptr, width);
  MakePartyLabel(*this, "LEVEL", 10, 23);
  MakePartyLabel(*this, "MAP", 10, 45);
  MakePartyLabel(*this, "JOB", 10, 70);
  MakeStemButton(*this, kCtrlPfOk, width - 93, height - 24, "btn_ok");
  MakeStemButton(*this, kCtrlPfCancel, width - 46, height - 24, "btn_cancel");
  CreateJobCheckBoxes();
  m_levelEdit = MakePartyLevelEdit(*this);
  m_levelEdit->SetText(GetMsgStr(kLevelHintMsg));
  m_classCombo = MakePartyCombo(*this, 50, 68, 150);
  m_regionCombo = MakePartyCombo(*this, 50, 43, 100);
  m_mapCombo = MakePartyCombo(*this, 155, 43, 190);
  LoadClassList();
  LoadRegionMapLists();
}

void UISeekPartyMBWnd::OnDraw() {
  DrawPartyFrameTop(*this);
  if (m_minimised) return;
  FillRect(50, 95, 260, 198, 0x000000);
  FillRect(51, 96, 258, 196, 0xF0F0F0);
  DrawPartyFrameBottom(*this);
}

void UISeekPartyMBWnd::StoreInfo() { StorePartyLayout(*this, m_info); }

void UISeekPartyMBWnd::CreateJobCheckBoxes() {
  for (int group = 0; group < kGroupCount; ++group) {
    const int jobClass = group + 1;
    const int base = PartyJobClassBase(jobClass);
    for (int i = 0; i < PartyJobClassSize(jobClass); ++i) {
      const int code = base + i;
      const std::string label = PartyJobLabel(code);
      const int x = i <= 7 ? 54 : 180;
      const int y = i <= 7 ? 99 + 25 * i : 25 * i - 101;
      UICheckBox* box = MakeCheckBox(*this, kDefaultControlId, 110, 12, label.c_str(), x, y, 0, nullptr);
      box->SetHide(true);
      box->m_disabled = 1;
      m_groups[static_cast<size_t>(group)][code] = box;
    }
  }
  ShowJobClass(0);
}

void UISeekPartyMBWnd::ShowJobClass(int groupIndex) {
  if (groupIndex < 0 || groupIndex >= kGroupCount || groupIndex == m_shownGroup) return;
  if (m_shownGroup != -1) {
    for (auto& group : m_groups)
      for (auto& [code, box] : group) {
        box->SetHide(true);
        box->m_disabled = 1;
      }
  }
  for (auto& [code, box] : m_groups[static_cast<size_t>(groupIndex)]) {
    box->m_disabled = 0;
    box->SetHide(false);
  }
  m_shownGroup = groupIndex;
  Invalidate();
}

void UISeekPartyMBWnd::LoadClassList() {
  if (!m_classCombo) return;
  m_classCombo->ResetContent();
  for (int jobClass = 1; jobClass < kPartyJobClassCount; ++jobClass)
    m_classCombo->AddItem(PartyJobClassName(jobClass), 0);
  m_classCombo->SetCurSel(0);
}

void UISeekPartyMBWnd::LoadRegionMapLists() {
  if (!m_regionCombo) return;
  LoadPartyRegions(*m_regionCombo, m_regionMaps, kFirstRegion);
  SendMsg(m_regionCombo, kMsgComboChoice, 0);
}

void UISeekPartyMBWnd::SelectRegion(int region) {
  if (m_mapCombo) FillPartyMapBox(*m_mapCombo, m_regionMaps, region);
}

void UISeekPartyMBWnd::Register() {
  std::array<int16_t, kJobSlots> codes{-1, -1, -1, -1, -1, -1};
  size_t checked = 0;
  for (const auto& group : m_groups)
    for (const auto& [code, box] : group) {
      if (box->GetCheck() == 0) continue;
      if (checked < kJobSlots) codes[checked] = static_cast<int16_t>(code);
      ++checked;
    }
  if (checked == 0) {
    ShowPartyFinderBox(GetMsgStr(kNoJobMsg));
    return;
  }
  if (checked > kJobSlots) {
    ShowPartyFinderBox(MsgWithNumber(kTooManyJobsMsg, static_cast<int64_t>(checked)));
    return;
  }
  const std::optional<int> level = ParsePartyLevel(m_levelEdit ? m_levelEdit->GetText() : "");
  if (!level) {
    ShowPartyFinderBox(GetMsgStr(kLevelDigitsMsg));
    return;
  }
  PartyLastRegisteredLevel() = *level;
  if (*level < 1 || *level > PartyMaxBaseLevel()) {
    ShowPartyLevelRangeBox();
    return;
  }
  const int mapCode = (m_region + 1) << 8 | m_map;
  m_codes = codes;
  // Registering again while the own entry shows only takes that entry down.
  if (DeleteWnd(kWndSeekParty)) return;
  SendWindowPacket(
      PacketWithJobs(kPacketRegister, {static_cast<int16_t>(*level), static_cast<int16_t>(mapCode)}, codes));
}

intptr_t UISeekPartyMBWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kCtrlPfOk:
          Register();
          return 0;
        case kCtrlPfCancel:
        case kCtrlPfClose:
          DeleteWnd(kWndSeekPartyMb);
          DeleteWnd(kWndPartyJobList);
          return 0;
        case kCtrlPfMinimise:
          TogglePartyMinimised(*this, m_minimised, m_fullHeight, kTitleStripHeight);
          return 0;
        default:
          break;
      }
      break;
    case kMsgLayoutRecord:
      m_info = KeepPartyLayout(*this, a, kWidth, kHeight);
      return 0;
    case kMsgComboChoice: {
      const int index = static_cast<int>(a);
      if (sender == m_regionCombo) {
        SelectRegion(index + kFirstRegion);
        m_region = index;
        if (m_mapCombo) m_mapCombo->SetCurSel(0);
        m_map = 0;
      } else if (sender == m_mapCombo) {
        m_map = index;
      } else if (sender == m_classCombo) {
        ShowJobClass(index);
      }
      return 0;
    }
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Own entry (164) -----------------------------------------------------------------

UISeekPartyWnd::UISeekPartyWnd() {
  m_id = kWndSeekParty;
  // The registration time outlives the map, so an entry window made again
  // on a later map goes on counting from it.
  const CPartyBookingData* board = SessionSocial().PartyBooking();
  const uint32_t registered = board ? board->m_registerTick : plat::GetTickMs();
  m_elapsed = plat::GetTickMs() - registered;
}

UISeekPartyWnd::~UISeekPartyWnd() = default;

void UISeekPartyWnd::OnCreate(int width, int height) {
  const int level = PartyLastRegisteredLevel();
  const std::string title = std::string(GetMsgStr(kOwnEntryTitleMsg)) + " - " + std::to_string(level) + "~" +
                            std::to_string(std::min(PartyMaxBaseLevel(), level + kLevelSpan));
  m_title = MakePartyTitle(*this, title);
  m_cancelButton = MakeStemButton(*this, kCtrlPfClose, width - 46, height - 24, "btn_cancel");
  m_rewriteButton = MakeStemButton(*this, kCtrlPfRewrite, width - 92, height - 24, "btn_rewrite");
  m_frameTime = 1000;
  m_picture = plat::Rand() % kPictureCount;
}

void UISeekPartyWnd::OnProcess() {
  const uint32_t now = plat::GetTickMs();
  m_sinceLast = now - m_lastTick;
  if (m_sinceLast <= m_frameTime) return;
  m_frame = m_frame >= kPictureLastFrame[m_picture] ? 0 : m_frame + 1;
  m_elapsed += m_frameTime;
  m_lastTick = now;
  Invalidate();
}

void UISeekPartyWnd::OnDraw() {
  DrawPartyFrameTop(*this);
  if (!m_minimised) {
    char name[160];
    std::snprintf(name, sizeof name, "seekparty\\type_0%d\\seekparty_%s_0%d_%d.bmp", m_picture,
                  kPictureNames[m_picture], m_picture, m_frame);
    DrawUiBitmap(*this, 1, 18, BasicInterfacePath(name), false);
  }
  DrawPartyFrameBottom(*this);
  const uint32_t seconds = m_elapsed / 1000;
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02u:%02u:%02u", seconds / 3600 % 60, seconds / 60 % 60, seconds % 60);
  TextOut(10, m_h - 20, clock, 0, 0, 12, 0x000000, false);
}

void UISeekPartyWnd::StoreInfo() { StorePartyLayout(*this, m_info); }

void UISeekPartyWnd::SetJobs(const int16_t* codes, size_t count) {
  std::map<int, bool>& jobs = PartyJobSet();
  jobs.clear();
  for (size_t i = 0; i < std::min(count, kJobSlots) && codes[i] >= 0; ++i) jobs[codes[i]] = true;
}

intptr_t UISeekPartyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kCtrlPfClose:
          // The entry closes when the server confirms the cancel.
          SendWindowPacket({static_cast<uint8_t>(kPacketCancel & 0xFF), static_cast<uint8_t>(kPacketCancel >> 8)});
          DeleteWnd(kWndPartyJobList);
          return 0;
        case kCtrlPfMinimise:
          TogglePartyMinimised(*this, m_minimised, m_fullHeight, kOwnEntrySmallHeight);
          if (m_cancelButton) m_cancelButton->Move(m_w - 46, m_h - 24);
          if (m_rewriteButton) m_rewriteButton->Move(m_w - 92, m_h - 24);
          return 0;
        case kCtrlPfRewrite:
          if (auto* list = dynamic_cast<UIJobListWnd*>(MakeWnd(kWndPartyJobList))) list->BuildJobCheckBoxes();
          return 0;
        default:
          break;
      }
      break;
    case kMsgLayoutRecord:
      m_info = KeepPartyLayout(*this, a, kWidth, kHeight);
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Job list (170) ------------------------------------------------------------------

UIJobListWnd::UIJobListWnd() { m_id = kWndPartyJobList; }
UIJobListWnd::~UIJobListWnd() = default;

void UIJobListWnd::OnCreate(int width, int height) {
  MakePartyTitle(*this, "Job List");
  MakeCloseButton(*this, nullptr, width);
  MakeStemButton(*this, kCtrlPfOk, width - 92, height - 24, "btn_ok");
  m_boxes.fill(nullptr);
}

void UIJobListWnd::OnDraw() {
  DrawPartyFrameTop(*this);
  DrawPartyFrameBottom(*this);
}

void UIJobListWnd::StoreInfo() { StorePartyLayout(*this, m_info); }

void UIJobListWnd::BuildJobCheckBoxes() {
  for (UICheckBox*& box : m_boxes) {
    if (box) RemoveChild(box, true);
    box = nullptr;
  }
  size_t k = 0;
  for (const auto& [code, selected] : PartyJobSet()) {
    if (k == m_boxes.size()) break;
    auto* box = new UICheckBox();
    box->Create(120, 15);
    const std::string label = PartyJobLabel(code);
    box->SetBitmaps(BasicInterfacePath("grp_online.bmp").c_str(), BasicInterfacePath("grp_offline.bmp").c_str(),
                    label.c_str());
    box->Move(10, 25 + 25 * static_cast<int>(k));
    box->SetCheck(selected ? 1 : 0);
    AddChild(box);
    m_boxes[k++] = box;
  }
  Invalidate();
}

intptr_t UIJobListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCtrlPfOk) {
        std::array<int16_t, kJobSlots> codes{-1, -1, -1, -1, -1, -1};
        bool any = false;
        size_t k = 0;
        for (auto& [code, selected] : PartyJobSet()) {
          if (k == kJobSlots) break;
          selected = m_boxes[k] && m_boxes[k]->GetCheck() != 0;
          if (selected) codes[k] = static_cast<int16_t>(code);
          any = any || selected;
          ++k;
        }
        if (!any) {
          ShowPartyFinderBox(GetMsgStr(kJobListEmptyMsg));
          return 0;
        }
        SendWindowPacket(PacketWithJobs(kPacketChangeJobs, {}, codes));
        DeleteWnd(kWndPartyJobList);
        return 0;
      }
      if (a == kCtrlPfClose) {
        DeleteWnd(kWndPartyJobList);
        return 0;
      }
      break;
    case kMsgLayoutRecord:
      m_info = KeepPartyLayout(*this, a, kWidth, kHeight);
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// --- Help (173) ----------------------------------------------------------------------

UIPartyBookingHelpWnd::UIPartyBookingHelpWnd() { m_id = kWndPartyBookingHelp; }
UIPartyBookingHelpWnd::~UIPartyBookingHelpWnd() = default;

void UIPartyBookingHelpWnd::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, nullptr, width);
  m_viewer = new UITextViewer();
  m_viewer->Create(10, 25, width - 20, height - 35, 1);
  AddChild(m_viewer);
  CLuaBridge* lua = SessionScripts().m_luaBridge;
  const char* text = nullptr;
  if (!lua || !CallLuaFunction(lua, "GetPartyBookingHelp", "d>s", -1, &text) || !text || !*text) return;
  const CLanguage* lang = editctrl::Input();
  std::string shown = (lang ? lang->GetCharsetMarker(1) : std::string()) + text;
  m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(shown.data()), 0, 1, 1);
}

void UIPartyBookingHelpWnd::OnDraw() {
  DrawTitleBar(*this, true, GetMsgStr(kHelpTitleMsg), m_w);
  DrawBodyBackground(*this, 17, m_w, "");
}

intptr_t UIPartyBookingHelpWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick) {
    if (a == kCtrlPfClose) DeleteWnd(kWndPartyBookingHelp);
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
