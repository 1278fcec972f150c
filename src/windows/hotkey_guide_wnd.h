#pragma once
// UIHotkeyGuideWnd (window 303): a picture of a full keyboard with every key
// labelled, eighteen interface commands with the key each is bound to, and a
// button that opens the key settings. While the mouse is held on a command's
// caption the keys of that command light up. The bindings are read once,
// when the window is made. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UIBasicButton;

struct SHotkeyGuideKeyRect {
  bool shown = false;
  int32_t x = 0, y = 0;
  uint8_t alignment = 6;  // 0 left, 2 right, 6 centred; other values put the label at x
  uint8_t width = 36;
  uint8_t margin = 0;
  uint8_t height = 36;
};

struct SHotkeyGuideKey {
  std::string label;
  SHotkeyGuideKeyRect first, second;  // Enter and Shift stand twice
};

struct SHotkeyGuideBinding {
  int32_t msgId = 0;
  int32_t key = 0;       // virtual-key code, 0 = not bound
  int32_t modifier = 0;  // virtual-key code held with it, 0 = none
};

class UIHotkeyGuideWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 934, kHeight = 498;
  static constexpr int kNoneSelected = 3462;
  static constexpr int kSettingsButton = 319;

  UIHotkeyGuideWnd();
  ~UIHotkeyGuideWnd() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // A code missing from the table gets an empty key cap.
  SHotkeyGuideKey& GetKey(int code);
  // The text of a binding's key: "Non", the key's label, or "Mod + Key".
  std::string KeyText(const SHotkeyGuideBinding& binding);
  const std::vector<SHotkeyGuideBinding>& Bindings() const { return m_bindings; }
  const std::vector<int>& LitKeys() const { return m_lit; }
  int Selected() const { return m_selected; }
  UIBasicButton* Caption(int row) const { return m_captions[static_cast<size_t>(row)]; }

 private:
  void DrawKeyHighlight(const SHotkeyGuideKeyRect& rect);
  void DrawKeyLabel(const std::string& label, const SHotkeyGuideKeyRect& rect);

  std::map<int, SHotkeyGuideKey> m_keys;
  std::vector<SHotkeyGuideBinding> m_bindings;
  std::vector<UIBasicButton*> m_captions;  // children
  int m_selected = kNoneSelected;
  std::vector<int> m_lit;
};

// Registers window 303.
void RegisterHotkeyGuideWindow(class UIWindowMgr& mgr);
