#include "windows/charselect/sel_char_for_userver_wnd.h"

#include <algorithm>
#include <string>

#include "net/packet_writer.h"
#include "session/character_info.h"
#include "session/login_records.h"
#include "session/session_name_tables.h"
#include "session/session_status.h"
#include "ui/balloon_text.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "windows/charselect/char_windows_host.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kOkId = 161;
constexpr int kMsgConfirm = 1211;
constexpr int kMsgTooMany = 1212;
constexpr int kMsgNoneChosen = 1217;
constexpr int kCellWidth = 81, kCellHeight = 149;
constexpr int kBalloonOffset = 20;  // right of the cursor
constexpr int kBalloonSlack = 3;    // how far a balloon may stick out of the screen
constexpr char kBackground[] = "login_interface\\selCharForIntergration.bmp";
constexpr char kWideBackground[] = "login_interface\\selCharForIntergration2.bmp";

int Box(int msgId, int kind) { return UIMessageBox(GetMsgStr(msgId), kind, 0, kMessageBoxCaption, 280, 120); }

CharacterInfo* RecordOfSlot(int slot) {
  CharWindowsHost* host = GetCharWindowsHost();
  return host ? host->FindSlot(slot) : nullptr;
}

std::string JobName(int job) {
  const std::vector<const char*>& names = SessionNameTables().JobNameTable();
  if (job < 0 || static_cast<size_t>(job) >= names.size() || !names[static_cast<size_t>(job)]) return {};
  return names[static_cast<size_t>(job)];
}

}  // namespace

UISelCharForUServerWnd::UISelCharForUServerWnd() { m_defPushId = kOkId; }

UISelCharForUServerWnd::~UISelCharForUServerWnd() {
  if (m_balloon && IsWndAlive(m_balloon)) PostDeleteWnd(m_balloon);
}

std::string UISelCharForUServerWnd::GetBackgroundName() const {
  return UiPath(m_charCount > kWideAbove ? kWideBackground : kBackground);
}

UICheckBox* UISelCharForUServerWnd::GetCheckBox(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_boxes.size()) return nullptr;
  return m_boxes[static_cast<size_t>(index)];
}

void UISelCharForUServerWnd::OnCreate(int width, int height) {
  CharWindowsHost* host = GetCharWindowsHost();
  m_charCount = std::clamp(host ? host->CharCount() : 0, 0, CSessionLoginData::kMaxCharRecords);
  m_columns = m_charCount > kWideAbove ? 9 : 6;
  const std::string ok = UiPath("btn_ok");
  m_ok = MakeBitmapButton(*this, kOkId, 0, 0, ResolveUiPath(ok + ".bmp"), ResolveUiPath(ok + "_a.bmp"),
                          ResolveUiPath(ok + "_b.bmp"));
  m_ok->Move(width - 46, height - 24);
  for (int i = 0; i < m_charCount; ++i) {
    auto* box = new UICheckBox();
    box->SetBitmaps(UiPath("checkbox_1.bmp").c_str(), UiPath("checkbox_0.bmp").c_str(), nullptr);
    box->Create(10, 10);
    box->Move(-100, -100);  // until its character is known
    AddChild(box);
    m_boxes.push_back(box);
  }
  for (int i = 0; i < m_charCount; ++i) {
    const CharacterInfo* record = RecordOfSlot(i);
    if (!record) continue;
    m_boxes[static_cast<size_t>(i)]->Move((i % m_columns) * kCellWidth + 63, (i / m_columns) * kCellHeight + 77);
    const int slot = record->Slot();
    if (slot >= kFigureCount) continue;  // no room in the grid for it
    Figure& figure = m_figures[static_cast<size_t>(slot)];
    figure.x = (slot % m_columns) * kCellWidth + 68;
    figure.y = (slot / m_columns) * kCellHeight + 191;
    figure.look = LookOfRecord(*record);
    figure.layers = BuildCharLayers(figure.look);
    figure.shown = true;
  }
}

void UISelCharForUServerWnd::OnDraw() {
  DrawUiBitmap(*this, 0, 0, GetBackgroundName(), false);
  for (const Figure& figure : m_figures) {
    if (figure.shown) DrawCharLayers(*this, figure.layers, figure.look, figure.x, figure.y, 0, 0);
  }
}

CharacterInfo* UISelCharForUServerWnd::CharacterAt(int x, int y) const {
  if (x <= 26 || x >= m_w - 26) return nullptr;
  if (!((y >= 95 && y <= 210) || (y >= 250 && y <= 364))) return nullptr;
  return RecordOfSlot(((y - 95) / 135) * m_columns + (x - 27) / kCellWidth);
}

void UISelCharForUServerWnd::OnMouseMove(int x, int y) {
  ShowCharInfoBalloon(x, y, 0xFFFFFFFFu);
  UIFrameWnd::OnMouseMove(x, y);
}

void UISelCharForUServerWnd::ShowCharInfoBalloon(int x, int y, uint32_t colour) {
  if (m_balloon && !IsWndAlive(m_balloon)) m_balloon = nullptr;
  if (!m_balloon) {
    m_balloon = new UICharInfoBalloonText();
    m_balloon->Create(kBalloonWidth, kBalloonHeight);
    AddWnd(m_balloon);
  }
  m_balloon->Move(-400, -400);
  m_balloon->m_lines.clear();
  const CharacterInfo* record = CharacterAt(x, y);
  if (!record) {
    PostDeleteWnd(m_balloon);
    m_balloon = nullptr;
    return;
  }
  const std::string name = record->Name();
  auto num = [](int64_t v) { return std::to_string(v); };
  m_balloon->AddPair("Name", name);
  m_balloon->AddPair("Job", JobName(record->Job()));
  m_balloon->AddPair("Lv. ", num(record->I16(72)));
  m_balloon->AddPair("EXP", num(record->I32(4)));
  m_balloon->AddPair("HP", num(record->I32(50)));
  m_balloon->AddPair("SP", num(record->I16(58)));
  static constexpr const char* kStats[6] = {"STR", "AGI", "VIT", "INT", "DEX", "LUK"};
  for (size_t i = 0; i < 6; ++i) m_balloon->AddPair(kStats[i], num(record->bytes[112 + i]));
  const int width = std::max(kBalloonWidth, GetStringWidth(name, 0) + 60);
  m_balloon->Resize(width, kBalloonHeight);
  m_balloon->SetTextColor(((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF));
  m_balloon->SetBackdropColor(kBalloonBackdrop);
  int sx = x + kBalloonOffset, sy = y;
  LocalToScreen(&sx, &sy);
  sx = std::clamp(sx, -kBalloonSlack, std::max(-kBalloonSlack, UIScreenWidth() - width + kBalloonSlack));
  sy = std::clamp(sy, -kBalloonSlack, std::max(-kBalloonSlack, UIScreenHeight() - kBalloonHeight + kBalloonSlack));
  m_balloon->Move(sx, sy);
}

void UISelCharForUServerWnd::Choose() {
  if (Box(kMsgConfirm, kBoxKindYesNo) != kBoxAnswerYes) return;
  std::vector<int32_t> ids;
  for (int j = 0; j < m_charCount && ids.size() < static_cast<size_t>(kMaxKept); ++j) {
    if (m_boxes[static_cast<size_t>(j)]->GetCheck() == 0) continue;
    if (const CharacterInfo* record = RecordOfSlot(j)) ids.push_back(record->CharId());
  }
  if (ids.empty()) {
    Box(kMsgNoneChosen, kBoxKindOk);
    return;
  }
  PacketWriter packet(0x028C);
  packet.I32(SessionStatus().m_accountId).U32(static_cast<uint32_t>(ids.size()));
  for (int i = 0; i < kMaxKept; ++i) packet.I32(i < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(i)] : 0);
  SendWindowPacket(packet.Finish());
  if (IsWndAlive(this)) PostDeleteWnd(this);
}

void UISelCharForUServerWnd::CountCheck(UICheckBox* box) {
  m_checkedCount += box->GetCheck() ? 1 : -1;
  if (m_checkedCount <= kMaxKept) return;
  Box(kMsgTooMany, kBoxKindOk);
  box->SetCheck(0);  // comes back here and lowers the count again
}

intptr_t UISelCharForUServerWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) {
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  if (a == kOkId) {
    Choose();
  } else if (a == kCheckBoxId) {
    auto* box = dynamic_cast<UICheckBox*>(sender);
    if (box && std::find(m_boxes.begin(), m_boxes.end(), box) != m_boxes.end()) CountCheck(box);
  }
  return 0;
}
