#include "ui/controls/bar_graph.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ui/controls/controls_host.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/ui_surface.h"

namespace {

constexpr int kLowPercent = 25;
constexpr uint32_t kPureRed = 0x0000FF;

std::string GaugeName(const char* file) { return ResolveUiPath(std::string(kUiFolder) + "basic_interface\\" + file); }

// Truncation of a percentage that may come from anywhere: kept in a range
// where the conversion is defined.
int TruncPercent(double percent) { return static_cast<int>(std::clamp(percent, -1.0e6, 1.0e6)); }

// The red (below 25 percent) or blue bar of left, middle and right pieces
// over a background drawn by the caller.
void DrawGaugePieces(UIWindow& window, double percent) {
  const std::string colour = percent < kLowPercent ? "red" : "blue";
  DrawUiBitmapAt(window, 0, 0, GaugeName(("gze" + colour + "_left.bmp").c_str()), true);
  const int n = static_cast<int>(int64_t{TruncPercent(percent)} * (window.m_w - 8) / 100);
  // The middle piece is one column wide and drawn once per column: it is
  // looked up once. Pieces past the right edge would be clipped anyway.
  UIBitmapView mid;
  if (GetUiBitmap(GaugeName(("gze" + colour + "_mid.bmp").c_str()), &mid))
    for (int i = 0; i < std::min(n, window.m_w); ++i) window.DrawBitmap(4 + i, 0, &mid, true);
  DrawUiBitmapAt(window, n + 4, 0, GaugeName(("gze" + colour + "_right.bmp").c_str()), true);
}

// The flat bar of UIBarGraph4 and UIINT64BarGraph; the caller has checked
// 0 <= current <= maximum.
void DrawChipBar(UIWindow& window, double current, double maximum, bool keepColour) {
  window.ClearDC(GetColorChip(26, 2));
  window.FillRect(1, 1, window.m_w - 2, window.m_h - 2, GetColorChip(30, 2));
  if (maximum == 0) return;
  const double r = current / maximum;
  if (r == 0) return;
  const uint32_t colour = !keepColour && r * 100 < kLowPercent ? kPureRed : GetColorChip(2, 6);
  window.FillRect(1, 1, static_cast<int>(std::clamp((window.m_w - 2) * r, -1.0e9, 1.0e9)), window.m_h - 2, colour);
}

// "56.7 %" for 56.78 percent: cut to tenths, not rounded.
void ShowRatioToolTip(UIWindow& window, double current, double maximum) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %%", static_cast<int64_t>(current / maximum * 1000) * 0.1);
  ShowToolTipAt(window, 0, -16, text);
}

}  // namespace

UIBarGraph::~UIBarGraph() = default;
UIBarGraph2::~UIBarGraph2() = default;
UIBarGraph3::~UIBarGraph3() = default;
UIBarGraph4::~UIBarGraph4() = default;
UIBarGraphPlayerHp::~UIBarGraphPlayerHp() = default;
UIBarGraphPlayerSp::~UIBarGraphPlayerSp() = default;
UIINT64BarGraph::~UIINT64BarGraph() = default;

void UIBarGraph::SetPercent(float percent) {
  m_percent = percent;
  Invalidate();
}

void UIBarGraph::OnDraw() {
  DrawUiBitmapAt(*this, 0, 0, GaugeName("gze_bg.bmp"), false);
  if (m_percent != 0) DrawGaugePieces(*this, m_percent);
}

void UIBarGraph2::OnDraw() {
  const uint32_t background = static_cast<uint32_t>(m_bgRed | m_bgGreen << 8 | m_bgBlue << 16);
  const uint32_t fill = static_cast<uint32_t>(m_fillRed | m_fillGreen << 8 | m_fillBlue << 16);
  const double percent = std::clamp(static_cast<double>(m_percent), -1.0e6, 1.0e6);
  if (m_vertical) {
    ClearDC(background);
    if (m_percent == 0) return;
    const int c = static_cast<int>(m_h * percent / 100);
    FillRect(0, m_h - c, m_w, c, fill);
    return;
  }
  FillRect(0, 0, m_w, m_h, 0xFFFF00);  // a cyan border
  FillRect(1, 1, m_w - 2, m_h - 2, background);
  if (m_percent != 0) FillRect(1, 1, static_cast<int>((m_w - 2) * percent / 100), m_h - 2, fill);
  char text[32];
  std::snprintf(text, sizeof text, "%3ld%%", static_cast<long>(TruncPercent(percent)));
  TextOut((m_w >> 1) - 20, (m_h >> 1) - 7, text, 0, 1, 16, 0xFFFF, false);
}

void UIBarGraph4::OnDraw() {
  if (!m_current || !m_maximum || *m_maximum < *m_current) return;
  DrawChipBar(*this, *m_current, *m_maximum, m_keepColour != 0);
}

void UIBarGraph4::OnMouseHover(int x, int y) {
  if (!m_current || !m_maximum || *m_maximum < *m_current || *m_maximum == 0) return;
  ShowRatioToolTip(*this, *m_current, *m_maximum);
}

void UIBarGraphPlayerHp::OnDraw() {
  if (!m_current || !m_maximum || *m_maximum < *m_current) return;
  DrawUiBitmapAt(*this, 0, 0, GaugeName("gze_bg1.bmp"), false);
  if (*m_maximum == 0) return;
  const double p = *m_current * 100.0 / *m_maximum;
  if (p == 0) return;
  DrawGaugePieces(*this, p);
  char text[64];
  std::snprintf(text, sizeof text, "%3d  /  %3d", *m_current, *m_maximum);
  const int width = GetTextWidth(text, 0, 1, 13, false);
  TextOut((m_w - width) / 2, -2, text, 0, 1, 13, 0, false);
}

void UIINT64BarGraph::SetValue(uint32_t currentLow, uint32_t currentHigh, uint32_t maximumLow, uint32_t maximumHigh) {
  m_current = static_cast<int64_t>(uint64_t{currentHigh} << 32 | currentLow);
  m_maximum = static_cast<int64_t>(uint64_t{maximumHigh} << 32 | maximumLow);
}

void UIINT64BarGraph::OnDraw() {
  if (m_maximum < m_current) return;
  DrawChipBar(*this, static_cast<double>(m_current), static_cast<double>(m_maximum), m_keepColour != 0);
}

void UIINT64BarGraph::OnMouseHover(int x, int y) {
  if (m_maximum < m_current || m_maximum == 0) return;
  ShowRatioToolTip(*this, static_cast<double>(m_current), static_cast<double>(m_maximum));
}
