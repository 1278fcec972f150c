#include "mode/login_windows.h"

#include <algorithm>
#include <string_view>

#include "app/globals.h"
#include "app/mode.h"
#include "mode/login_mode.h"
#include "net/replay_file_list.h"
#include "net/replay_mgr.h"
#include "platform/registry.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/list_box_variants.h"
#include "ui/login_ids.h"
#include "ui/ui_msgs.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kOkId = 161;
constexpr int kCancelId = 162;

CMode* Mode() { return GetCurrentUIMode(); }

UIBitmapButton* MakeButton(UIWindow& parent, const char* stem, int id, int x, int y) {
  const std::string base = stem;
  return MakeBitmapButton(parent, id, x, y, UiPath(base + ".bmp"), UiPath(base + "_a.bmp"), UiPath(base + "_b.bmp"));
}

}  // namespace

// --- UISelectServerWnd --------------------------------------------------------

UISelectServerWnd::UISelectServerWnd() {
  m_defPushId = kOkId;
  m_defCancelPushId = kCancelId;
}

UISelectServerWnd::~UISelectServerWnd() = default;

void UISelectServerWnd::OnCreate(int width, int height) {
  m_list = new UIServerListBox();
  m_list->Create(kListX, kListY, kListWidth, kListHeight, 0);
  m_list->m_id = kListId;
  AddChild(m_list);
  m_ok = MakeButton(*this, "btn_ok", kOkId, width - 91, height - 28);
  m_cancel = MakeButton(*this, "btn_cancel", kCancelId, width - 46, height - 28);
}

void UISelectServerWnd::OnDraw() {
  ClearDC(kBackColour);
  // The game windows' title bar when the data has it, else a plain strip.
  if (DrawTitleBar(*this, false, GetTitle(), m_w) == 0) {
    FillRect(0, 0, m_w, kTitleStripHeight, kTitleColour);
    TextOut(kTitleX, kTitleY, GetTitle(), 0, 0, kTitleFontHeight, kTitleTextColour, false);
  }
  DrawBox(0, 0, m_w, m_h, kTitleColour);
}

const char* UISelectServerWnd::GetTitle() const {
  switch (m_requestCode) {
    case kLoginMsgChooseConnection:
    case kLoginMsgChooseSubConnection:
      return "Select a service";
    case kLoginMsgChooseServer:
      return "Select a server";
    case kLoginMsgChooseZone:
      return "Select a zone";
    default:
      return "";
  }
}

intptr_t UISelectServerWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgLoginRequest:
      m_requestCode = static_cast<int>(a);
      m_choiceName = b ? reinterpret_cast<const char*>(b) : "";
      return 0;
    case kMsgListAddLine: {
      const char* text = reinterpret_cast<const char*>(a);
      const char* balloon = reinterpret_cast<const char*>(b);
      if (m_list) m_list->AddItem(text ? text : "");
      m_balloons.emplace_back(balloon ? balloon : "");
      return 0;
    }
    case kMsgListFilled: {
      if (!m_list) return 0;
      uint32_t saved = 0;
      if (auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey)) key->GetDword(m_choiceName, saved);
      const int count = m_list->GetItemCount();
      const int index = count == 0 ? -1 : std::min(static_cast<int>(saved), count - 1);
      m_list->m_curSel = index;
      m_list->UpdateScrollBars();
      m_list->Invalidate();
      return 0;
    }
    case kMsgListBalloons:
      if (m_list) m_list->m_hoverTexts = m_balloons;
      return 0;
    case kMsgButtonClick:
      if (a == kOkId || a == kListId) {
        Choose();
      } else if (a == kCancelId) {
        if (CMode* mode = Mode()) mode->SendMsg(kLoginMsgBack);
      }
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UISelectServerWnd::Choose() {
  const int count = m_list ? m_list->GetItemCount() : 0;
  const int index = m_list && m_list->m_curSel >= 0 && m_list->m_curSel < count ? m_list->m_curSel : -1;
  if (index >= 0 && !m_choiceName.empty()) {
    if (auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey)) {
      key->SetDword(m_choiceName, static_cast<uint32_t>(index));
    }
  }
  if (CMode* mode = Mode()) mode->SendMsg(m_requestCode, index);
}

// --- UISelectReplayDataWnd -------------------------------------------------------

const char* UISelectReplayDataWnd::GetTitle() const { return "Select a replay"; }

void UISelectReplayDataWnd::Choose() {
  UIServerListBox* list = GetList();
  const int count = list ? list->GetItemCount() : 0;
  const int index = list && list->m_curSel >= 0 && list->m_curSel < count ? list->m_curSel : -1;
  CReplayFileList* files = CReplayFileList::GetInstance();
  CReplayMgr* replay = CReplayMgr::GetInstance();
  if (index < 0 || !files || !replay || !files->Select(index)) return;
  files->SetReplayMgr(replay);
  if (files->OpenFile(CReplayMgr::kRead) != 1 || !replay->IsServerTypeCompatible(g_serverType)) return;
  if (CMode* mode = Mode()) mode->SendMsg(kLoginMsgReplayChosen);
}
