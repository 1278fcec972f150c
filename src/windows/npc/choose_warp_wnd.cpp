#include "windows/npc/choose_warp_wnd.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_reader.h"
#include "session/session_current_map.h"
#include "session/session_map_tables.h"
#include "ui/controls/list_box.h"
#include "ui/controls/static_text.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/npc/choose_wnd.h"
#include "windows/npc/npc_common.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {
constexpr size_t kRestoredRowBytes = 259;
constexpr int kCaptionMsg = 213;
constexpr int kRandomMsg = 212;
constexpr int kCancelMsg = 218;
constexpr const char* kRandomEntry = "Random";
}  // namespace

UIChooseWarpWnd::UIChooseWarpWnd() {
  m_id = kWndChooseWarp;
  m_destinations.reserve(6);
}

UIChooseWarpWnd::~UIChooseWarpWnd() = default;

void UIChooseWarpWnd::OnCreate(int width, int height) {
  auto* caption = new UIStaticText();
  caption->Create(width - 30, 15);
  caption->Move(12, 9);
  caption->SetText(GetMsgStr(kCaptionMsg), 0);
  AddChild(caption);
  m_list = MakeChoiceControls(*this, width, height);
}

void UIChooseWarpWnd::OnDraw() { DrawSysBoxBorder(*this, 0, 0, 0, 0); }

intptr_t UIChooseWarpWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick: {
      if (a != kCtrlOk && a != kCtrlCancel) return 0;
      RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
      if (a == kCtrlCancel) {
        Answer(kCancelEntry);
        return 0;
      }
      const int row = m_list ? m_list->m_curSel : -1;
      if (row >= 0 && row < static_cast<int>(m_destinations.size())) Answer(m_destinations[row]);
      return 0;
    }
    case kMsgUp:
    case kMsgDown:
      if (m_list) m_list->SendMsg(this, message);
      return 0;
    case kMsgChoiceAddLine:
      if (a) AddDestination(reinterpret_cast<const char*>(a));
      return 0;
    case kMsgWarpSkillId:
      m_skillId = static_cast<int>(a);
      return 0;
    case kMsgRestoreSnapshot: {
      if (!a || b <= 0) return 0;
      const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(b));
      const bool restored =
          ReadWindowStateRecords(bytes, kSnapBegin, kSnapEnd, [this](uint16_t tag, std::span<const uint8_t> payload) {
            if (tag != kSnapRow) return;
            const std::string row(plat::FixedTextView(payload.data(), std::min(payload.size(), kRestoredRowBytes)));
            AddDestination(row.c_str());
          });
      // The snapshot holds the closing "cancel" row already: it is not added twice.
      if (restored && (m_destinations.empty() || m_destinations.back() != kCancelEntry)) AddDestination(kCancelEntry);
      return 0;
    }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

const char* WarpDestinationText(const char* name) {
  const char* shown = nullptr;
  if (std::strcmp(name, kRandomEntry) == 0) {
    shown = GetMsgStr(kRandomMsg);
  } else if (std::strcmp(name, UIChooseWarpWnd::kCancelEntry) == 0) {
    shown = GetMsgStr(kCancelMsg);
  } else {
    shown = SessionMapTables().GetMapDisplayName(SessionCurrentMap().MakeRswName(name));
  }
  return shown ? shown : name;
}

void UIChooseWarpWnd::AddDestination(const char* text) {
  if (!m_list) return;
  m_list->AddItem(WarpDestinationText(text));
  m_destinations.emplace_back(text);
}

void UIChooseWarpWnd::Answer(const std::string& destination) {
  SendGameModeRequest(kReqWarpChoice, reinterpret_cast<intptr_t>(destination.c_str()), m_skillId);
  CloseNpcWindow(kWndChooseWarp);
}

void UIChooseWarpWnd::GetStateSnapshot(std::vector<char>* out) {
  if (!out) return;
  std::vector<uint8_t> bytes;
  MakeWindowStateRecord(&bytes, kSnapBegin, nullptr, 0);
  for (const std::string& row : m_destinations) MakeWindowStateRecord(&bytes, kSnapRow, row.data(), row.size());
  MakeWindowStateRecord(&bytes, kSnapEnd, nullptr, 0);
  out->insert(out->end(), bytes.begin(), bytes.end());
}
