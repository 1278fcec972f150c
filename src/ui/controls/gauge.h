#pragma once
// The small flat-colour bars drawn near actors: UIPcGage (HP, or HP and SP,
// under characters and in the party lists), UIMonsterGage (under monsters),
// UIPlayerGage (over the player and its companions, reading its values
// through pointers) and UIRechargeGage (the progress of a timed action).
// They take no mouse and send nothing; their owners feed and invalidate them.
// Colours are in GDI order (red in the lowest byte).

#include <cstdint>

#include "ui/ui_window.h"

class UIGage : public UIWindow {
 public:
  ~UIGage() override;
  bool AcceptsMouse() override { return false; }
  void SetEmptyColour(int colour) { m_emptyColour = static_cast<uint32_t>(colour); }

  uint32_t m_frameColour = 0x9B1914;
  uint32_t m_emptyColour = 0x444444;
  uint32_t m_hpColour = 0x25EA16;
  uint32_t m_spColour = 0xDB651D;
  uint32_t m_lowColour = 0x1616EA;  // HP below 25 percent
  uint32_t m_thirdColour = 0xE1E4FF;
  uint32_t m_thirdLowColour = 0x1616EA;
};

class UIPcGage : public UIGage {
 public:
  ~UIPcGage() override;
  void OnDraw() override;
  void SetHp(int current, int maximum);
  void SetSp(int current, int maximum);
  void SetTwoBars(int flag) { m_twoBars = flag; }

  int m_twoBars = 0;
  int m_hp = 0, m_maxHp = 0;
  int m_sp = 0, m_maxSp = 0;
};

class UIMonsterGage : public UIPcGage {
 public:
  UIMonsterGage();
  ~UIMonsterGage() override;
  void OnDraw() override;

  int m_lowThreshold = 25;  // percent
};

class UIPlayerGage : public UIGage {
 public:
  ~UIPlayerGage() override;
  bool IsStatusWnd() override { return true; }
  void OnDraw() override;
  // The integers must outlive the gauge.
  void SetHpSource(int* current, int* maximum);
  void SetSpSource(int* current, int* maximum);
  void SetThirdSource(int* current, int* maximum);

  // 7: the third pair alone; 8: HP, SP and the third pair; else HP and SP.
  int m_mode = 0;
  int* m_hp = nullptr;
  int* m_maxHp = nullptr;
  int* m_sp = nullptr;
  int* m_maxSp = nullptr;
  int* m_third = nullptr;
  int* m_maxThird = nullptr;
};

class UIRechargeGage : public UIGage {
 public:
  ~UIRechargeGage() override;
  void OnDraw() override;
  void SetValue(int value, int maximum);

  int m_value = 0;
  int m_maximum = 100;
};
