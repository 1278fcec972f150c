#include "ui/controls/gauge.h"

#include <algorithm>

namespace {

constexpr int kLowPercent = 25;

// current x 100 / maximum in 64 bits: large HP values must not overflow.
int Percent(int current, int maximum) { return static_cast<int>(int64_t{current} * 100 / maximum); }

// The player gauge's rule: a maximum of 0 or less counts as 1, and a current
// value above the maximum fills the whole bar.
int CappedPercent(int current, int maximum) {
  const int divisor = std::max(maximum <= 0 ? 1 : maximum, current);
  return divisor == 0 ? 0 : Percent(current, divisor);
}

// W x p / 100 - 2, the filled width of the flat gauges.
int FillWidth(int width, int percent) { return static_cast<int>(int64_t{width} * percent / 100) - 2; }

}  // namespace

UIGage::~UIGage() = default;
UIPcGage::~UIPcGage() = default;
UIPlayerGage::~UIPlayerGage() = default;
UIRechargeGage::~UIRechargeGage() = default;
UIMonsterGage::~UIMonsterGage() = default;

void UIPcGage::SetHp(int current, int maximum) {
  m_hp = current;
  m_maxHp = maximum;
  Invalidate();
}

void UIPcGage::SetSp(int current, int maximum) {
  m_sp = current;
  m_maxSp = maximum;
  Invalidate();
}

void UIPcGage::OnDraw() {
  ClearDC(m_frameColour);
  if (!m_twoBars) {
    FillRect(1, 1, m_w - 2, m_h - 2, m_emptyColour);
    if (m_maxHp == 0) return;
    const int p = Percent(m_hp, m_maxHp);
    if (p == 0) return;
    FillRect(1, 1, FillWidth(m_w, p), m_h - 2, p < kLowPercent ? m_lowColour : m_hpColour);
    return;
  }
  const int bar = (m_h - 3) / 2;
  FillRect(1, 1, m_w - 2, bar, m_emptyColour);
  FillRect(1, m_h / 2 + 1, m_w - 2, bar, m_emptyColour);
  if (m_maxHp == 0 || m_maxSp == 0) return;
  const int p = Percent(m_hp, m_maxHp);
  const int s = Percent(m_sp, m_maxSp);
  if (p != 0) FillRect(1, 1, FillWidth(m_w, p), bar, p < kLowPercent ? m_lowColour : m_hpColour);
  if (s != 0) FillRect(1, m_h / 2 + 1, FillWidth(m_w, s), bar, m_spColour);
}

UIMonsterGage::UIMonsterGage() {
  m_frameColour = 0x9C1810;
  m_emptyColour = 0x424142;
  m_hpColour = 0xE700FF;
  m_lowColour = 0x00FFFF;
  m_twoBars = 1;  // not used by the monster's drawing
}

void UIMonsterGage::OnDraw() {
  ClearDC(m_frameColour);
  FillRect(1, 1, m_w - 2, m_h - 2, m_emptyColour);
  if (m_maxHp <= 0) return;
  const double p = m_hp * 100.0 / m_maxHp;
  if (p <= 0) return;
  FillRect(1, 1, static_cast<int>((m_w - 2) * std::min(p, 100000.0) / 100), m_h - 2,
           p < m_lowThreshold ? m_lowColour : m_hpColour);
}

void UIPlayerGage::SetHpSource(int* current, int* maximum) {
  m_hp = current;
  m_maxHp = maximum;
}

void UIPlayerGage::SetSpSource(int* current, int* maximum) {
  m_sp = current;
  m_maxSp = maximum;
}

void UIPlayerGage::SetThirdSource(int* current, int* maximum) {
  m_third = current;
  m_maxThird = maximum;
}

void UIPlayerGage::OnDraw() {
  constexpr int kThirdOnly = 7;
  constexpr int kThreeBars = 8;
  int hp = 0, sp = 0, third = 0;
  if (m_mode != kThirdOnly) {
    if (!m_hp || !m_maxHp || !m_sp || !m_maxSp) return;
    hp = CappedPercent(*m_hp, *m_maxHp);
    sp = CappedPercent(*m_sp, *m_maxSp);
  }
  if (m_mode == kThirdOnly || m_mode == kThreeBars) {
    if (!m_third || !m_maxThird) return;
    third = CappedPercent(*m_third, *m_maxThird);
  }
  ClearDC(m_frameColour);
  int bar = 0;
  if (m_mode == kThreeBars) {
    bar = (m_h - 3) / 3;
    FillRect(1, 1, m_w - 2, bar, m_emptyColour);
    FillRect(1, m_h / 3 + 1, m_w - 2, bar, m_emptyColour);
    FillRect(1, m_h / 3 + 5, m_w - 2, bar, m_emptyColour);
  } else {
    bar = (m_h - 3) / 2;
    FillRect(1, 1, m_w - 2, bar, m_emptyColour);
    FillRect(1, m_h / 2 + 1, m_w - 2, bar, m_emptyColour);
  }
  if (hp != 0) FillRect(1, 1, FillWidth(m_w, hp), bar, hp < kLowPercent ? m_lowColour : m_hpColour);
  if (sp != 0) FillRect(1, m_mode == kThreeBars ? m_h / 3 + 1 : m_h / 2 + 1, FillWidth(m_w, sp), bar, m_spColour);
  if (third != 0) {
    const uint32_t colour = third < kLowPercent ? m_thirdLowColour : m_thirdColour;
    if (m_mode == kThreeBars) FillRect(1, m_h / 3 + 5, FillWidth(m_w, third), bar, colour);
    if (m_mode == kThirdOnly) FillRect(1, 1, FillWidth(m_w, third), m_h - 2, colour);
  }
}

void UIRechargeGage::SetValue(int value, int maximum) {
  m_value = value;
  m_maximum = maximum;
  Invalidate();
}

void UIRechargeGage::OnDraw() {
  ClearDC(m_frameColour);
  FillRect(1, 1, m_w - 2, m_h - 2, m_emptyColour);
  if (m_maximum == 0) return;
  const int p = Percent(m_value, m_maximum);
  if (p != 0) FillRect(1, 1, FillWidth(m_w, p), m_h - 2, m_hpColour);
}
