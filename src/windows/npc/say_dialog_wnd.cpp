#include "windows/npc/say_dialog_wnd.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/game_requests.h"
#include "ui/replay_hooks.h"
#include "ui/tagged_records.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "windows/npc/npc_common.h"
#include "windows/status/frame_helpers.h"

namespace {
constexpr int kButtonGap = 4;
constexpr int kButtonBottom = 24;  // the buttons' top above the bottom edge
constexpr size_t kRestoredLineBytes = 259;
}  // namespace

UISayDialogWnd::UISayDialogWnd() { m_id = kWndSayDialog; }

UISayDialogWnd::~UISayDialogWnd() { StoreInfo(); }

void UISayDialogWnd::OnCreate(int width, int height) {
  m_viewer = new UITextViewer();
  m_viewer->Create(10, 10, width - 20, height - 40, 0);
  AddChild(m_viewer);
  m_npcId = 0;
  m_defPushId = kDefaultControlId;
  m_clearPending = 0;
}

void UISayDialogWnd::Resize(int width, int height) {
  UIFrameWnd::Resize(width, height);
  if (m_viewer) m_viewer->Resize(width - 20, height - 40);
}

void UISayDialogWnd::StoreInfo() {
  if (m_record) m_record->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UISayDialogWnd::OnDraw() { DrawSysBoxBorder(*this, 0, 0, 0, 0); }

intptr_t UISayDialogWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (RefuseWhileComposingMail()) return 0;
  switch (message) {
    case kMsgButtonClick:
      OnButton(static_cast<int>(a), b, c, d);
      return 0;
    case kMsgUp:
    case kMsgDown:
      if (m_viewer) m_viewer->SendMsg(this, message);
      return 0;
    case kMsgSayNextButton:
      ShowAnswerButton(kReqNpcNext, kCtrlSayNext, "btn_next");
      return 0;
    case kMsgSayDialogText:
      AddText(reinterpret_cast<const char*>(a), static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgSayRemoveNext:
      RemoveButton(kCtrlSayNext);
      m_defPushId = kDefaultControlId;
      Invalidate();
      return 0;
    case kMsgLayoutRecord:
      m_record = reinterpret_cast<UILayoutRecord*>(a);
      PlaceByLayoutRecord(*this, m_record, kWidth, kHeight, kDefaultX, kDefaultY);
      return 0;
    case kMsgSayCloseButton:
      ShowAnswerButton(kReqNpcEnd, kCloseButtonId, "btn_close");
      return 0;
    case kMsgClearList:
      if (m_viewer) m_viewer->ResetContent();
      return 0;
    case kMsgLoginRequest:
      m_requestCode = static_cast<int>(a);
      return 0;
    case kMsgLoginButtonBitmap:
      AddButton(static_cast<int>(a), reinterpret_cast<const char*>(b));
      return 0;
    case kMsgSayRemoveButton:
      RemoveButton(static_cast<int>(a));
      return 0;
    case kMsgRestoreSnapshot:
      if (a && b > 0) Restore(reinterpret_cast<const uint8_t*>(a), static_cast<size_t>(b));
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UISayDialogWnd::ShowAnswerButton(int requestCode, int enterId, const char* name) {
  m_defPushId = enterId;
  m_requestCode = requestCode;
  // One answer button at a time: a repeated button packet replaces it.
  RemoveButton(kCtrlSayNext);
  AddButton(kCtrlSayNext, name);
  Invalidate();
}

void UISayDialogWnd::AddText(const char* text, int npcId, int wrap) {
  if (text && m_viewer) {
    if (m_clearPending || m_viewer->GetItemCount() >= kMaxPageLines) {
      m_viewer->ResetContent();
      m_clearPending = 0;
    }
    // The viewer may write the unescaped text back into what it is given.
    const std::string cut = CutTextToBytes(text, kMaxTextBytes);
    std::vector<char> buffer(cut.c_str(), cut.c_str() + cut.size() + 1);
    m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(buffer.data()), wrap, 1, 0);
  }
  m_npcId = npcId;
}

void UISayDialogWnd::AddButton(int controlId, const char* name) {
  if (!name) return;
  const std::string stem = UiPath(name);
  UIBitmapButton* button = MakeBitmapButton(*this, controlId, 0, 0, stem + ".bmp", stem + "_a.bmp", stem + "_b.bmp");
  int x = m_w - kButtonGap;
  for (const UIBitmapButton* other : m_buttons) x -= other->m_w + kButtonGap;
  button->Move(x - button->m_w, m_h - kButtonBottom);
  m_buttons.push_back(button);
}

void UISayDialogWnd::RemoveButton(int controlId) {
  const auto it = std::find_if(m_buttons.begin(), m_buttons.end(),
                               [controlId](const UIBitmapButton* b) { return b->m_id == controlId; });
  if (it == m_buttons.end()) return;
  UIBitmapButton* button = *it;
  m_buttons.erase(it);
  button->Move(m_w, m_h);  // out of sight until the manager deletes it
  PostDeleteWnd(button);
}

void UISayDialogWnd::OnButton(int controlId, intptr_t b, intptr_t c, intptr_t d) {
  RecordReplayEvent(controlId, static_cast<int>(b), static_cast<int>(c), m_requestCode);
  if (GetUIReplaySink().IsPlaying()) m_requestCode = static_cast<int>(d);
  if (controlId == kDefaultControlId) return;
  if (controlId != kCtrlSayNext) {
    SendNpcModeRequest(m_requestCode, m_npcId, controlId);
    return;
  }
  if (!AcceptNpcPress()) return;
  SendNpcModeRequest(m_requestCode, m_npcId, kCtrlSayNext);
  m_clearPending = 1;
  SendMsg(this, kMsgSayRemoveNext);
}

void UISayDialogWnd::GetStateSnapshot(std::vector<char>* out) {
  if (!out) return;
  std::vector<uint8_t> bytes;
  MakeWindowStateRecord(&bytes, kSnapBegin, nullptr, 0);
  if (m_viewer) {
    for (const std::string& line : m_viewer->m_items)
      MakeWindowStateRecord(&bytes, kSnapLine, line.data(), line.size());
  }
  uint8_t flag[4];
  plat::StoreLe(flag, static_cast<int32_t>(m_clearPending));
  MakeWindowStateRecord(&bytes, kSnapClearPending, flag, sizeof flag);
  MakeWindowStateRecord(&bytes, kSnapEnd, nullptr, 0);
  out->insert(out->end(), bytes.begin(), bytes.end());
}

void UISayDialogWnd::Restore(const uint8_t* bytes, size_t size) {
  ReadWindowStateRecords({bytes, size}, kSnapBegin, kSnapEnd, [this](uint16_t tag, std::span<const uint8_t> payload) {
    if (tag == kSnapLine) {
      // Lines come back through the text road, cut as the restore buffer cuts them.
      const std::string_view line = plat::FixedTextView(payload.data(), std::min(payload.size(), kRestoredLineBytes));
      const std::string text(line);
      AddText(text.c_str(), 0, 0);
    } else if (tag == kSnapClearPending && payload.size() >= 4) {
      m_clearPending = plat::LoadLeI32(payload.data()) != 0 ? 1 : 0;
    }
  });
}
