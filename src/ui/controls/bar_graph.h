#pragma once
// Bar graphs, the window controls that show a value as the filled part of a
// bar: UIBarGraph (bitmap pieces), UIBarGraph2 (flat colours with a
// percentage: loading window, auto-closing message box), UIBarGraph4 on the
// abstract UIBarGraph3 (pointer-driven, colour-chip colours), the player's HP
// and SP bars, and UIINT64BarGraph (64-bit values: experience). They send no
// messages. Pointer-driven bars must not outlive the integers they read.

#include <cstdint>

#include "ui/ui_window.h"

class UIBarGraph : public UIWindow {
 public:
  ~UIBarGraph() override;
  void OnDraw() override;
  void SetPercent(float percent);

  float m_percent = 0;
};

class UIBarGraph2 : public UIBarGraph {
 public:
  ~UIBarGraph2() override;
  void OnDraw() override;

  int m_vertical = 0;  // 1: the bar grows upward, no text
  int m_bgRed = 142, m_bgGreen = 142, m_bgBlue = 142;
  int m_fillRed = 42, m_fillGreen = 75, m_fillBlue = 143;
};

class UIBarGraph3 : public UIWindow {
 public:
  ~UIBarGraph3() override;
  void OnDraw() override = 0;
  void SetValueSource(int* current, int* maximum) {
    m_current = current;
    m_maximum = maximum;
  }

  int* m_current = nullptr;
  int* m_maximum = nullptr;
};

class UIBarGraph4 : public UIBarGraph3 {
 public:
  ~UIBarGraph4() override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;

  uint8_t m_keepColour = 0;  // set by every creator: the fill never turns red
};

// The HP and SP bars of the basic information, homunculus and mercenary
// windows; the two behave alike.
class UIBarGraphPlayerHp : public UIWindow {
 public:
  ~UIBarGraphPlayerHp() override;
  void OnDraw() override;
  void SetValueSource(int* current, int* maximum) {
    m_current = current;
    m_maximum = maximum;
  }

  int* m_current = nullptr;
  int* m_maximum = nullptr;
};

class UIBarGraphPlayerSp : public UIBarGraphPlayerHp {
 public:
  ~UIBarGraphPlayerSp() override;
};

class UIINT64BarGraph : public UIWindow {
 public:
  ~UIINT64BarGraph() override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  // The two 64-bit values from their 32-bit halves; no redraw.
  void SetValue(uint32_t currentLow, uint32_t currentHigh, uint32_t maximumLow, uint32_t maximumHigh);

  uint8_t m_keepColour = 0;
  int64_t m_current = 0;
  int64_t m_maximum = 0;
};
