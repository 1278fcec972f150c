#include "windows/charselect/new_select_char_wnd.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "app/globals.h"
#include "app/mode.h"
#include "app/time32.h"
#include "net/packet_writer.h"
#include "net/tolv_connection.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "session/login_records.h"
#include "session/session_ids.h"
#include "session/session_map_tables.h"
#include "session/session_name_tables.h"
#include "session/session_status.h"
#include "sound/sound_mgr.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_bitmap.h"
#include "ui/controls/static_text.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/charselect/char_windows_host.h"
#include "windows/status/frame_helpers.h"
#include "windows/system/system_boxes.h"

namespace {

constexpr char kCaption[] = "\xB8\xDE\xBD\xC3\xC1\xF6";                  // "메시지"
constexpr char kButtonSound[] = "\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav";  // "버튼소리.wav"
constexpr char kCurSlotValue[] = "CURSLOT";
constexpr char kFolder[] = "select_character\\";
constexpr int kSexMale = 1;
constexpr int kSexFromAccount = 99;
constexpr int kPayTextBytes = 260;
constexpr int kDeletedAction = 16;
constexpr int kLeftReleased = 3;
constexpr int kReservedJobsOfOtherSex = 2420;
constexpr uint32_t kRed = 0x0000FF;  // GDI order
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

std::string Path(const char* name) { return UiPath(std::string(kFolder) + name); }

UIBitmapButton* MakeSelectButton(UIWindow& wnd, int id, int x, int y, const char* stem, bool withDisabled) {
  const std::string base = Path(stem);
  UIBitmapButton* button = MakeBitmapButton(wnd, id, x, y, ResolveUiPath(base + "_out.bmp"),
                                            ResolveUiPath(base + "_over.bmp"), ResolveUiPath(base + "_press.bmp"));
  if (withDisabled) button->SetBitmapName(ResolveUiPath(base + "_disable.bmp").c_str(), 3);
  return button;
}

UIBitmapButton* MakeUiButton(UIWindow& wnd, int id, int x, int y, const char* stem) {
  const std::string base = UiPath(stem);
  return MakeBitmapButton(wnd, id, x, y, ResolveUiPath(base + ".bmp"), ResolveUiPath(base + "_a.bmp"),
                          ResolveUiPath(base + "_b.bmp"));
}

void Show(UIWindow* w, bool on) {
  if (!w) return;
  if (auto* button = dynamic_cast<UIButton*>(w)) {
    button->SetActive(on);
  } else {
    w->SetShow(on);
  }
  w->Invalidate();
}

CMode* Mode() { return GetCurrentUIMode(); }

// The sex a record marked "the account's" (99) stands for: the account's own,
// as the account server sent it, never the sex of the character last shown or
// played, which the session's status also holds.
int AccountSex() { return SessionLoginData().sexByte; }

int Box(const std::string& text, int kind) { return UIMessageBox(text, kind, 0, kCaption, 280, 120); }

std::string Num(int64_t v) { return std::to_string(v); }

void SendBytes(std::vector<uint8_t> packet) { Connection().SendPacket(static_cast<int>(packet.size()), packet.data()); }

}  // namespace

UINewSelectCharWnd::UINewSelectCharWnd() = default;
UINewSelectCharWnd::~UINewSelectCharWnd() = default;

bool UINewSelectCharWnd::IsSlotEmpty(int slot) const {
  return slot < 0 || static_cast<size_t>(slot) >= m_empty.size() || m_empty[static_cast<size_t>(slot)] != 0;
}

const UINewSelectCharWnd::SlotView* UINewSelectCharWnd::GetSlotView(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= m_views.size()) return nullptr;
  return &m_views[static_cast<size_t>(slot)];
}

UIBitmapButton* UINewSelectCharWnd::GetButton(int controlId) const {
  const auto found = m_buttons.find(controlId);
  return found == m_buttons.end() ? nullptr : found->second;
}

CharacterInfo* UINewSelectCharWnd::Record(int slot) const {
  CharWindowsHost* host = GetCharWindowsHost();
  return host ? host->FindSlot(slot) : nullptr;
}

const std::string* UINewSelectCharWnd::BlockedText(int32_t charId) const {
  static thread_local std::string text;
  CharWindowsHost* host = GetCharWindowsHost();
  if (!host) return nullptr;
  for (const BlockedChar& entry : host->BlockedChars()) {
    if (entry.charId == charId) {
      text = entry.text;
      return &text;
    }
  }
  return nullptr;
}

bool UINewSelectCharWnd::Blocked() const {
  const UIWindowMgr& mgr = WindowMgr();
  return (mgr.GetWindow(kWndSecondPasswordInput) || mgr.GetWindow(kWndSecondPasswordEdit) ||
          mgr.GetWindow(kWndNewMakeChar));
}

void UINewSelectCharWnd::OnCreate(int width, int height) {
  m_createTick = plat::GetTickMs();
  CharWindowsHost* host = GetCharWindowsHost();
  const CharSlotCounts counts = host ? host->SlotCounts() : CharSlotCounts{};
  m_normal = counts.normal;
  m_premium = counts.premium;
  m_billing = counts.billing;
  m_openLimit = counts.openLimit;
  m_creatableLimit = counts.creatableLimit;
  m_paidNormal = m_normal + m_premium + m_billing;
  m_slotTotal = m_paidNormal;
  const int highest = host ? host->HighestSlot() : -1;
  if (highest + 1 >= m_slotTotal) m_slotTotal = highest + 1;
  m_pageCount = std::max(1, (m_slotTotal + kSlotsPerPage - 1) / kSlotsPerPage);
  m_capacity = m_pageCount * kSlotsPerPage;
  m_empty.assign(static_cast<size_t>(m_capacity), 1);
  m_views.assign(static_cast<size_t>(m_capacity), SlotView{});

  // 1. The last slot selected.
  int page = 0, column = 0;
  if (auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey)) {
    uint32_t value = 0;
    if (key->GetDword(kCurSlotValue, value)) {
      page = static_cast<int>(value / 3);
      column = static_cast<int>(value % 3);
      if (page >= m_pageCount) page = 0;
    }
  }
  SetCurrent(page, column);

  // 2. The select marks with their add buttons.
  for (int i = 0; i < kSlotsPerPage; ++i) {
    auto* mark = new UISlotBitmap(i, 1);
    mark->SetBitmap(ResolveUiPath(Path("select_mark.bmp")).c_str());
    mark->Create(std::max(mark->m_w, 1), std::max(mark->m_h, 1));
    mark->Move(56 + 165 * i, 30);
    mark->m_id = kSelectCharMark;
    AddChild(mark);
    mark->SendMsg(this, kMsgSetRadioState, i == m_column ? 0 : 1, 0, 0, 0);
    m_marks[static_cast<size_t>(i)] = mark;
  }
  // 3-11. Buttons, label, arrows and page balls.
  UIBitmapButton* ok = MakeSelectButton(*this, kSelectCharPlay, 0, 334, "btn_ok", true);
  ok->Move(width - ok->m_w - 5, 334);
  m_buttons[kSelectCharPlay] = ok;
  m_defPushId = kSelectCharPlay;
  // The frame's close button asks whether to quit the game.
  MakeCloseButton(*this, "", width)->m_id = kSelectCharCancel;
  m_buttons[kSelectCharDelete] = MakeSelectButton(*this, kSelectCharDelete, 5, 334, "btn_delete", true);
  for (int id : {kSelectCharPayInfoHidden, kSelectCharPayInfoShown}) {
    UIBitmapButton* pay = MakeSelectButton(*this, id, 0, 334, "btn_payinfo", false);
    pay->Move(ok->m_x - pay->m_w - 5, 334);
    Show(pay, false);
    m_buttons[id] = pay;
  }
  m_buttons[kSelectCharPinMake] = MakeUiButton(*this, kSelectCharPinMake, 200, 334, "btn_make");
  m_buttons[kSelectCharPinDelete] = MakeUiButton(*this, kSelectCharPinDelete, 200, 334, "btn_del");
  m_buttons[kSelectCharPinControl] = MakeUiButton(*this, kSelectCharPinControl, 200, 334, "btn_big_used");
  for (int id : {kSelectCharPinMake, kSelectCharPinDelete, kSelectCharPinControl}) Show(m_buttons[id], false);
  m_pinLabel = new UIStaticText();
  m_pinLabel->Create(50, 15);
  m_pinLabel->Move(140, 338);
  m_pinLabel->SetText(GetMsgStr(1899), 0);
  AddChild(m_pinLabel);
  if (host && host->SecondPasswordState() == 1) {
    EnableControl(kSelectCharPinControl);
  } else {
    for (int id : {kSelectCharPinControl, kSelectCharPinMake, kSelectCharPinDelete}) DisableControl(id);
  }
  UIBitmapButton* reserve = MakeSelectButton(*this, kSelectCharReserveDelete, 5, 334, "btn_delete_reserve", false);
  m_buttons[kSelectCharReserveDelete] = reserve;
  m_buttons[kSelectCharCancelReserve] = MakeSelectButton(
      *this, kSelectCharCancelReserve, reserve->m_x + reserve->m_w + 5, 334, "btn_delete_cancel", false);
  Show(reserve, false);
  Show(m_buttons[kSelectCharCancelReserve], false);
  if (m_pageCount > 1) {
    m_buttons[kSelectCharPrevPage] = MakeSelectButton(*this, kSelectCharPrevPage, 35, 93, "chr_arrow_l", false);
    m_buttons[kSelectCharNextPage] = MakeSelectButton(*this, kSelectCharNextPage, 528, 93, "chr_arrow_r", false);
  }
  const std::string empty = ResolveUiPath(Path("page_ball_empty.bmp"));
  const std::string fill = ResolveUiPath(Path("page_ball_fill.bmp"));
  for (int i = 0; i < m_pageCount; ++i) {
    UIBitmapButton* ball = MakeBitmapButton(*this, kSelectCharPageBall, 0, 182, empty, empty, empty);
    ball->SetBitmapName(fill.c_str(), 3);
    const int w = ball->m_w;
    ball->Move((width - m_pageCount * (w + 10) + 10) / 2 + i * (w + 10), 182);
    ball->m_dataValue = i;
    ball->m_disabled = i == m_page ? 1 : 0;
    m_balls.push_back(ball);
  }
  // 12. Info texts.
  for (int i = 0; i < kInfoTextCount; ++i) {
    auto* text = new UIStaticText();
    if (i < 12) {
      text->Create(90, 15);
      text->Move(111 + 156 * (i / 6), 201 + 17 * (i % 6));
    } else {
      text->Create(250, 15);
      text->Move(111, 309);
    }
    AddChild(text);
    m_info[static_cast<size_t>(i)] = text;
  }
  // 13-14. The slots, then the texts and buttons of the current slot.
  FillSlots();
  Show(m_buttons[kSelectCharPayInfoShown], true);
  Refresh();
  m_defPushId = kSelectCharPlay;
}

void UINewSelectCharWnd::FillSlots() {
  CharWindowsHost* host = GetCharWindowsHost();
  const int accountSex = AccountSex();
  for (int s = 0; s < m_capacity; ++s) {
    CharacterInfo* record = Record(s);
    if (!record) continue;
    if (record->Sex() == kSexFromAccount) record->bytes[154] = static_cast<uint8_t>(accountSex);
    const int sex = record->Sex();
    if (CSessionIds::IsJobGroupC(record->Job(), sex == kSexMale)) {
      // A job of the other sex: the record cannot be drawn; the game ends here.
      Box(FormatTableText(GetMsgStr(kReservedJobsOfOtherSex), {Num(s), Num(40001)}), kBoxKindOk);
      if (CMode* mode = Mode()) mode->SendMsg(kModeMsgQuit);
      return;
    }
    m_slotChar[s] = record->CharId();
    m_empty[static_cast<size_t>(s)] = 0;
    SlotView& view = m_views[static_cast<size_t>(s)];
    view.x = (s % kSlotsPerPage) * 163 + 124;
    view.y = 150;
    view.look = LookOfRecord(*record);
    view.layers = BuildCharLayers(view.look);
    record->SetU16(66, static_cast<uint16_t>(view.look.head));  // the clamped style goes back into the record
    view.action = record->DeleteTime() != 0 ? kDeletedAction : 0;
    view.frame = 0;
  }
  (void)host;
}

void UINewSelectCharWnd::SetCurrent(int page, int column) {
  m_page = std::clamp(page, 0, m_pageCount - 1);
  m_column = std::clamp(column, 0, kSlotsPerPage - 1);
  if (CharWindowsHost* host = GetCharWindowsHost())
    host->MakeRecord().bytes[118] = static_cast<uint8_t>(GetCurrentSlot());
}

void UINewSelectCharWnd::SaveCurSlot() const {
  if (auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey)) {
    key->SetDword(kCurSlotValue, static_cast<uint32_t>(GetCurrentSlot()));
  }
}

void UINewSelectCharWnd::Refresh() {
  const int slot = GetCurrentSlot();
  const CharacterInfo* record = Record(slot);
  if (record) {
    if (CharWindowsHost* host = GetCharWindowsHost()) host->SetSexJobNames(record->Sex());
    char exp[32];
    std::snprintf(exp, sizeof exp, "%" PRId64, record->I64(4));
    const std::string texts[kInfoTextCount] = {
        record->Name(),
        SessionNameTables().GetJobClassName(record->Job()),
        Num(record->U16(72)),
        exp,
        Num(record->I32(50)),
        Num(record->U16(58)),
        Num(record->bytes[112]),
        Num(record->bytes[113]),
        Num(record->bytes[114]),
        Num(record->bytes[115]),
        Num(record->bytes[116]),
        Num(record->bytes[117]),
        SessionMapTables().GetMapDisplayName(record->MapName().c_str()),
    };
    for (int i = 0; i < kInfoTextCount; ++i) m_info[static_cast<size_t>(i)]->SetTextEllipsis(texts[i].c_str());
  } else {
    for (UIStaticText* text : m_info) text->SetTextEllipsis("");
  }
  const bool empty = IsSlotEmpty(slot);
  if (UIBitmapButton* ok = GetButton(kSelectCharPlay)) {
    ok->m_disabled = empty ? 1 : 0;
    ok->Invalidate();
  }
  for (int i = 0; i < kSlotsPerPage; ++i) {
    const int s = m_page * kSlotsPerPage + i;
    UISlotBitmap* mark = m_marks[static_cast<size_t>(i)];
    if (!mark || !mark->m_addButton) continue;
    Show(mark->m_addButton, IsSlotEmpty(s) && s < m_creatableLimit && s < m_openLimit);
  }
  UIBitmapButton* del = GetButton(kSelectCharDelete);
  UIBitmapButton* reserve = GetButton(kSelectCharReserveDelete);
  UIBitmapButton* cancel = GetButton(kSelectCharCancelReserve);
  if (empty) {
    Show(reserve, false);
    Show(cancel, false);
    Show(del, false);
  } else if (record && record->DeleteTime() != 0) {
    Show(reserve, false);
    Show(del, true);
    Show(cancel, true);
    del->m_disabled = CTime32(static_cast<int32_t>(record->DeleteTime())).IsPast() ? 0 : 1;
  } else if (record) {
    Show(reserve, true);
    Show(del, false);
    Show(cancel, false);
  }
  Invalidate();
}

void UINewSelectCharWnd::EnableControl(int controlId) {
  if (controlId == kSelectCharPinMake || controlId == kSelectCharPinDelete) {
    Show(GetButton(controlId), true);
  } else if (controlId == kSelectCharPinControl) {
    Show(GetButton(controlId), true);
    Show(m_pinLabel, true);
  }
}

void UINewSelectCharWnd::DisableControl(int controlId) {
  if (controlId == kSelectCharPinMake || controlId == kSelectCharPinDelete) {
    Show(GetButton(controlId), false);
  } else if (controlId == kSelectCharPinControl) {
    Show(GetButton(controlId), false);
    Show(m_pinLabel, false);
  }
}

void UINewSelectCharWnd::SelectColumn(UIWindow* sender, bool rightClick) {
  if (WindowMgr().IsModalOpen()) return;
  int column = m_column;
  for (int i = 0; i < kSlotsPerPage; ++i) {
    if (m_marks[static_cast<size_t>(i)] == sender) column = i;
  }
  SetCurrent(m_page, column);
  for (int i = 0; i < kSlotsPerPage; ++i) {
    m_marks[static_cast<size_t>(i)]->SendMsg(this, kMsgSetRadioState, i == m_column ? 0 : 1, 0, 0, 0);
  }
  if (rightClick) {
    CharWindowsHost* host = GetCharWindowsHost();
    const CharacterInfo* record = Record(GetCurrentSlot());
    bool started = false;
    const auto add = [&](int action) {
      if (host) host->AddCharMenuEntry(action, started);
      started = true;
    };
    if (m_moveSource != GetCurrentSlot() && (GetCurrentSlot() < m_paidNormal || record)) {
      if (m_moveSource != -1) add('.');
      if (record && record->I32(146) > 0) add('-');
    }
    if (record && record->I32(150) > 0) add('/');
  }
  Refresh();
  SaveCurSlot();
}

void UINewSelectCharWnd::ShowPage(int page) {
  if (m_busy) return;
  if (page < 0 || page >= m_pageCount) return;
  for (size_t i = 0; i < m_balls.size(); ++i) {
    m_balls[i]->m_disabled = static_cast<int>(i) == page ? 1 : 0;
    m_balls[i]->Invalidate();
  }
  m_page = page;
  SetCurrent(m_page, m_column);
  SendMsg(m_marks[static_cast<size_t>(m_column)], kMsgButtonClick, kSelectCharMark);
}

void UINewSelectCharWnd::Step(int delta) {
  UIWindowMgr& mgr = WindowMgr();
  mgr.DeleteWindow(kWndMenu);
  if ((mgr.IsModalOpen()) || m_busy) return;
  int page = m_page, column = m_column + delta;
  if (column < 0) {
    column = kSlotsPerPage - 1;
    if (--page < 0) page = m_pageCount - 1;
  } else if (column >= kSlotsPerPage) {
    column = 0;
    if (++page >= m_pageCount) page = 0;
  }
  m_column = column;
  ShowPage(page);
}

void UINewSelectCharWnd::Add(int column) {
  if (column != m_column && column >= 0 && column < kSlotsPerPage) {
    SelectColumn(m_marks[static_cast<size_t>(column)], false);
  }
  const int slot = GetCurrentSlot();
  if (IsSlotEmpty(slot) && slot < m_creatableLimit) {
    MakeWnd(kWndNewMakeChar);
  }
}

void UINewSelectCharWnd::Play() {
  CharacterInfo* record = Record(GetCurrentSlot());
  if (!record) {
    Add(m_column);
    return;
  }
  if (record->DeleteTime() > 0) return;
  CharWindowsHost* host = GetCharWindowsHost();
  char name[64] = {};
  const std::string given = record->Name();
  std::copy_n(given.begin(), std::min<size_t>(given.size(), 24), name);
  SessionStatus().SetCharacterName(name);
  int sex = record->Sex();
  if (sex == kSexFromAccount) {
    sex = AccountSex();
  } else if (host) {
    host->SetSexJobNames(sex);
  }
  SessionStatus().SetSex(sex);
  m_busy = true;
  if (const std::string* blocked = BlockedText(record->CharId())) {
    Box(FormatTableText(GetMsgStr(823), {*blocked}), kBoxKindOk);
    m_busy = false;
    return;
  }
  CSoundMgr::PlayWave(kButtonSound, 0, 0, 0, 250, 40, 1.0f);
  if (CMode* mode = Mode()) mode->SendMsg(kLoginMsgWindowClosed, kLoginMsgCloseSelect);
}

void UINewSelectCharWnd::Delete() {
  const CharacterInfo* record = Record(GetCurrentSlot());
  if (IsSlotEmpty(GetCurrentSlot()) || !record) return;
  if (const std::string* blocked = BlockedText(record->CharId())) {
    Box(FormatTableText(GetMsgStr(823), {*blocked}), kBoxKindOk);
    return;
  }
  UIWindowMgr& mgr = WindowMgr();
  if (Box(GetMsgStr(19), kBoxKindYesNo) != kBoxAnswerYes || !mgr.IsWindowAlive(this)) return;
  m_busy = true;
  const int answer = AskEmailAddress();
  if (!mgr.IsWindowAlive(this)) return;  // gone while the box ran
  m_busy = false;
  if (answer != kBoxAnswerOk) return;
  if (CMode* mode = Mode()) mode->SendMsg(kLoginMsgWindowClosed, kLoginMsgCloseDelete);
  mgr.PostDeleteWindow(this);
}

void UINewSelectCharWnd::MoveHere() {
  const int source = m_moveSource;
  const int answer = Box(GetMsgStr(2016), kBoxKindYesNo);
  if (!IsWndAlive(this)) return;
  m_moveSource = -1;
  if (answer != kBoxAnswerYes) return;
  const CharacterInfo* from = Record(source);
  if (!from) return;
  PacketWriter w(0x08D4);
  w.U16(static_cast<uint16_t>(source)).U16(static_cast<uint16_t>(GetCurrentSlot()));
  w.U16(static_cast<uint16_t>(from->I32(146) & 0xFFFF));
  SendBytes(w.Finish());
}

void UINewSelectCharWnd::SendCharPacket(uint16_t id, int32_t value) { SendBytes(PacketWriter(id).I32(value).Finish()); }

void UINewSelectCharWnd::Rename() {
  UIWindowMgr& mgr = WindowMgr();
  mgr.DeleteWindow(kWndChangeName);
  if (UIWindow* rename = mgr.MakeWindow(kWndChangeName)) {
    rename->SendMsg(this, kMsgLayoutRecord, reinterpret_cast<intptr_t>(Record(GetCurrentSlot())));
  }
}

void UINewSelectCharWnd::ShowPayInfo() {
  char text[kPayTextBytes] = {};
  if (CMode* mode = Mode()) mode->SendMsg(kLoginMsgBillingText, reinterpret_cast<intptr_t>(text));
  text[kPayTextBytes - 1] = 0;
  Box(text, kBoxKindOk);
}

void UINewSelectCharWnd::Quit() {
  UIWindowMgr& mgr = WindowMgr();
  if (Box(GetMsgStr(17), kBoxKindYesNo) != kBoxAnswerYes) return;
  if (CMode* mode = Mode()) mode->SendMsg(kModeMsgQuit);
  if (mgr.IsWindowAlive(this)) mgr.PostDeleteWindow(this);
}

intptr_t UINewSelectCharWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (Blocked()) return 0;
  switch (message) {
    case kMsgSlotSelect:
      if (a >= 0 && a < kSlotsPerPage) m_column = static_cast<int>(a);
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    case kMsgSelectPrevSlot:
      Step(-1);
      return 0;
    case kMsgSelectNextSlot:
      Step(1);
      return 0;
    case kMsgSelectDelete:
      Delete();
      return 0;
    case kMsgSetControlEnabled:
      if (b) {
        EnableControl(static_cast<int>(a));
      } else {
        DisableControl(static_cast<int>(a));
      }
      return 0;
    case kMsgButtonClick:
      break;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
  switch (a) {
    case kSelectCharPlay:
      Play();
      break;
    case kSelectCharCancel:
      Quit();
      break;
    case kSelectCharAdd:
      Add(static_cast<int>(b));
      break;
    case kSelectCharMark:
      SelectColumn(sender, b == kSlotRightClickCode);
      break;
    case kSelectCharDelete:
      Delete();
      break;
    case kSelectCharNextPage:
      if (!m_busy) SendMsg(this, kMsgSelectNextSlot);
      break;
    case kSelectCharPrevPage:
      if (!m_busy) SendMsg(this, kMsgSelectPrevSlot);
      break;
    case kSelectCharPayInfoShown:
    case kSelectCharPayInfoHidden:
      ShowPayInfo();
      break;
    case kSelectCharRename:
      Rename();
      break;
    case kSelectCharRenamed: {
      CharWindowsHost* host = GetCharWindowsHost();
      CharacterInfo* record = Record(GetCurrentSlot());
      int32_t charId = 0;
      std::string name;
      if (host && record && host->AcceptedRename(&charId, &name) && charId == record->CharId()) {
        record->SetName(name);
        m_info[0]->SetTextEllipsis(record->Name().c_str());
      }
      break;
    }
    case kSelectCharReserveDelete:
      if (const CharacterInfo* record = Record(GetCurrentSlot())) SendCharPacket(0x0827, record->CharId());
      break;
    case kSelectCharCancelReserve: {
      const auto found = m_slotChar.find(GetCurrentSlot());
      SendCharPacket(0x082B, found == m_slotChar.end() ? 0 : found->second);
      break;
    }
    case kSelectCharPinMake:
    case kSelectCharPinDelete: {
      UIWindow* edit = MakeWnd(kWndSecondPasswordEdit);
      if (edit && a == kSelectCharPinMake) {
        edit->SendMsg(this, kMsgButtonClick, 269);
        edit->SendMsg(this, kMsgButtonClick, 161, 1);
      }
      break;
    }
    case kSelectCharPinControl:
      SendCharPacket(0x08C5, SessionStatus().m_accountId);
      break;
    case kSelectCharMoveFrom:
      m_moveSource = GetCurrentSlot();
      break;
    case kSelectCharMoveHere:
      MoveHere();
      break;
    case kSelectCharPickMark0:
    case kSelectCharPickMark0 + 1:
    case kSelectCharPickMark0 + 2: {
      UISlotBitmap* mark = m_marks[static_cast<size_t>(a - kSelectCharPickMark0)];
      mark->OnLBtnDown(0, 0);
      SendMsg(this, kMsgButtonClick, kSelectCharMoveFrom);
      break;
    }
    case kSelectCharPageBall:
      ShowPage(static_cast<int>(b));
      break;
    default:
      break;
  }
  return 0;
}

void UINewSelectCharWnd::OnProcess() {
  CharWindowsHost* host = GetCharWindowsHost();
  const int left = host ? host->LeftButtonState() : 0;
  // A release anywhere closes the character menu a right click opened.
  if (left == kLeftReleased) DeleteWnd(kWndMenu);
  if (left != 0) Invalidate();
}

void UINewSelectCharWnd::OnDraw() {
  ClearDC(kColorKey);
  DrawUiBitmapAt(*this, 0, 0, ResolveUiPath(Path("bg_select_character.bmp")), false);
  CharWindowsHost* host = GetCharWindowsHost();
  const int charCount = host ? host->CharCount() : 0;
  char count[32];
  std::snprintf(count, sizeof count, "%2d / %2d", charCount, m_capacity);
  TextOut(477, 182, count, 0, 0, 11, kBlack, false);
  if (charCount == 0) {
    DrawUiBitmapAt(*this, 242, 38, ResolveUiPath(Path("balloon.bmp")), true);
    const std::vector<std::string> lines = SplitTextToBytes(GetMsgStr(2797), 20);
    for (size_t i = 0; i < lines.size(); ++i) {
      TextOutCentered(242, 47 + 13 * static_cast<int>(i), lines[i], 92, 0, 11, kWhite, false);
    }
  }
  for (int i = 0; i < kSlotsPerPage; ++i) {
    const int s = m_page * kSlotsPerPage + i;
    const CharacterInfo* record = Record(s);
    const char* label = nullptr;
    if (m_premium > 0 && s >= m_normal && s < m_normal + m_premium) label = "Premium ";
    if (m_billing > 0 && s >= m_normal + m_premium && s < m_normal + m_premium + m_billing) label = "Billing ";
    if (label) {
      TextOut(i * 163 + 136, 50, label, 0, 1, 15, kRed, false);
      TextOut(i * 163 + 142, 63, "Service", 0, 1, 15, kRed, false);
    }
    if (!IsSlotEmpty(s) && record) {
      UISlotBitmap* mark = m_marks[static_cast<size_t>(i)];
      if (mark && (record->I32(150) > 0 || record->I32(146) > 0)) {
        DrawUiBitmapAt(*this, mark->m_x + 6, mark->m_y + 5, ResolveUiPath(UiPath("Add_Ons.bmp")), true);
      }
      const SlotView& view = m_views[static_cast<size_t>(s)];
      DrawCharLayers(*this, view.layers, view.look, view.x, view.y, view.action, view.frame, m_createTick,
                     CSessionIds::GetBodyScale(view.look.job));
    } else if (IsSlotEmpty(s) && (s >= m_creatableLimit || s >= m_openLimit)) {
      DrawUiBitmapAt(*this, i * 165 + 77, 92, ResolveUiPath(Path("slot_closed.bmp")), true);
    }
    if (record && record->DeleteTime() != 0) {
      const CTime32 when(static_cast<int32_t>(record->DeleteTime()));
      const std::string text =
          FormatTableText(GetMsgStr(2097), {Num(when.GetMonth()), Num(when.GetDay()), Num(when.GetHour()),
                                            Num(when.GetMinute()), Num(when.GetSecond())});
      // Centred by its width in 12-pixel type, drawn in 11-pixel type.
      const int x = i * 163 + 64 + static_cast<int>((126 - GetTextWidth(text, 0, 0, 12, false)) * 0.5);
      TextOut(x, 80, text, 0, 0, 11, when.IsPast() ? kBlue : kRed, false);
    }
  }
  if (const CharacterInfo* record = Record(GetCurrentSlot())) {
    if (UIBitmapButton* del = GetButton(kSelectCharDelete)) {
      del->m_disabled = record->DeleteTime() != 0 && !CTime32(static_cast<int32_t>(record->DeleteTime())).IsPast();
    }
  }
}
