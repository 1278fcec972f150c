#pragma once
// UIWindow: the base of every window and control. A window has a position
// relative to its parent, a size, a CPU surface it paints itself into (render
// mode 0) or a list of render primitives (render mode 1), and owns its
// children, which are drawn and hit-tested in list order. The window manager
// owns top-level windows. Main thread only.
//
// Colours passed to the drawing operations are in GDI order (0xAABBGGRR, red
// in the lowest byte); see ui_surface.h. Window-message arguments are intptr_t
// because several carry pointers.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui_rp_data.h"

class CMode;
class UISurface;
class UIWindow;
struct UIBitmapView;

inline constexpr int kDefaultControlId = 517;  // no control has it

// One random option of a dragged item (id, value, parameter).
struct DragItemOption {
  uint16_t id = 0;
  uint16_t value = 0;
  uint8_t param = 0;
};

// What a dragged object carries to the window it is dropped on. The source
// kind names the window the drag came from (1 inventory, 3 shop list, 4
// purchase basket, 5 sell basket, ...); an item drag also carries the fields
// of the item record that the drop handlers read, and the count that the
// amount box may overwrite before the drop completes.
struct DragState {
  bool isSkill = false;
  uint8_t sourceKind = 0;
  int indexOrSkillId = 0;
  std::string skillName;
  int skillLevel = 0;
  // Item drags.
  int count = 0;
  int slot = -1;           // the equipment slot a worn or swap-set item was dragged from, else -1
  std::string itemId;      // decimal text
  std::string spriteName;  // the picture carried under the cursor
  int type = 0;
  int basePrice = 0, price = 0;
  uint8_t identified = 0;
  int refine = 0;
  int32_t cards[4] = {};
  int optionCount = 0;  // 0..5
  DragItemOption options[5] = {};
  // The window the drop reached (UIWindowMgr::DropAt); compared, never
  // dereferenced, since it may be gone by the time the drop completes.
  const UIWindow* target = nullptr;
};

// A piece of a text: the offset of its first byte and its length in bytes.
struct UITextSpan {
  size_t start = 0;
  size_t length = 0;
};

struct UIRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The services the window base needs from above it: the current mode (drop
// refusal, cursor), the window manager (forgetting a deleted child) and the
// cool-down timers (the sweeps a window queued while it drew). Set once at
// start-up; every member may stay null.
struct UIWindowHost {
  CMode* (*getCurrentMode)() = nullptr;
  void (*forgetWindow)(class UIWindow* window) = nullptr;
  // Puts on the screen, and forgets, the overlays queued while one top-level
  // window drew (the cool-down sweeps of the shortcut bar and the quick
  // slots): called right after that window, so that they lie above it and
  // below the windows drawn after it.
  void (*submitWindowOverlays)() = nullptr;
};
void SetUIWindowHost(const UIWindowHost& host);
const UIWindowHost& GetUIWindowHost();

class UIWindow : public UIRPData {
 public:
  explicit UIWindow(int renderMode = 0);
  UIWindow(const UIWindow&) = delete;
  UIWindow& operator=(const UIWindow&) = delete;

  // The operations of every window, in their historical table order.
  ~UIWindow() override;
  virtual void Resize(int width, int height);
  virtual bool IsFrameWnd() { return false; }
  virtual bool IsStatusWnd() { return false; }
  virtual void Move(int x, int y);
  virtual bool IsEditable() { return false; }
  virtual bool GetBackdropRect(UIRect* rect) { return false; }
  virtual bool IsHudWindow() { return false; }
  virtual bool AcceptsMouse() { return true; }
  virtual void OnDrop(int x, int y, const DragState* drag) { CancelDrag(); }
  virtual void StoreInfo() {}
  virtual void SaveDragOrigin() {}
  virtual void DragMoveBy(int dx, int dy) {}
  virtual void SetShow(bool show) { m_show = show; }
  virtual void OnCreate(int width, int height) {}
  virtual void OnDestroy() {}
  virtual void OnProcess() {}
  virtual void OnDraw() {}
  virtual void OnCreate2(int width, int height) {}
  virtual void OnSetFocus() {}
  virtual void OnKillFocus() {}
  virtual void OnLBtnDown(int x, int y) {}
  virtual void OnLBtnDblClk(int x, int y) {}
  virtual void OnMouseMove(int x, int y) {}
  virtual void OnMouseHover(int x, int y) {}
  virtual void OnMousePos(int x, int y) {}
  virtual void OnMouseShape(int x, int y);
  virtual void OnLBtnUp(int x, int y) {}
  virtual void OnRBtnDown(int x, int y) {}
  virtual void OnRBtnUp(int x, int y) {}
  virtual void OnRBtnDblClk(int x, int y) {}
  virtual void OnWheel(int delta) {}
  // Keeps the window on the screen: moved (through Move) as little as puts
  // it wholly there, or its top-left corner when it is larger.
  virtual void ClampPos();
  // Messages 0 (Enter) and 1 (Escape) go to the parent with this window as
  // sender; every other message is ignored. Returns 0.
  virtual intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                           intptr_t d = 0);
  // Marks the window for redrawing (the next frame calls OnDraw); a parent in
  // render mode 1 is marked too, since it draws its children itself.
  virtual void Invalidate();
  virtual void OnInvalidate() {}
  virtual uint32_t GetFadeColor() { return 0xFFFFFFFF; }
  // Redraws the window when it is dirty (or forced), then its children.
  virtual void Draw(bool force);
  virtual bool GetBackdropRect2(UIRect* rect) { return false; }
  virtual void DrawExtra() {}
  virtual void GetStateSnapshot(std::vector<char>* out) {}
  virtual int GetKind() { return 0; }  // 0 plain, 1 frame, 2 edit
  virtual void OnMouseEnter() {}
  virtual void OnMouseLeave() {}
  virtual bool GetRenderQuad(UIRenderQuad* quad) { return false; }
  // True when the point, in this window's coordinates, lies on the window.
  virtual bool HitTest(int x, int y);
  virtual void PostRender() {}

  // A new surface of width x height cleared to the colour key, the size
  // stored, invalidated, then OnCreate and OnCreate2.
  void Create(int width, int height);
  // The parent becomes this window; the child is appended (drawn on top).
  void AddChild(UIWindow* child);
  void AddChildAtFront(UIWindow* child);
  // Unlinks the child; with destroy the window manager forgets it and it is
  // deleted.
  void RemoveChild(UIWindow* child, bool destroy);
  void DeleteAllChildren();
  void InvalidateAll();
  UIWindow* GetRootWindow();
  void LocalToScreen(int* x, int* y) const;
  // The drop refusal: the current mode's message 18 ends the drag.
  void CancelDrag();

  // Canvas operations on the surface; all clip and do nothing without one.
  void ClearDC(uint32_t colour);
  void FillRect(int x, int y, int width, int height, uint32_t colour);
  void ClearDCRect(uint32_t colour, int left, int top, int right, int bottom);
  void DrawBox(int x, int y, int width, int height, uint32_t colour);
  // A one-pixel outline with one pixel cut at each corner.
  void DrawRoundBox(int x, int y, int width, int height, uint32_t colour);
  void FillRoundBox(int x, int y, int width, int height, uint32_t colour);
  void DrawBitmap(int x, int y, const UIBitmapView* bitmap, bool colourKey);
  // A recoloured copy of the bitmap: kind 0 grey (the average brightness, at
  // least 120), 1 tinted red, 3 tinted blue; any other kind as it is.
  void DrawBitmapTinted(int kind, int x, int y, const UIBitmapView* bitmap, bool colourKey);

  // Text. length 0 = the whole text; face 0 = the service's default face.
  // A "|" with two hex digits switches the character set and is not drawn.
  void TextOut(int x, int y, std::string_view text, int length, int face, int height, uint32_t colour, bool bold);
  void TextOutRightAligned(int x, int y, std::string_view text, int length, int face, int height, uint32_t colour,
                           bool bold);
  void TextOutCentered(int x, int y, std::string_view text, int width, int face, int height, uint32_t colour,
                       bool bold);
  void TextOutWithShadow(int x, int y, std::string_view text, int length, uint32_t colour, uint32_t shadow, int face,
                         int height, bool bold);
  void TextOutWithOutline(int x, int y, std::string_view text, int length, uint32_t colour, uint32_t outline, int face,
                          int height, bool bold);
  // Switches colour at every "^RRGGBB"; *colour carries the colour in and the
  // last one out.
  void TextOutWithColorCodes(int x, int y, std::string_view text, int length, uint32_t* colour, int face, int height);
  void TextOutWithColorCodesOutlined(int x, int y, std::string_view text, int length, uint32_t* colour,
                                     uint32_t outline, int face, int height, bool bold);
  void DrawVerticalText(int x, int y, std::string_view text, int length, int face, int height, uint32_t colour);
  void TextOutVerticalWithOutline(int x, int y, std::string_view text, int length, int face, int height,
                                  uint32_t colour, uint32_t outline);
  static int GetVerticalTextHeight(std::string_view text, int length, int face, int height, bool bold);
  static int GetTextWidth(std::string_view text, int length, int face, int height, bool bold);
  static int GetTextHeight(std::string_view text, int length, int face, int height, bool bold);
  // Lines that fit the pixel width in the default face at height 12: colour
  // codes take no width, CR and LF break, a "[...]" run stays together when it
  // fits a line; at least one character per line.
  static void WrapText(std::string_view text, std::vector<std::string>& lines, int width);
  // The same lines as the pieces of the text they are (every line is one),
  // added to lines; for callers that keep the text and would only copy it.
  static void WrapTextSpans(std::string_view text, std::vector<UITextSpan>& lines, int width);
  // The text when it fits maxWidth, else the longest prefix of whole
  // characters that fits together with "...", and "...".
  static std::string ShortenText(std::string_view text, int maxWidth, int face, int height, bool bold);
  static void SplitTextToLines(std::vector<std::string>& lines, std::string_view text, int width, int face, int height,
                               bool bold);

  // Fields the windows and the window manager use directly.
  UIWindow* m_parent = nullptr;
  int m_x = 0, m_y = 0;  // relative to the parent (screen for top-level windows)
  int m_w = 0, m_h = 0;
  std::unique_ptr<UISurface> m_surface;
  bool m_show = true;
  int m_id = kDefaultControlId;  // control id
  int m_state = 0;               // a control's value or state
  bool m_isDirty = true;
  int m_renderMode = 0;     // 0 own surface, 1 render primitives
  int m_alphaTarget = 255;  // a frame window fades towards it
  uint32_t m_fadeStartTick = 0;
  uint32_t m_backdropArgb = 0;      // the colour of the GetBackdropRect rectangle
  std::list<UIWindow*> m_children;  // owned

 protected:
  // Text drawing by pieces between character-set markers.
  void DrawTextRun(int x, int y, std::string_view text, int face, int height, uint32_t colour, bool bold);
  void DrawColorCodedText(int x, int y, std::string_view text, int length, uint32_t* colour, bool outlined,
                          uint32_t outline, int face, int height, bool bold);
};
