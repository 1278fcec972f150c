#pragma once
// A window's CPU drawing surface: 32-bit pixels stored as ARGB (alpha, red,
// green, blue from the top byte). Window code passes colours in GDI order
// (0xAABBGGRR, red in the lowest byte); the surface stores them with red and
// blue exchanged. 0xFFFF00FF is the colour key (transparent where the window
// is put on the screen); the alpha byte is otherwise ignored at composition.
//
// Most windows are drawn again every frame with exactly what they drew the
// frame before. Between BeginFrame and EndFrame the surface therefore keeps
// the frame's fills, bitmap copies and texts as a list and compares them with
// the last frame's instead of drawing them; only when the frame differs (or
// when a read or an unlisted write needs the pixels) is the frame drawn. A
// frame equal to the last one leaves the pixels and the version as they are.
// That is sound because every listed operation overwrites pixels with values
// that do not depend on what is beneath, so drawing the same list twice gives
// what drawing it once gave. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/colour.h"

class UITextEngine;

inline constexpr uint32_t kColorKey = 0xFFFF00FF;

// GDI order to the stored ARGB and back (the same swap).
constexpr uint32_t GdiToArgb(uint32_t colour) { return SwapRedBlue(colour); }

// A bitmap to copy onto a surface: width x height ARGB pixels, rows top-down.
struct UIBitmapView {
  int width = 0;
  int height = 0;
  const uint32_t* pixels = nullptr;
};

class UISurface {
 public:
  // A w x h surface (sizes below 0 become 0) cleared to the colour key.
  UISurface(int width, int height);

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  // The pixels with everything drawn so far (a frame being compared is drawn
  // first).
  const std::vector<uint32_t>& GetPixels() const;
  // The stored ARGB pixel; the colour key outside the surface.
  uint32_t GetPixel(int x, int y) const;
  // Writes that are not in the frame's list (blended sprites and the like):
  // the frame is drawn up to here first, and the next frame is drawn in full.
  void SetPixel(int x, int y, uint32_t argb);
  // The pixels of row y (width pixels), for writing; null outside the surface.
  uint32_t* Row(int y);

  // The listed operations, all clipped to the surface.
  // Fills [left, right) x [top, bottom).
  void FillArgb(int left, int top, int right, int bottom, uint32_t argb);
  // Copies the bitmap with its top-left at (x, y); with colourKey its
  // colour-key pixels are left out.
  void CopyBitmap(int x, int y, const UIBitmapView& bitmap, bool colourKey);
  // Draws the text through the current text engine, run by run between its
  // character-set markers; colour in GDI order. Nothing without an engine.
  void DrawText(int x, int y, std::string_view text, int face, int height, uint32_t colour, bool bold);

  // A window's OnDraw happens between these. Calls that do not pair up are
  // ignored; a surface written outside a frame draws its next frame in full.
  void BeginFrame();
  void EndFrame();
  // Changes whenever the pixels may have changed; no two surfaces share one,
  // so a copy made of a surface is current while the version is the same.
  uint64_t GetVersion() const { return m_version; }

 private:
  enum class OpKind : uint8_t { kFill, kBitmap, kText };
  // An operation as called: what it draws, borrowed from the caller.
  struct OpView {
    OpKind kind = OpKind::kFill;
    int x = 0, y = 0;           // fill: left, top
    int width = 0, height = 0;  // fill: right, bottom; text: face, font height
    uint32_t colour = 0;        // fill: ARGB; text: GDI order
    bool flag = false;          // bitmap: colour key; text: bold
    std::string_view text;
    const uint32_t* pixels = nullptr;      // bitmap: width x height
    const UITextEngine* engine = nullptr;  // text: the engine that draws it
    int codePage = 0;                      // text: the service code page it is read in
    uint64_t glyphs = 0;                   // text: the engine's glyph version
  };
  // A listed operation: the view's numbers, with its own copy of the text
  // or pixels (the view's borrowed ones are not kept).
  struct Op {
    OpView view;
    std::string text;
    std::vector<uint32_t> pixels;
    OpView View() const;
  };
  enum class FrameState : uint8_t { kIdle, kComparing, kDrawing };

  void Apply(const OpView& op);
  // While a frame is being compared: true when the operation is the next one
  // of the last frame (it is passed over); otherwise the frame is drawn from
  // here on.
  bool Repeats(const OpView& op);
  void Run(const OpView& op);
  // Draws what a compared frame passed over; the frame goes on drawing.
  void CatchUp();
  // A write outside the listed operations.
  void WrittenOutsideList();

  int m_width;
  int m_height;
  std::vector<uint32_t> m_pixels;
  std::vector<Op> m_ops;  // the last (or the current) frame's operations
  size_t m_matched = 0;   // operations of a compared frame passed over
  FrameState m_state = FrameState::kIdle;
  bool m_opsComplete = false;  // m_ops alone made the pixels of the last frame
  bool m_running = false;      // inside a listed operation: its writes are its own
  uint64_t m_version;
};
