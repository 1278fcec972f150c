#pragma once
// UIGraphicSettingWnd (window 305): the settings box for display, sound and
// the game switches. Tab 0 (skin, switches, volumes) acts at once; tab 1
// (display device, resolution, sprite and texture quality, full screen,
// mouse confinement, trilinear filtering) waits for the apply button, and a
// new device, resolution or full-screen choice restarts the program. The
// devices and their modes come from the display device table. Main thread
// only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"
#include "windows/settings/display_devices.h"

class UIBasicButton;
class UIBitmapButton;
class UICheckBox;
class UILayoutRecord;
class UINoneVisibleButton;
class UIScrollBar;
class UITabControl;
class UIWindowMgr;

class UIGraphicSettingWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 350;
  // Control ids of its own (the check boxes all report 190, told apart by sender).
  static constexpr int kApplyId = 248;
  static constexpr int kResetId = 340;
  static constexpr int kCommandListId = 487;
  static constexpr int kSkinPickerId = 245;
  static constexpr int kDevicePickerId = 491;
  static constexpr int kResolutionPickerId = 492;
  static constexpr int kPickerWidth = 181;
  // The game switches of tab 0, in the order of their boxes.
  static constexpr int kSwitchCount = 12;
  static constexpr int kMusicSwitch = 10;  // "/bgm"
  static constexpr int kSoundSwitch = 11;  // "/sound"

  // The change state of the tab-1 choices.
  enum Change : int { kUnchanged = 0, kNeedsApply = 1, kNeedsRestart = 2 };

  UIGraphicSettingWnd();
  ~UIGraphicSettingWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The resolutions the chosen device offers: taller than 479, at most
  // 2048 x 1440, 16 bits only (the renderer runs its 32-bit modes windowed).
  void BuildResolutionList();
  // The tab-0 boxes and bars from the switches and the sound manager.
  void RefreshFromSettings();
  int ComputeChangeState() const;
  void UpdateChangeState();
  void Layout();
  void Apply();
  void Reset();

  // Chosen on tab 1.
  std::vector<std::string> m_deviceNames;
  std::vector<std::string> m_resolutionTexts;
  std::vector<SDisplayMode> m_modes;
  int m_deviceIndex = 0;
  int m_modeIndex = 0;
  std::string m_deviceDescription;
  int m_spriteMode = 0;
  int m_textureMode = 0;
  int m_tab = 0;
  int m_changeState = kUnchanged;

  UITabControl* m_tabControl = nullptr;
  UIBitmapButton* m_reset = nullptr;
  UIBitmapButton* m_apply = nullptr;
  UIBitmapButton* m_close = nullptr;
  UIBasicButton* m_commandList = nullptr;
  UINoneVisibleButton* m_skinPicker = nullptr;
  UINoneVisibleButton* m_devicePicker = nullptr;
  UINoneVisibleButton* m_resolutionPicker = nullptr;
  std::array<UICheckBox*, kSwitchCount> m_switches{};
  UIScrollBar* m_musicBar = nullptr;
  UIScrollBar* m_effectBar = nullptr;
  UIScrollBar* m_spriteBar = nullptr;
  UIScrollBar* m_textureBar = nullptr;
  UICheckBox* m_fullScreen = nullptr;
  UICheckBox* m_mouseExclusive = nullptr;
  UICheckBox* m_trilinear = nullptr;
  UILayoutRecord* m_layout = nullptr;  // owned by the window manager

 private:
  void OnSwitchBox(UIWindow* box, int state);
  intptr_t OnBar(UIWindow* bar, int step);
  void OpenDropList(int pickerId);
  void OnDropChoice(int line);
  void DrawPicker(UIWindow* picker, int label, const std::string& text);
  int m_dropPicker = 0;  // the picker whose drop list is open
};

// Registers window 305 with its saved rectangle.
void RegisterGraphicSettingWindow(UIWindowMgr& mgr);
