#pragma once
// The second-password keypad of the character selection: window 199
// (UISecondPasswordInputWnd: check the PIN, or change it) and window 200
// (UISecondPasswordEditWnd: create one, or answer with the current one). The
// ten digit keys are shuffled by a permutation that the server rebuilds from
// the seed it sent, so a pressed key types the decimal digit of its place
// (the PIN travels as key places, never as the digits themselves). The flows
// are step machines: check (step 0, one packet), change (steps 1, 2, 3) and
// create (steps 2, 3); the typed fields are wiped when the window goes. Main
// thread only.

#include <array>
#include <cstdint>

#include "ui/frame_wnd.h"

class UIBitmapButton;
class UIStaticText;

// The shuffle's generator: a 32-bit linear congruential sequence whose
// constants the server uses too (it rebuilds the permutation from the seed).
class CSecondPwdRandom {
 public:
  static constexpr uint32_t kMultiplier = 1103515245u;
  static constexpr uint32_t kIncrement = 12345u;
  explicit CSecondPwdRandom(uint32_t seed) : m_state(seed) {}
  // The next state modulo n (n > 0).
  uint32_t Draw(uint32_t n) {
    m_state = m_state * kMultiplier + kIncrement;
    return m_state % n;
  }

 private:
  uint32_t m_state;
};

// 0..9 shuffled from the seed: for i = 1 to 9, swap i with Draw(i + 1).
std::array<uint8_t, 10> MakeKeypadPermutation(uint32_t seed);

class UISecondPasswordInputWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 365;
  static constexpr int kPinLength = 4;
  static constexpr int kDigitId = 270;  // + the digit
  static constexpr int kResetId = 280;
  static constexpr int kOkId = 161;
  static constexpr int kCancelId = 162;
  static constexpr int kChangeId = 269;
  static constexpr int kUnusedId = 396;
  static constexpr int kNextId = 195;
  // The key places, a 3 x 3 grid with a tenth key under its left column.
  static constexpr std::array<std::array<int, 2>, 10> kKeyPlaces = {{{219, 78},
                                                                     {279, 78},
                                                                     {339, 78},
                                                                     {219, 138},
                                                                     {279, 138},
                                                                     {339, 138},
                                                                     {219, 198},
                                                                     {279, 198},
                                                                     {339, 198},
                                                                     {219, 258}}};

  UISecondPasswordInputWnd();
  ~UISecondPasswordInputWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int GetStep() const { return m_step; }
  int GetKeyCount() const { return m_keyCount; }
  int GetCurrentRow() const { return m_curRow; }
  bool IsChangeStarted() const { return m_changeFlag; }
  bool IsSent() const { return m_sent; }
  // The characters typed into field 1, 2 or 3.
  int FieldLength(int field) const;
  UIBitmapButton* GetDigitButton(int digit) const { return m_digits[static_cast<size_t>(digit)]; }
  UIBitmapButton* GetButton(int controlId) const;

 protected:
  // Window 199 checks with 0x08B8 and changes with 0x08BE; window 200 answers
  // with 0x08BC and creates with 0x08BA.
  virtual bool IsEditWindow() const { return false; }

 private:
  using Field = std::array<char, 9>;  // at most 8 characters and a zero

  void BuildKeypad(uint32_t seed, int secondPasswordMode);
  void TypeDigit(int digit);
  void Confirm();
  void StartChange();
  void Reset();
  void AskQuit();
  void ShowBox(int msgId);
  // Goes to step (0..3) with its row, no keys typed; clears the fields named.
  void GoToStep(int step, bool clear1, bool clear2, bool clear3);
  void ShowOk(bool ok);
  void SendPin(uint16_t id, const Field* first, const Field* second);
  void DisableAll();
  Field& FieldOfStep();
  static int Length(const Field& f);
  static void Wipe(Field& f);

  std::array<Field, 3> m_fields{};
  int m_keyCount = 0;
  int m_starOffset = 0;
  int m_step = 0;
  int m_curRow = 91;
  std::array<int, 3> m_rows = {91, 130, 168};
  bool m_changeFlag = false;
  bool m_newPin = false;  // the server asked for a new PIN
  bool m_sent = false;
  uint32_t m_accountId = 0;
  std::array<uint8_t, 10> m_perm{};
  std::array<UIBitmapButton*, 10> m_digits{};  // children, by digit
  UIBitmapButton* m_reset = nullptr;
  UIBitmapButton* m_ok = nullptr;
  UIBitmapButton* m_change = nullptr;
  UIBitmapButton* m_unused = nullptr;
  UIBitmapButton* m_next = nullptr;
  UIBitmapButton* m_cancel = nullptr;
  UIStaticText* m_hint = nullptr;
};

class UISecondPasswordEditWnd : public UISecondPasswordInputWnd {
 public:
  ~UISecondPasswordEditWnd() override;

 protected:
  bool IsEditWindow() const override { return true; }
};

// The window's first place: a random point in the lower right quarter of the
// room the screen leaves around it (rand() from the run-time's generator).
void PlaceKeypadWindow(int screenWidth, int screenHeight, int* x, int* y);
