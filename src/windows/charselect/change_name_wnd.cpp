#include "windows/charselect/change_name_wnd.h"

#include <algorithm>
#include <string>

#include "app/globals.h"
#include "app/text_util.h"
#include "net/packet_writer.h"
#include "platform/codepage.h"
#include "session/session_ids.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/forbidden_word_filter.h"
#include "ui/markup.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "windows/charselect/char_windows_host.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kOkId = 161;
constexpr int kCancelId = 162;
constexpr int kCodePage = 949;
constexpr int kMsgLinkTag = 2812;
constexpr int kMsgLineBreak = 3334;
constexpr int kMsgNotAscii = 2018;
constexpr int kMsgTooShort = 21;
constexpr int kMsgForbidden = 20;
constexpr int kMsgEdgeBlank = 199;
constexpr int kMsgTooLong = 531;
constexpr int kMsgConfirm = 1213;
constexpr size_t kMinBytes = 4;

UIBitmapButton* MakeButton(UIWindow& wnd, int id, int x, int y, const char* stem) {
  const std::string base = UiPath(stem);
  return MakeBitmapButton(wnd, id, x, y, ResolveUiPath(base + ".bmp"), ResolveUiPath(base + "_a.bmp"),
                          ResolveUiPath(base + "_b.bmp"));
}

int Box(const std::string& text, int kind) { return UIMessageBox(text, kind, 0, kMessageBoxCaption, 280, 120); }

// Names the service keeps for itself are refused without a word.
bool IsReservedName(const std::string& name) {
  std::string lower = name;
  StrLowerMB(lower);
  const size_t gm = lower.find("[gm");
  return name.find("Meridox") != std::string::npos || lower.find("meridox") != std::string::npos ||
         (gm != std::string::npos && gm <= 2);
}

}  // namespace

UIChangeNameWnd::UIChangeNameWnd() { m_defPushId = kOkId; }
UIChangeNameWnd::~UIChangeNameWnd() = default;

bool UIChangeNameWnd::IsNameWidthBelow(std::string_view name, int limit) {
  int width = 0;
  for (size_t at = 0; at < name.size();) {
    const size_t next = plat::NextCharPos(kCodePage, name, at);
    width += next - at >= 2 ? 2 : 1;
    at = next;
  }
  return width < limit;
}

void UIChangeNameWnd::OnCreate(int width, int height) {
  m_ok = MakeButton(*this, kOkId, width - 93, height - 24, "btn_ok");
  MakeButton(*this, kCancelId, width - 46, height - 24, "btn_cancel");
  m_edit = new UIBitmapEditCtrl();
  m_edit->SetBitmap(UiPath("login_interface\\name-edit.bmp").c_str());
  // Without its picture the edit keeps a size a name fits in.
  const int w = m_edit->m_w > 0 ? m_edit->m_w : 110;
  const int h = m_edit->m_h > 0 ? m_edit->m_h : 18;
  m_edit->Create(w, h);
  m_edit->Move(60, 44);
  m_edit->SetMaxLength(kNameLimit);
  m_edit->m_id = kOkId;  // Enter in the edit is OK
  AddChild(m_edit);
}

void UIChangeNameWnd::OnDraw() { DrawUiBitmap(*this, 0, 0, UiPath("login_interface\\change_name.bmp"), false); }

void UIChangeNameWnd::Refuse(int msgId, bool clearEdit) {
  Box(GetMsgStr(msgId), kBoxKindOk);
  if (clearEdit && m_edit) m_edit->SetText("");
}

void UIChangeNameWnd::CheckAndSend() {
  const std::string name = m_edit ? m_edit->GetText() : "";
  if (HasItemLinkTag(name) || HasLinkTag(name)) return Refuse(kMsgLinkTag, true);
  if (name.find_first_of("\r\n") != std::string::npos) return Refuse(kMsgLineBreak, true);
  if (g_serviceType == 1 && !CSessionIds::IsAsciiText(name.c_str())) return Refuse(kMsgNotAscii, true);
  if (name.size() < kMinBytes) return Refuse(kMsgTooShort, false);
  const bool edgeBlank = CSessionIds::HasEdgeBlank(name.c_str());
  if (!g_forbiddenWordFilter.IsCleanText(name)) {
    Refuse(kMsgForbidden, false);
    if (edgeBlank) Refuse(kMsgEdgeBlank, false);
    return;
  }
  if (edgeBlank) return Refuse(kMsgEdgeBlank, false);
  if (name.size() >= static_cast<size_t>(kNameLimit) || !IsNameWidthBelow(name, kNameLimit))
    return Refuse(kMsgTooLong, true);
  // The field keeps whole characters only: a lead byte with nothing after it
  // is not sent.
  std::string fitted = name.substr(0, plat::CharBoundaryAtOrBefore(kCodePage, name, kNameLimit - 1));
  size_t last = 0;
  for (size_t at = 0; at < fitted.size(); at = plat::NextCharPos(kCodePage, fitted, at)) last = at;
  if (!fitted.empty() && last == fitted.size() - 1 &&
      plat::IsLeadByte(kCodePage, static_cast<unsigned char>(fitted.back()))) {
    fitted.pop_back();
  }
  m_record.SetName(fitted);
  if (IsReservedName(fitted)) return;
  const std::string question = FormatTableText(GetMsgStr(kMsgConfirm), {fitted});
  if (Box(question, kBoxKindYesNo) != kBoxAnswerYes) return;
  const int32_t charId = m_record.CharId();
  if (CharWindowsHost* host = GetCharWindowsHost()) host->SetPendingRename(charId, fitted);
  SendWindowPacket(PacketWriter(0x08FC).I32(charId).Fixed(fitted, kNameLimit).Finish());
  if (IsWndAlive(this)) PostDeleteWnd(this);
}

intptr_t UIChangeNameWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgLayoutRecord:
      // The select window's slot record (the window keeps no saved place).
      if (a) {
        m_record = *reinterpret_cast<const CharacterInfo*>(a);
        if (m_edit) m_edit->SetText(m_record.Name().c_str());
      }
      return 0;
    case kMsgButtonClick:
      if (a == kOkId) {
        CheckAndSend();
      } else if (a == kCancelId) {
        PostDeleteWnd(this);
      }
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}
