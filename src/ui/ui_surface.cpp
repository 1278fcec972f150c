#include "ui/ui_surface.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"
#include "ui/text_engine.h"

namespace {

// Per process: the last version handed out, so that no two surfaces (nor one
// surface before and after a change) ever share a version.
uint64_t g_lastSurfaceVersion = 0;

// A surface's pixels are made at its first draw or read, cleared to the
// colour key: a window that is never drawn (hidden, or the program
// minimised) keeps no picture.
void MakePixels(std::vector<uint32_t>& pixels, int width, int height) {
  if (pixels.empty()) pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kColorKey);
}

}  // namespace

UISurface::UISurface(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_version(++g_lastSurfaceVersion) {}

const std::vector<uint32_t>& UISurface::GetPixels() const {
  // Surfaces are only ever made as mutable objects; bringing the pixels up to
  // date changes nothing a reader can tell apart.
  const_cast<UISurface*>(this)->CatchUp();
  MakePixels(const_cast<UISurface*>(this)->m_pixels, m_width, m_height);
  return m_pixels;
}

uint32_t UISurface::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return kColorKey;
  return GetPixels()[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void UISurface::SetPixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  WrittenOutsideList();
  MakePixels(m_pixels, m_width, m_height);
  m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = argb;
}

uint32_t* UISurface::Row(int y) {
  if (y < 0 || y >= m_height || m_width == 0) return nullptr;
  if (!m_running) WrittenOutsideList();
  MakePixels(m_pixels, m_width, m_height);
  return m_pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(m_width);
}

void UISurface::FillArgb(int left, int top, int right, int bottom, uint32_t argb) {
  Apply(OpView{OpKind::kFill, left, top, right, bottom, argb, false, {}, nullptr});
}

void UISurface::CopyBitmap(int x, int y, const UIBitmapView& bitmap, bool colourKey) {
  if (!bitmap.pixels || bitmap.width <= 0 || bitmap.height <= 0) return;
  Apply(OpView{OpKind::kBitmap, x, y, bitmap.width, bitmap.height, 0, colourKey, {}, bitmap.pixels});
}

void UISurface::DrawText(int x, int y, std::string_view text, int face, int height, uint32_t colour, bool bold) {
  UITextEngine* engine = GetUITextEngine();
  if (text.empty() || !engine) return;
  Apply(OpView{OpKind::kText, x, y, face, height, colour, bold, text, nullptr, engine, plat::GetServiceCodePage(),
               engine->GetGlyphVersion()});
}

void UISurface::BeginFrame() {
  if (m_state != FrameState::kIdle) return;
  if (m_opsComplete) {
    m_state = FrameState::kComparing;
    m_matched = 0;
    return;
  }
  m_ops.clear();
  m_opsComplete = true;
  m_state = FrameState::kDrawing;
}

void UISurface::EndFrame() {
  // A frame that repeated only the start of the last one still draws that
  // start, as it would have without the list.
  if (m_state == FrameState::kComparing && m_matched != m_ops.size()) CatchUp();
  m_state = FrameState::kIdle;
}

UISurface::OpView UISurface::Op::View() const {
  OpView out = view;
  out.text = text;
  out.pixels = pixels.empty() ? nullptr : pixels.data();
  return out;
}

void UISurface::Apply(const OpView& op) {
  if (m_state == FrameState::kComparing && Repeats(op)) return;
  Run(op);
  if (m_state == FrameState::kIdle) {
    m_opsComplete = false;  // the next frame cannot be compared with pixels drawn outside it
  } else if (m_opsComplete) {
    Op kept{op, std::string(op.text), {}};
    kept.view.text = {};
    kept.view.pixels = nullptr;
    if (op.kind == OpKind::kBitmap)
      kept.pixels.assign(op.pixels, op.pixels + static_cast<size_t>(op.width) * static_cast<size_t>(op.height));
    m_ops.push_back(std::move(kept));
  }
}

bool UISurface::Repeats(const OpView& op) {
  if (m_matched < m_ops.size()) {
    const Op& last = m_ops[m_matched];
    const OpView& v = last.view;
    bool same = v.kind == op.kind && v.x == op.x && v.y == op.y && v.width == op.width && v.height == op.height &&
                v.colour == op.colour && v.flag == op.flag && v.engine == op.engine && v.codePage == op.codePage &&
                v.glyphs == op.glyphs;
    if (same && op.kind == OpKind::kText) same = last.text == op.text;
    if (same && op.kind == OpKind::kBitmap)
      same = std::memcmp(last.pixels.data(), op.pixels, last.pixels.size() * sizeof(uint32_t)) == 0;
    if (same) {
      ++m_matched;
      return true;
    }
  }
  CatchUp();
  return false;
}

void UISurface::CatchUp() {
  if (m_state != FrameState::kComparing) return;
  m_state = FrameState::kDrawing;
  for (size_t i = 0; i < m_matched; ++i) Run(m_ops[i].View());
  m_ops.erase(m_ops.begin() + static_cast<std::ptrdiff_t>(m_matched), m_ops.end());
}

void UISurface::WrittenOutsideList() {
  CatchUp();
  m_opsComplete = false;
  m_version = ++g_lastSurfaceVersion;
}

void UISurface::Run(const OpView& op) {
  m_version = ++g_lastSurfaceVersion;
  MakePixels(m_pixels, m_width, m_height);
  switch (op.kind) {
    case OpKind::kFill: {
      const int left = std::max(op.x, 0), top = std::max(op.y, 0);
      const int right = std::min(op.width, m_width), bottom = std::min(op.height, m_height);
      for (int y = top; y < bottom; ++y) {
        uint32_t* row = m_pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(m_width);
        std::fill(row + left, row + std::max(left, right), op.colour);
      }
      break;
    }
    case OpKind::kBitmap: {
      // The bitmap's columns that land on the surface, clipped once for all rows.
      const int64_t first = std::max<int64_t>(0, -int64_t{op.x});
      const int64_t last = std::min<int64_t>(op.width, int64_t{m_width} - op.x);
      if (first >= last) break;
      const size_t count = static_cast<size_t>(last - first);
      for (int row = 0; row < op.height; ++row) {
        const int64_t dy = int64_t{op.y} + row;
        if (dy < 0 || dy >= m_height) continue;
        uint32_t* out = m_pixels.data() + static_cast<size_t>(dy) * static_cast<size_t>(m_width) +
                        static_cast<size_t>(op.x + first);
        const uint32_t* in = op.pixels + static_cast<size_t>(row) * static_cast<size_t>(op.width) + first;
        if (!op.flag) {
          std::copy(in, in + count, out);
          continue;
        }
        for (size_t i = 0; i < count; ++i)
          if (in[i] != kColorKey) out[i] = in[i];
      }
      break;
    }
    case OpKind::kText: {
      UITextEngine* engine = GetUITextEngine();
      if (!engine) break;
      m_running = true;  // the engine writes through Row
      int x = op.x;
      ForEachCharsetRun(op.text, [&](std::string_view piece, int charset) {
        const UIFontSpec font{op.width, op.height, op.flag, charset};
        engine->Draw(*this, x, op.y, piece, font, op.colour);
        int w = 0, h = 0;
        engine->Measure(piece, font, &w, &h);
        x += w;
      });
      m_running = false;
      break;
    }
  }
}
