#include "windows/charselect/second_pwd_wnd.h"

#include <algorithm>
#include <string>

#include "app/mode.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "platform/rand.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/static_text.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_access.h"
#include "windows/charselect/char_windows_host.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kMsgTooManyKeys = 1887;
constexpr int kMsgPinsDiffer = 1016;
constexpr int kMsgQuit = 17;
constexpr int kMsgTitle = 1899;
constexpr int kMsgHint = 2566;
constexpr int kMsgSecondLabel = 1906;
constexpr int kMsgFieldLabels[3] = {1012, 1013, 1014};
constexpr int kLabelY[3] = {76, 112, 152};
constexpr int kFrameY[3] = {89, 127, 166};
constexpr int kFieldX = 414;
constexpr int kFrameWidth = 100, kFrameHeight = 16;
constexpr int kStarX = 416, kStarStep = 5, kStarFontHeight = 12;

// GDI order (red lowest); the values as the window always drew them.
constexpr uint32_t kLabelActive = 0xE6E6E6;
constexpr uint32_t kLabelDimmed = 0xF0F0F0;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kFrameCurrent = 0xFAC8AA;
constexpr uint32_t kFrameNew = 0xFAE6C8;
constexpr uint32_t kFrameDimmed = 0xE6E6E6;

// The large buttons: four state bitmaps each in the interface folder.
UIBitmapButton* MakeBigButton(UIWindow& wnd, int id, int x, int y, const char* stem, const char* disabledEnding) {
  const std::string base = UiPath(stem);
  UIBitmapButton* button = MakeBitmapButton(wnd, id, x, y, ResolveUiPath(base + ".bmp"), ResolveUiPath(base + "_a.bmp"),
                                            ResolveUiPath(base + "_b.bmp"));
  button->SetBitmapName(ResolveUiPath(base + disabledEnding).c_str(), 3);
  return button;
}

UIBitmapButton* MakeBasicButton(UIWindow& wnd, int id, int x, int y, const std::string& stem) {
  return MakeBitmapButton(wnd, id, x, y, ResolveUiPath(BasicInterfacePath(stem + "-a.bmp")),
                          ResolveUiPath(BasicInterfacePath(stem + "-b.bmp")),
                          ResolveUiPath(BasicInterfacePath(stem + "-c.bmp")));
}

// Hiding a button also disables it; showing enables it.
void Show(UIBitmapButton* button, bool on) {
  if (button) button->SetActive(on);
}

void Enable(UIBitmapButton* button, bool on) {
  if (!button) return;
  button->m_disabled = on ? 0 : 1;
  button->Invalidate();
}

}  // namespace

std::array<uint8_t, 10> MakeKeypadPermutation(uint32_t seed) {
  std::array<uint8_t, 10> perm{};
  for (size_t i = 0; i < perm.size(); ++i) perm[i] = static_cast<uint8_t>(i);
  CSecondPwdRandom random(seed);
  for (uint32_t i = 1; i < perm.size(); ++i) std::swap(perm[i], perm[random.Draw(i + 1)]);
  return perm;
}

void PlaceKeypadWindow(int screenWidth, int screenHeight, int* x, int* y) {
  const int w = screenWidth - UISecondPasswordInputWnd::kWidth;
  const int h = screenHeight - UISecondPasswordInputWnd::kHeight;
  *x = 0;
  *y = 0;
  if (w <= 0 || h <= 0) return;  // no room to move in: the top left corner
  // Half the draws land in each half, so this ends at once in practice; the
  // bound only keeps a broken generator from hanging the frame.
  for (int tries = 0; tries < 10000; ++tries) {
    const int px = plat::Rand() % w;
    const int py = plat::Rand() % h;
    if (px > w / 2 && py > h / 2) {
      *x = px;
      *y = py;
      return;
    }
    plat::Rand();
    plat::Rand();
  }
  *x = w / 2 + (w > 1 ? 1 : 0);
  *y = h / 2 + (h > 1 ? 1 : 0);
}

UISecondPasswordInputWnd::UISecondPasswordInputWnd() = default;

UISecondPasswordInputWnd::~UISecondPasswordInputWnd() {
  // No PIN outlives its window.
  for (Field& f : m_fields) Wipe(f);
  m_perm.fill(0);
}

UISecondPasswordEditWnd::~UISecondPasswordEditWnd() = default;

void UISecondPasswordInputWnd::Wipe(Field& f) {
  volatile char* p = f.data();
  for (size_t i = 0; i < f.size(); ++i) p[i] = 0;
}

int UISecondPasswordInputWnd::Length(const Field& f) {
  return static_cast<int>(std::find(f.begin(), f.end(), '\0') - f.begin());
}

int UISecondPasswordInputWnd::FieldLength(int field) const {
  if (field < 1 || field > 3) return 0;
  return Length(m_fields[static_cast<size_t>(field - 1)]);
}

UIBitmapButton* UISecondPasswordInputWnd::GetButton(int controlId) const {
  switch (controlId) {
    case kResetId:
      return m_reset;
    case kOkId:
      return m_ok;
    case kChangeId:
      return m_change;
    case kUnusedId:
      return m_unused;
    case kNextId:
      return m_next;
    case kCancelId:
      return m_cancel;
    default:
      if (controlId >= kDigitId && controlId < kDigitId + 10)
        return m_digits[static_cast<size_t>(controlId - kDigitId)];
      return nullptr;
  }
}

void UISecondPasswordInputWnd::OnCreate(int, int) {
  CharWindowsHost* host = GetCharWindowsHost();
  const SecondPasswordValues values = host ? host->SecondPassword() : SecondPasswordValues{};
  m_accountId = values.accountId;
  m_newPin = values.newPin;
  BuildKeypad(values.seed, values.mode);
  if (m_hint) m_hint->SetText(GetMsgStr(kMsgHint), 0);
  // A PIN to be made starts at its new field.
  if (m_newPin) GoToStep(2, false, false, false);
}

void UISecondPasswordInputWnd::BuildKeypad(uint32_t seed, int mode) {
  m_rows = {91, 130, 168};
  m_curRow = m_rows[0];
  m_perm = MakeKeypadPermutation(seed);
  m_ok = MakeBigButton(*this, kOkId, 414, 192, "btn_big_ok", "_b.bmp");
  m_change = MakeBigButton(*this, kChangeId, 414, 220, "btn_big_change", "_c.bmp");
  m_unused = MakeBigButton(*this, kUnusedId, 414, 248, "btn_big_unused", "_c.bmp");
  m_next = MakeBigButton(*this, kNextId, 414, 192, "btn_big_next", "_b.bmp");
  m_cancel = MakeBigButton(*this, kCancelId, 414, 276, "btn_big_cancel", "_b.bmp");
  for (size_t i = 0; i < m_perm.size(); ++i) {
    const int digit = m_perm[i];
    m_digits[static_cast<size_t>(digit)] =
        MakeBasicButton(*this, kDigitId + digit, kKeyPlaces[i][0], kKeyPlaces[i][1], std::to_string(digit));
  }
  m_reset = MakeBasicButton(*this, kResetId, 279, 258, "reset");
  Show(m_ok, false);
  if (mode == 2) {
    Show(m_ok, true);
    Show(m_next, false);
  }
  if (mode == 4 || mode == 5) {
    Enable(m_change, false);
    Enable(m_unused, false);
  }
  // The unused button has no road to the server that is offered.
  Show(m_unused, false);
  m_hint = new UIStaticText();
  m_hint->Create(300, 15);
  m_hint->Move(200, 30);
  m_hint->SetText(GetMsgStr(1905), 0);
  AddChild(m_hint);
  auto* second = new UIStaticText();
  second->Create(320, 15);
  second->Move(200, 50);
  second->SetText(GetMsgStr(kMsgSecondLabel), 0);
  AddChild(second);
}

void UISecondPasswordInputWnd::OnDraw() {
  ClearDC(kColorKey);
  const int titleHeight = DrawTitleBar(*this, true, GetMsgStr(kMsgTitle), kWidth);
  DrawBodyBackground(*this, titleHeight, kWidth, UiPath("basic_interface\\2ndpassword_bg.bmp"));
  DrawButtonBar(*this, 2, kWidth, 1);
  auto label = [&](int field, bool active) {
    DrawTextTwoColors(*this, kFieldX, kLabelY[field], GetMsgStr(kMsgFieldLabels[field]),
                      active ? kLabelActive : kLabelDimmed, active ? kBlack : kLabelActive, 0, 0, 12, false);
  };
  auto white = [&](int field) { FillRect(kFieldX + 1, kFrameY[field] + 1, kFrameWidth - 2, kFrameHeight - 2, kWhite); };
  // Field 1: the current PIN, dimmed while a new one is made.
  label(0, !m_newPin);
  DrawBox(kFieldX, kFrameY[0], kFrameWidth, kFrameHeight, m_newPin ? kFrameDimmed : kFrameCurrent);
  white(0);
  // Fields 2 and 3: the new PIN and its repetition.
  const bool newActive = m_newPin || m_changeFlag;
  for (int field = 1; field <= 2; ++field) {
    label(field, newActive);
    DrawBox(kFieldX, kFrameY[field], kFrameWidth, kFrameHeight, newActive ? kFrameNew : kFrameDimmed);
  }
  if (m_newPin || m_step >= 2) white(1);
  if (m_step == 3) white(2);
  for (int field = 0; field < 3; ++field) {
    const int n = Length(m_fields[static_cast<size_t>(field)]);
    for (int i = 0; i < n; ++i)
      TextOut(kStarX + kStarStep * i, m_rows[static_cast<size_t>(field)], "*", 0, 0, kStarFontHeight, kBlack, false);
  }
}

void UISecondPasswordInputWnd::ShowBox(int msgId) {
  UIMessageBox(GetMsgStr(msgId), kBoxKindOk, 0, kMessageBoxCaption, 280, 120);
}

UISecondPasswordInputWnd::Field& UISecondPasswordInputWnd::FieldOfStep() {
  return m_fields[static_cast<size_t>(m_step <= 1 ? 0 : m_step - 1)];
}

void UISecondPasswordInputWnd::ShowOk(bool ok) {
  Show(m_ok, ok);
  Show(m_next, !ok);
}

void UISecondPasswordInputWnd::GoToStep(int step, bool clear1, bool clear2, bool clear3) {
  m_step = step;
  m_curRow = m_rows[static_cast<size_t>(step <= 1 ? 0 : step - 1)];
  m_keyCount = 0;
  m_starOffset = 0;
  if (clear1) Wipe(m_fields[0]);
  if (clear2) Wipe(m_fields[1]);
  if (clear3) Wipe(m_fields[2]);
  Invalidate();
}

void UISecondPasswordInputWnd::TypeDigit(int digit) {
  ++m_keyCount;
  if (m_keyCount > kPinLength) {
    ShowBox(kMsgTooManyKeys);
    return;
  }
  // The character is the key's place, which only the seed's holder can read.
  const auto place = std::find(m_perm.begin(), m_perm.end(), static_cast<uint8_t>(digit)) - m_perm.begin();
  Field& field = FieldOfStep();
  const int length = Length(field);
  if (length >= static_cast<int>(field.size()) - 1) return;
  field[static_cast<size_t>(length)] = static_cast<char>('0' + place);
  m_starOffset += kStarStep;
  Invalidate();
}

void UISecondPasswordInputWnd::SendPin(uint16_t id, const Field* first, const Field* second) {
  PacketWriter packet(id);
  packet.U32(m_accountId);
  packet.Bytes(first->data(), kPinLength);
  if (second) packet.Bytes(second->data(), kPinLength);
  std::vector<uint8_t> bytes = packet.Finish();
  SendWindowPacket(bytes);
  std::fill(bytes.begin(), bytes.end(), 0);
  m_sent = true;
  DisableAll();
}

void UISecondPasswordInputWnd::DisableAll() {
  for (UIBitmapButton* b : m_digits) Enable(b, false);
  for (UIBitmapButton* b : {m_reset, m_ok, m_change, m_unused, m_next, m_cancel}) Enable(b, false);
}

void UISecondPasswordInputWnd::Confirm() {
  const bool edit = IsEditWindow();
  switch (m_step) {
    case 0:
      if (Length(m_fields[0]) == kPinLength) {
        SendPin(edit ? 0x08BC : 0x08B8, &m_fields[0], nullptr);
        return;
      }
      ShowBox(kMsgTooManyKeys);
      GoToStep(0, true, true, true);
      ShowOk(false);
      return;
    case 1:
      if (edit || Length(m_fields[0]) == kPinLength) {
        GoToStep(2, false, true, true);
        return;
      }
      ShowBox(kMsgTooManyKeys);
      GoToStep(1, true, true, true);
      return;
    case 2:
      if (Length(m_fields[1]) == kPinLength) {
        GoToStep(3, false, false, true);
        ShowOk(true);
        return;
      }
      ShowBox(kMsgTooManyKeys);
      GoToStep(2, false, true, true);
      return;
    case 3:
      if (Length(m_fields[2]) != kPinLength) {
        ShowBox(kMsgTooManyKeys);
        GoToStep(3, false, false, true);
        return;
      }
      if (m_fields[1] != m_fields[2]) {
        ShowBox(kMsgPinsDiffer);
        GoToStep(2, false, true, true);
        ShowOk(false);
        return;
      }
      if (edit) {
        SendPin(0x08BA, &m_fields[2], nullptr);
      } else {
        SendPin(0x08BE, &m_fields[0], &m_fields[2]);
      }
      return;
    default:
      return;
  }
}

void UISecondPasswordInputWnd::StartChange() {
  m_changeFlag = true;
  GoToStep(1, true, true, true);
  ShowOk(false);
  Enable(m_change, false);
  Enable(m_unused, false);
}

void UISecondPasswordInputWnd::Reset() {
  const bool first = m_step == 0;
  if (first) {
    GoToStep(0, true, true, true);
    ShowOk(true);
  } else if (!m_newPin) {
    GoToStep(1, true, true, true);
    ShowOk(false);
  } else {
    GoToStep(2, true, true, true);
    ShowOk(true);
  }
  // The keys move, but each keeps its digit and so the character it types.
  const std::array<uint8_t, 10> places = MakeKeypadPermutation(plat::GetTickMs());
  for (size_t i = 0; i < m_perm.size(); ++i) {
    UIBitmapButton* key = m_digits[m_perm[i]];
    const auto& place = kKeyPlaces[places[i]];
    if (key) key->Move(place[0], place[1]);
  }
  Invalidate();
}

void UISecondPasswordInputWnd::AskQuit() {
  if (UIMessageBox(GetMsgStr(kMsgQuit), kBoxKindYesNo, 0, kMessageBoxCaption, 280, 120) != kBoxAnswerYes) return;
  if (CMode* mode = GetCurrentUIMode()) mode->SendMsg(kModeMsgQuit);
  if (IsWndAlive(this)) PostDeleteWnd(this);
}

intptr_t UISecondPasswordInputWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                           intptr_t d) {
  // Once the PIN is on its way nothing more is typed or sent.
  if (message == kMsgButtonClick && !m_sent) {
    const int id = static_cast<int>(a);
    if (id >= kDigitId && id < kDigitId + 10) {
      TypeDigit(id - kDigitId);
    } else {
      switch (id) {
        case kOkId:
        case kNextId:
          Confirm();
          break;
        case kChangeId:
          StartChange();
          break;
        case kResetId:
          Reset();
          break;
        case kCancelId:
          AskQuit();
          return 0;
        default:
          break;
      }
    }
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
