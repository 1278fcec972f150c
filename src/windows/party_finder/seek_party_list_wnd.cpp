#include "windows/party_finder/seek_party_list_wnd.h"

#include <algorithm>
#include <string>

#include "platform/byte_writer.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "windows/party_finder/party_finder_common.h"
#include "windows/party_finder/party_finder_ids.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr uint16_t kPacketSearch = 0x0804;
constexpr uint16_t kWantedEntries = 10;
constexpr int kTitleMsg = 1689, kBottomMsg = 1834, kAlarmMsg = 1694, kRegisterMsg = 1763, kRegisterTipMsg = 1764;
constexpr int kSummaryMsg = 1765, kLevelDigitsMsg = 1770;
constexpr int kHeaderMsgs[] = {1697, 407, 408, 1698};
constexpr int kHeaderXs[] = {33, 106, 220, 365};
constexpr int kFirstRegion = 1;
constexpr int kScrollStep = 4;  // rows shown - 1
constexpr int kRowsDrawTop = 125;
constexpr uint32_t kRowFrame = 0xCECECE, kRowFill = 0xFFFFFF, kRowSelected = 0xEF9C73;
constexpr uint32_t kPressedTextColour = 0xEFB700;

CPartyBookingData* Board() { return SessionSocial().PartyBooking(); }

}  // namespace

UISeekPartyListWnd::UISeekPartyListWnd() { m_id = kWndPartyFinder; }
UISeekPartyListWnd::~UISeekPartyListWnd() = default;

void UISeekPartyListWnd::OnCreate(int width, int height) {
  m_title = MakePartyTitle(*this, GetMsgStr(kTitleMsg));
  MakeCloseButton(*this, nullptr, width);
  MakeMinimizeButton(*this, nullptr, width);
  MakePartyLabel(*this, "LEVEL", 10, 23);
  m_levelEdit = MakePartyLevelEdit(*this);
  MakePartyLabel(*this, "MAP", 10, 45);
  MakePartyLabel(*this, "JOB", 10, 70);
  auto* bottom = new UIStaticText();
  bottom->Create(width - 10, 30);
  bottom->Move(100, height - 20);
  bottom->SetText(GetMsgStr(kBottomMsg), 0);
  AddChild(bottom);
  for (size_t i = 0; i < std::size(kHeaderMsgs); ++i) {
    auto* header = new UIStaticText();
    header->Create(50, 20);
    header->Move(kHeaderXs[i], 104);
    header->SetText(GetMsgStr(kHeaderMsgs[i]), 0);
    AddChild(header);
  }
  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(515, 120, 1, 200);
  AddChild(m_scrollBar);
  m_classCombo = MakePartyCombo(*this, 50, 68, 150);
  m_jobCombo = MakePartyCombo(*this, 220, 68, 200);
  m_regionCombo = MakePartyCombo(*this, 50, 43, 150);
  m_mapCombo = MakePartyCombo(*this, 220, 43, 200);
  const CPartyBookingData* board = Board();
  m_alarmCheck = MakeCheckBox(*this, kDefaultControlId, 100, 12, GetMsgStr(kAlarmMsg), 430, 43,
                              board && board->m_alarmOn ? 1 : 0, nullptr);
  MakeBitmapButton(*this, kCtrlPfClose, width - 45, height - 24, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"),
                   UiPath("btn_ok_b.bmp"));
  m_findButton = MakeBitmapButton(*this, kCtrlPfFind, 480, 37, UiPath("btn_find.bmp"), UiPath("btn_find_a.bmp"),
                                  UiPath("btn_find_b.bmp"));
  const std::string whisper = BasicInterfacePath("direct_chat.bmp");
  m_whisperButton = MakeBitmapButton(*this, kCtrlPfWhisper, 70, height - 24, whisper, whisper, whisper);
  m_registerButton = new UITextButton();
  m_registerButton->SetText(GetMsgStr(kRegisterMsg), 0, 0, 12, false, false);
  m_registerButton->m_overColour = kPressedTextColour;
  m_registerButton->m_id = kCtrlPfRegister;
  m_registerButton->SetToolTip(GetMsgStr(kRegisterTipMsg));
  m_registerButton->Move(10, height - 22);
  AddChild(m_registerButton);
  const std::string help = UiPath("battle_field\\btn_help");
  MakeBitmapButton(*this, kCtrlPfHelp, width - 110, height - 24, help + ".bmp", help + "_a.bmp", help + "_b.bmp");

  m_firstRow = 0;
  m_selected = -1;
  m_columns = 1;
  m_visibleRows = 5;
  m_canScroll = false;
  LoadRegionMapLists();
  LoadJobLists();
  UpdateScrollBar();
}

int UISeekPartyListWnd::EntryCount() const {
  const CPartyBookingData* board = Board();
  return board ? static_cast<int>(board->m_entries.size()) : 0;
}

void UISeekPartyListWnd::OnDraw() {
  DrawPartyFrameTop(*this);
  if (m_minimised) return;
  if (const CPartyBookingData* board = Board(); board && !board->m_entries.empty()) {
    const auto& entries = board->m_entries;
    auto it = entries.begin();
    const int skip = std::min(m_firstRow * m_columns, static_cast<int>(entries.size()));
    std::advance(it, skip);
    int index = skip;
    for (int row = 0; row < m_visibleRows && it != entries.end(); ++row, ++it, ++index) {
      const int y = kRowsDrawTop + row * kRowHeight;
      const CPartyBookingInfo& info = it->second;
      const bool isLast = std::next(it) == entries.end();
      const bool marker = info.m_isMoreMarker != 0;
      FillRect(20, y - 1, 510, 40, kRowFrame);
      if (!marker && index == m_selected) {
        FillRect(20, y - 1, 510, 40, kRowSelected);
      } else {
        FillRect(21, y, 508, !marker && isLast ? 38 : 39, kRowFill);
      }
      if (marker) {
        DrawUiBitmap(*this, 22, y + 1, BasicInterfacePath("more_info.bmp"), false);
        continue;
      }
      TextOut(22, y + 2, info.m_timeText, 0, 0, 12, 0x000000, false);
      TextOut(76, y + 2, ShortenText(info.m_leaderName, 130, 0, 12, false), 0, 0, 12, 0x000000, false);
      TextOut(215, y + 2, info.m_levelText, 0, 0, 12, 0x000000, false);
      TextOut(280, y + 2, info.m_placeText, 0, 0, 12, 0x000000, false);
      TextOut(22, y + 24, info.m_jobText, 0, 0, 12, 0x000000, false);
    }
  }
  UpdateScrollBar();
  DrawPartyFrameBottom(*this);
}

int UISeekPartyListWnd::RowAt(int x, int y) const {
  if (x < 20 || x > m_w - 20 || y < kRowsTop || y > m_h - 30) return -1;
  const int count = EntryCount();
  if (count == 0) return -1;
  const int index = (m_firstRow + (y - kRowsTop) / kRowHeight) * m_columns;
  return index < count ? index : -1;
}

void UISeekPartyListWnd::UpdateScrollBar() {
  if (!m_scrollBar) return;
  const int count = EntryCount();
  const int rows = (count + m_columns - 1) / m_columns;
  const int overflow = rows - m_visibleRows;
  if (overflow > 0) {
    m_canScroll = true;
    m_scrollBar->SetRange(overflow, m_visibleRows, rows);
    m_firstRow = std::clamp(m_firstRow, 0, overflow);
    m_scrollBar->SetPos(m_firstRow);
  } else {
    m_canScroll = false;
    m_firstRow = 0;
    m_scrollBar->SetRange(0, m_visibleRows, rows);
  }
  m_scrollBar->Invalidate();
}

void UISeekPartyListWnd::OnLBtnDown(int x, int y) {
  if (y < kRowsTop) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const int row = RowAt(x, y);
  if (row == m_selected) return;
  m_selected = row;
  Invalidate();
}

void UISeekPartyListWnd::OnLBtnDblClk(int x, int y) {
  if (y < kRowsTop) return;
  OnLBtnDown(x, y);
  SendMsg(this, kMsgButtonClick, kCtrlPfWhisper);
}

void UISeekPartyListWnd::OnWheel(int delta) {
  if (!m_canScroll) return;
  const int step = std::min(m_visibleRows - 1, 3);
  SendMsg(m_scrollBar, kMsgScrollV, delta < 0 ? step : -step);
}

void UISeekPartyListWnd::StoreInfo() { StorePartyLayout(*this, m_info); }

int UISeekPartyListWnd::ScrollBy(int rows) {
  const int old = m_firstRow;
  m_firstRow += rows;
  if (m_firstRow != old) {
    UpdateScrollBar();
    Invalidate();
  }
  return m_firstRow - old;
}

void UISeekPartyListWnd::LoadRegionMapLists() {
  if (!m_regionCombo) return;
  LoadPartyRegions(*m_regionCombo, m_regionMaps, kFirstRegion);
  SelectRegion(kFirstRegion);
}

void UISeekPartyListWnd::LoadJobLists() {
  if (!m_classCombo) return;
  m_classCombo->ResetContent();
  for (int jobClass = 0; jobClass < kPartyJobClassCount; ++jobClass) {
    m_classCombo->AddItem(PartyJobClassName(jobClass), 0);
    std::vector<std::string>& labels = m_jobLabels[static_cast<size_t>(jobClass)];
    labels.clear();
    if (jobClass == 0) {
      labels.emplace_back(GetMsgStr(kPartyAnyJobMsg));
      continue;
    }
    const int base = PartyJobClassBase(jobClass);
    for (int i = 0; i < PartyJobClassSize(jobClass); ++i) labels.push_back(PartyJobLabel(base + i));
  }
  m_classCombo->SetCurSel(0);
  m_jobClass = 0;
  SelectJobClass(0);
}

void UISeekPartyListWnd::SelectRegion(int region) {
  if (!m_mapCombo || !FillPartyMapBox(*m_mapCombo, m_regionMaps, region)) return;
  m_mapCombo->SetCurSel(0);
  m_map = 0;
  Invalidate();
}

void UISeekPartyListWnd::SelectJobClass(int jobClass) {
  if (jobClass < 0 || jobClass >= kPartyJobClassCount || !m_jobCombo) return;
  if (jobClass == m_jobClass && jobClass != 0) return;
  m_jobCombo->ResetContent();
  for (const std::string& label : m_jobLabels[static_cast<size_t>(jobClass)]) m_jobCombo->AddItem(label.c_str(), 0);
  m_jobCombo->SetCurSel(0);
  m_jobClass = jobClass;
  m_job = 1;
  Invalidate();
}

bool UISeekPartyListWnd::MatchesFilter(const CPartyBookingRecord& record) const {
  if (m_lastLevel >= 1 && (record.m_level < m_lastLevel || record.m_level > m_lastLevel + 15)) return false;
  if (m_lastMap >= 1 && m_lastMap != record.m_place) return false;
  if (m_lastJob > 0 &&
      std::find(std::begin(record.m_jobs), std::end(record.m_jobs), m_lastJob) == std::end(record.m_jobs))
    return false;
  return true;
}

void UISeekPartyListWnd::NotifyNewEntry() {
  if (!m_alarmCheck || m_alarmCheck->GetCheck() == 0) return;
  // The same sound and chat line as the alarm rung while the board is closed.
  if (const auto alarm = CPartyBookingData::GetHost().closedWindowAlarm) alarm();
}

void UISeekPartyListWnd::Search(int control) {
  CPartyBookingData* board = Board();
  if (!board || !m_levelEdit) return;
  const std::optional<int> typed = ParsePartyLevel(m_levelEdit->GetText());
  if (!typed) {
    ShowPartyFinderBox(GetMsgStr(kLevelDigitsMsg));
    return;
  }
  const int level = *typed;
  if (level < 0 || level > PartyMaxBaseLevel()) {
    ShowPartyLevelRangeBox();
    return;
  }
  const int mapCode = m_region == 0 ? 0 : (m_region << 8 | m_map);
  const int jobCode = m_jobClass == 0 ? -1 : PartyJobClassBase(m_jobClass) + m_job - 1;
  uint32_t continuation = 0;
  if (control == kCtrlPfFind) {
    if (level == m_lastLevel && mapCode == m_lastMap && jobCode == m_lastJob) return;
    board->ClearEntries();
  } else {
    if (board->m_moreResults == 0) {
      board->FlushNewEntries();
      UpdateScrollBar();
      Invalidate();
      return;
    }
    continuation = static_cast<uint32_t>(board->m_lastId);
  }
  std::vector<uint8_t> packet;
  plat::ByteWriter out(packet);
  out.U16(kPacketSearch);
  out.I16(static_cast<int16_t>(level));
  out.U16(static_cast<uint16_t>(mapCode));
  out.I16(static_cast<int16_t>(jobCode));
  out.U32(continuation);
  out.U16(kWantedEntries);
  SendWindowPacket(packet);
  m_lastLevel = static_cast<int16_t>(level);
  m_lastMap = static_cast<int16_t>(mapCode);
  m_lastJob = static_cast<int16_t>(jobCode);

  std::string summary = GetMsgStr(kSummaryMsg);
  if (level > 0) summary += " Level: " + std::to_string(level);
  if (m_region != 0 && m_regionCombo && m_mapCombo)
    summary += " Map: " + m_regionCombo->GetText() + " " + m_mapCombo->GetText();
  if (m_jobClass != 0 && m_jobCombo) summary += " Job: " + m_jobCombo->GetText();
  if (m_title) m_title->SetTextEllipsis(summary.c_str());
  board->SetFilter(level, mapCode, jobCode);
  UpdateScrollBar();
  Invalidate();
}

void UISeekPartyListWnd::DirectChat() {
  CPartyBookingData* board = Board();
  if (!board || m_selected < 0 || board->m_entries.empty()) return;
  if (m_selected < m_firstRow * m_columns || m_selected >= static_cast<int>(board->m_entries.size())) return;
  auto it = std::next(board->m_entries.begin(), m_selected);
  if (it->second.m_isMoreMarker != 0) {
    const int markerId = it->first;
    Search(kCtrlPfMore);
    board->EraseEntry(markerId);
    UpdateScrollBar();
    Invalidate();
    return;
  }
  const std::string name = it->second.m_leaderName2;
  if (name == SessionStatus().GetCharacterName()) return;
  SendWndMgrMsg(kMgrMsgOpenWhisper, reinterpret_cast<intptr_t>(name.c_str()));
}

intptr_t UISeekPartyListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kCtrlPfClose:
          if (CPartyBookingData* board = Board(); board && m_alarmCheck)
            board->m_alarmOn = m_alarmCheck->GetCheck() != 0 ? 1 : 0;
          DeleteWnd(kWndPartyFinder);
          return 0;
        case kCtrlPfMinimise:
          TogglePartyMinimised(*this, m_minimised, m_fullHeight, kTitleStripHeight);
          return 0;
        case kCtrlPfRewrite:
          Invalidate();
          return 0;
        case kCtrlPfHelp:
          MakeWnd(kWndPartyBookingHelp);
          return 0;
        case kCtrlPfFind:
        case kCtrlPfMore:
          Search(static_cast<int>(a));
          return 0;
        case kCtrlPfWhisper:
          DirectChat();
          return 0;
        default:
          break;
      }
      break;
    case kMsgScrollV:
      return ScrollBy(static_cast<int>(a));
    case kMsgPageUp:
      return ScrollBy(-kScrollStep);
    case kMsgPageDown:
      return ScrollBy(kScrollStep);
    case kMsgLayoutRecord:
      m_info = KeepPartyLayout(*this, a, kWidth, kHeight);
      return 0;
    case kMsgComboChoice: {
      const int index = static_cast<int>(a);
      if (sender == m_regionCombo) {
        SelectRegion(index + kFirstRegion);
        m_region = index;
      } else if (sender == m_mapCombo) {
        m_map = index;
      } else if (sender == m_classCombo) {
        SelectJobClass(index);
      } else if (sender == m_jobCombo) {
        m_job = index + 1;
      }
      return 0;
    }
    case kMsgTextButtonClick:
      if (a == kCtrlPfRegister) {
        ToggleWindow(kWndSeekPartyMb);
        return 0;
      }
      break;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
