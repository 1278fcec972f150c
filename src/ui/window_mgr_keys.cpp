// The window manager's reading of key presses for the hot-key editor.

#include "platform/text_input.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kVkTab = 9;
constexpr int kVkEscape = 27;
constexpr int kVkShift = plat::kVkShift;
constexpr int kVkControl = plat::kVkControl;
constexpr int kVkAlt = plat::kVkMenu;
constexpr int kVkProcessKey = 229;  // a key the input method took

// Translation codes.
constexpr int kKeyEscape = 0;
constexpr int kKeyIgnore = 1;
constexpr int kKeyModifierAlone = 2;
constexpr int kKeyNotAllowed = 3;
constexpr int kKeyUsable = 4;

// The letter or digit key of a PC set-1 scan code (the main block), 0 for
// any other.
int KeyOfScanCode(int scan) {
  static constexpr char kDigits[] = "1234567890";  // 0x02..0x0B
  static constexpr char kTopRow[] = "QWERTYUIOP";  // 0x10..0x19
  static constexpr char kHomeRow[] = "ASDFGHJKL";  // 0x1E..0x26
  static constexpr char kBottomRow[] = "ZXCVBNM";  // 0x2C..0x32
  if (scan >= 0x02 && scan <= 0x0B) return kDigits[scan - 0x02];
  if (scan >= 0x10 && scan <= 0x19) return kTopRow[scan - 0x10];
  if (scan >= 0x1E && scan <= 0x26) return kHomeRow[scan - 0x1E];
  if (scan >= 0x2C && scan <= 0x32) return kBottomRow[scan - 0x2C];
  return 0;
}

bool IsModifierKey(int key) { return key == kVkTab || key == kVkShift || key == kVkControl || key == kVkAlt; }

}  // namespace

int UIWindowMgr::TranslateKey(int virtualKey, intptr_t keyData) {
  if (virtualKey == kVkProcessKey) {
    virtualKey = KeyOfScanCode(static_cast<int>((keyData >> 16) & 0xFF));
    if (virtualKey == 0) return kKeyIgnore;
  }
  const auto held = [this](int key) { return key == kVkTab ? m_tabHeld : plat::IsModifierDown(key); };
  int modifier = 0;
  for (const int candidate : {kVkAlt, kVkShift, kVkControl, kVkTab}) {
    if (candidate != virtualKey && held(candidate)) {
      modifier = candidate;
      break;
    }
  }
  m_pressedKey = virtualKey;
  m_pressedModifier = modifier;
  if (virtualKey == kVkEscape) return kKeyEscape;
  if (IsModifierKey(virtualKey) && modifier == 0) return kKeyModifierAlone;
  if ((virtualKey == kVkTab && modifier != kVkControl) ||
      ((virtualKey == kVkAlt || virtualKey == kVkShift) && m_tabHeld)) {
    return kKeyNotAllowed;
  }
  // A combination of two modifiers is kept with the one held first as the key.
  if ((virtualKey == kVkAlt && (modifier == kVkControl || modifier == kVkShift)) ||
      (virtualKey == kVkControl && (modifier == kVkTab || modifier == kVkShift))) {
    m_pressedKey = modifier;
    m_pressedModifier = virtualKey;
  }
  return kKeyUsable;
}
