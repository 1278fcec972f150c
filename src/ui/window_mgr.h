#pragma once
// UIWindowMgr: owns the top-level windows (drawn in list order, the last on
// top), the per-id window table (ids 0..327), focus, mouse capture and hover,
// and routes the mouse, keys and characters to the windows once per frame.
// Windows are made by id through the registered window classes; a deleted
// window is destroyed at the next frame, but every pointer the manager keeps
// to it (id table, focus, capture, hover, chat input) is forgotten at once.
// One instance (CreateInstance/DestroyInstance). Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/ime_windows.h"
#include "ui/modal_box.h"
#include "ui/window_access.h"
#include "ui/window_class.h"
#include "ui/window_layout.h"

class UIWindow;
class UISurface;
class UIScreenCompositor;
class UILayoutRecord;
class UITransBalloonText;
class UISnapGroup;
struct DragState;
struct UIBitmapView;
struct UIRect;
class CMode;
class CWebBrowser;
namespace plat {
struct TextInputEvent;
}

// The mouse as the mode polled it this frame: screen position and the edges
// of this frame.
struct UIMouseInput {
  int x = 0, y = 0;
  bool lDown = false, lUp = false, lDblClk = false;
  bool rDown = false, rUp = false, rDblClk = false;
  int wheel = 0;  // +-120 per notch
};

// A chat line kept while no chat window exists.
struct UIPendingChatLine {
  std::string text;
  uint32_t colour = 0xFFFFFF;  // GDI order
  intptr_t kind = 0;
  intptr_t extra = 0;
};

inline constexpr int kKeyHandled = 3;  // a focus answer to message 256
inline constexpr int kShopSignControlId = 189;
inline constexpr size_t kMaxPendingChatLines = 1000;
inline constexpr size_t kPendingChatLineBytes = 94;

// The window of a modal box, made by the library that owns the box windows
// and installed at start-up: not yet added to the manager; a press of any of
// its buttons (Enter and Escape included) must end in SetModalResult with the
// pressed control id, and window message kMsgSetBoxText (a = the whole new
// text) replaces its text. Null: no box can be shown.
using UIMessageBoxMaker = std::function<std::unique_ptr<UIWindow>(const UIMessageBoxParams& params)>;

class UIWindowMgr : public UIImeWindowHost {
 public:
  static bool CreateInstance();
  static void DestroyInstance();
  // Null before start-up made the manager and after shutdown; for code
  // where its absence is legal (see WindowMgr()).
  static UIWindowMgr* GetInstance();

  UIWindowMgr();
  ~UIWindowMgr() override;
  UIWindowMgr(const UIWindowMgr&) = delete;
  UIWindowMgr& operator=(const UIWindowMgr&) = delete;

  // Window classes and saved layouts (start-up).
  void RegisterWindowClass(int windowId, UIWindowClass windowClass);
  // The manager owns the record; returns it for the window classes to name.
  UILayoutRecord* AddLayoutRecord(std::unique_ptr<UILayoutRecord> record);
  UILayoutRecord* FindLayoutRecord(std::string_view name) const;
  void SetScreenSize(int width, int height);
  int GetScreenWidth() const { return m_screenWidth; }
  int GetScreenHeight() const { return m_screenHeight; }
  // Moves the top-left corner (screen coordinates) of a w x h rectangle so
  // that the rectangle lies on the screen; one larger than the screen keeps
  // its top-left corner visible.
  void KeepOnScreen(int* x, int* y, int w, int h) const;
  void LoadUIRectInfo();
  // Asks every open window to store its layout first.
  void SaveUIRectInfo();

  // Windows.
  UIWindow* MakeWindow(int windowId) override;
  UIWindow* GetWindow(int windowId) const;
  // The first open guild page in page order, or null.
  UIWindow* GetOpenGuildWindow() const;
  // Closes the open window of the id (destroyed at the next frame); false
  // when none was open.
  bool DeleteWindow(int windowId) override;
  // Forgets every pointer the manager keeps to the window and its children and
  // queues it for deletion at the next frame; a child is unlinked from its
  // parent at once. Null, a window already queued and a window that is not the
  // manager's (neither a top-level window nor the child of a window) are
  // ignored.
  void PostDeleteWindow(UIWindow* window);
  // The windows posted for deletion that the next frame (OnProcess) destroys.
  size_t PostedWindowCount() const { return m_posted.size(); }
  // Destroys them now, as the next frame's step does first (not while a modal
  // window runs). For harnesses that put back what an input changed without
  // running frames.
  void DeletePostedWindows() { DeletePosted(); }
  // Takes ownership; on top (AddWindow) or beneath every other window.
  void AddWindow(UIWindow* window);
  void AddWindowToBottom(UIWindow* window);
  void PutOnTop(UIWindow* window);
  // Shows a window kept open for showing and hiding (the amount box 15, the
  // shortcut bar 36, the chat window 1, the move-info tooltip 276): showing
  // makes it when it is not open and puts it on top; hiding leaves it open
  // and out of sight, and does nothing when it is not open.
  void SetWindowShow(int windowId, bool show);
  // Detached chat-tab windows, kept by index (the key of their tab in the
  // detached list). The chat windows' library installs the maker, which
  // constructs an uncreated window for an index. MakeSubChatWnd returns the
  // window of the index or makes it: x and y both -1 give (100 + 10 x index,
  // 100 + 20 x index); a width of 0 or wider than the screen gives 300, a
  // height of 0 or taller than the screen 95; an x beyond the screen becomes
  // screen width - width, a y beyond it 100. It is added on top and shown.
  using UISubChatWndMaker = std::function<std::unique_ptr<UIWindow>(int index)>;
  void SetSubChatWndMaker(UISubChatWndMaker maker) { m_subChatWndMaker = std::move(maker); }
  UIWindow* MakeSubChatWnd(int index, int x, int y, int width, int height);
  UIWindow* GetSubChatWnd(int index) const;
  // Closes the window of the index (destroyed at the next frame) and forgets it.
  void DeleteSubChatWnd(int index);
  // Keys 0..n-1 again in index order; renumber tells each window its new index.
  void RenumberSubChatWnds(const std::function<void(UIWindow& window, int index)>& renumber);
  const std::map<int, UIWindow*>& GetSubChatWnds() const { return m_subChatWnds; }
  // Whisper windows, kept by partner name (they have no window id). The
  // windows library installs the opener that the manager's message 14 calls
  // (a = name, b = tag, c = code text); it enters the windows it makes.
  using UIWhisperWndOpener = std::function<UIWindow*(std::string_view name, const char* tag, const char* code)>;
  void SetWhisperWndOpener(UIWhisperWndOpener opener) { m_whisperOpener = std::move(opener); }
  // Each entry also keeps the window's rectangle as it was when the window
  // last stored its state (its StoreInfo calls UpdateWhisperWndInfo).
  struct WhisperWndEntry {
    UIWindow* window = nullptr;  // not owned: in m_topWindows
    WindowLayoutRecord rect;
  };
  UIWindow* GetWhisperWnd(std::string_view name) const;
  void AddWhisperWnd(const std::string& name, UIWindow* window);
  const std::map<std::string, WhisperWndEntry, std::less<>>& GetWhisperWnds() const { return m_whisperWnds; }
  // Refreshes the stored rectangle of the name's entry from its window's
  // place and size; a name without an entry changes nothing.
  void UpdateWhisperWndInfo(std::string_view name);
  // The stored rectangle of the name's entry, or null when there is none.
  const WindowLayoutRecord* GetWhisperWndRect(std::string_view name) const;
  // Stores the state of and deletes every window now (shutdown, mode change).
  void DeleteAllWindows();
  // True while the window is a live top-level window or a descendant of one.
  bool IsWindowAlive(const UIWindow* window) const;
  int GetWindowId(const UIWindow* window) const;  // -1 when it has no id
  const std::list<std::unique_ptr<UIWindow>>& GetTopWindows() const { return m_topWindows; }
  void InvalidateAll();

  // The per-frame step: deletes posted windows, runs every window's OnProcess,
  // routes the mouse. True when the windows take the mouse this frame.
  bool OnProcess(const UIMouseInput& mouse);
  int GetMouseX() const { return m_mouseX; }
  int GetMouseY() const { return m_mouseY; }

  // A dragged item or skill released at the screen point: the deepest shown
  // window there that takes the mouse is recorded as the drag's target and
  // gets OnDrop with the point in its own coordinates. False when no window
  // lies there (the drop belongs to the map).
  bool DropAt(int x, int y, DragState* drag);

  // Drawing: the wallpaper (unless DrawWallpaper drew it since the last
  // frame), each visible top-level window with its backdrop and, when it
  // answers GetBackdropRect2, its DrawExtra beneath its surface; the windows'
  // PostRender, then the cursor. The roulette's PostRender (its highlight
  // square) comes right after the roulette itself instead.
  void Render();
  void SetCompositor(UIScreenCompositor* compositor) { m_compositor = compositor; }
  // A translucent screen rectangle of this frame (0xAARRGGBB; nothing for
  // alpha 0), for the windows' DrawExtra.
  void DrawScreenRect(int x, int y, int width, int height, uint32_t argb);
  bool HasCompositor() const { return m_compositor != nullptr; }
  // Copies the bitmap; null removes the wallpaper.
  void SetWallpaper(const UIBitmapView* bitmap);
  void ReleaseWallpaper();
  void DrawWallpaper();

  // Focus and capture.
  UIWindow* GetFocus() const { return m_focus; }
  void SetFocus(UIWindow* window);
  // Gives the keyboard to the first editable child (of positive size) of the
  // first shown top-level window that has one; nothing changes when none has.
  // Boxes that close call it so that typing goes on where it was.
  void FocusFirstEdit();
  void NotifyKillFocus();
  void SetCapture(UIWindow* window) { m_capture = window; }
  void ReleaseCapture() { m_capture = nullptr; }
  UIWindow* GetCapture() const { return m_capture; }
  UIWindow* GetHoverWindow() const { return m_hover; }
  // Moves the focus to the next editable sibling after it, else the first
  // editable child of its parent, else nowhere.
  void MoveFocusToNextEditable();

  // Keys and characters.
  bool OnKeyDown(int virtualKey, intptr_t keyData, bool firstPress);
  void OnKeyUp(int virtualKey);
  void OnChar(int character, intptr_t keyData);
  void OnTextInput(const plat::TextInputEvent& event);
  bool GetTextInputFlag() const { return m_textInputFlag != 0; }
  int GetHeldKey() const { return m_heldKey; }
  // The hot-key editor's reading of a key press (while the editor, window
  // 156, is open every press goes to it as message 157 with this code instead
  // of the game): 0 Escape, 1 ignore, 2 Tab, Shift, Ctrl or Alt alone, 3 a
  // combination that may not be bound, 4 a usable key. The key and the first
  // held modifier (Alt, Shift, Ctrl, Tab; never the key itself) are kept for
  // the editor; Alt with Ctrl or Shift held and Ctrl with Tab or Shift held
  // are kept the other way round (the held one is the key). The IME's process
  // key (229) counts as the letter or digit of its scan code.
  int TranslateKey(int virtualKey, intptr_t keyData);
  int GetPressedKey() const { return m_pressedKey; }
  int GetPressedModifier() const { return m_pressedModifier; }
  bool IsTabHeld() const { return m_tabHeld; }
  // The chat window names its two edit controls here.
  void SetChatInputControls(UIWindow* input, UIWindow* second);
  // Enter with no field at the keyboard opens (or, empty, closes) the chat's
  // input line: the chat window's library installs what does it.
  void SetChatInputToggle(std::function<void()> toggle) { m_chatInputToggle = std::move(toggle); }
  bool IsChatInputFocused() const;
  void ResetChatInput();
  bool ProcessShortcutKey(int virtualKey, intptr_t keyData);
  bool OfferHotKey(int virtualKey, intptr_t keyData);
  // The hide-all-windows key (F11 while a map runs, that is while the hook
  // below is set): the first press hides every shown top-level window and
  // tells the hook true; the next shows the windows it hid that still exist
  // and tells the hook false.
  void ToggleHideAllWindows();
  bool AreAllWindowsHidden() const { return m_allHidden; }
  // Set by the game mode while a map runs (it starts and removes the
  // player's interface-hidden effect); empty turns the key off.
  void SetHideAllHook(std::function<void(bool hidden)> hook);
  // The game's hot keys, set while a map runs: told the first press of a key
  // with the held modifier (0, Shift 16, Ctrl 17 or Alt 18); true takes the
  // key. Alt combinations and the function keys reach it whatever has the
  // keyboard, Ctrl combinations only when no field or the chat input has it
  // (fields keep their Ctrl keys), other keys never.
  void SetHotKeyHook(std::function<bool(int key, int modifier)> hook) { m_hotKeyHook = std::move(hook); }
  bool HasHotKeyHook() const { return static_cast<bool>(m_hotKeyHook); }
  bool HasHideAllHook() const { return static_cast<bool>(m_hideAllHook); }
  void SetLetterShortcutMode(bool on) { m_letterShortcutMode = on; }
  void SetShortcutSuspended(bool suspended) { m_shortcutSuspended = suspended; }
  // Receives (bar 0 or 1, slot 0..9) for the letter-key shortcuts; true takes
  // the key. Set by the quick-slot windows.
  void SetQuickSlotHook(std::function<bool(int bar, int slot)> hook) { m_quickSlotHook = std::move(hook); }
  bool HasQuickSlotHook() const { return static_cast<bool>(m_quickSlotHook); }

  // Modal boxes. MessageBox shows a box on top and runs frames of the current
  // mode (its OnUpdate) until a button answers it, then returns the pressed
  // control id: 161 when the program quits meanwhile; 162 when the mode
  // stops, the mode changes or the box is deleted meanwhile. While another
  // modal window runs, join says what happens (modal_box.h): by default 162
  // at once; a joined text goes into the innermost box when that is a message
  // box still unanswered (else a second box shows it). While a modal window
  // runs, windows that are deleted are only forgotten: they are destroyed
  // once the outermost modal window has ended, so a window that opened a box
  // may test IsWindowAlive(this) after it returns. Headless boxes answer
  // from the script (below); with nothing scripted at once with OK, No or
  // Cancel.
  int MessageBox(const std::string& text, int kind, int flag, const std::string& caption, int width, int height,
                 UIBoxJoin join = UIBoxJoin::kRefuse);
  // Adds the window on top (focus, a child of it or null, then takes the
  // keyboard focus) and runs the modal loop on it; the window is deleted when
  // the loop ends. The same answers as MessageBox; headless with nothing
  // scripted 162 at once.
  int RunModal(std::unique_ptr<UIWindow> window, UIWindow* focus = nullptr);
  // Ends the running modal loop with the result (0 is ignored).
  void SetModalResult(int result);
  bool IsModalOpen() const { return m_modalDepth > 0; }
  void SetMessageBoxMaker(UIMessageBoxMaker maker) { m_boxMaker = std::move(maker); }

  // Headless boxes (TOLV_HEADLESS, tests): each box takes the next scripted
  // answer, given after the mode ran that many frames (or earlier when a
  // button answers); kBoxAnswerByInput waits for a button press, at most
  // maxFrames frames. QueueBoxAnswerWhen answers once until() holds after a
  // frame (or after maxFrames frames). Every box is logged with its answer;
  // the log keeps the last 256. A joined text is logged as a box of its own
  // with the answer of the box it went into.
  void SetHeadlessBoxes(bool headless) { m_headlessBoxes = headless; }
  void QueueBoxAnswer(int answer, int frames = 0);
  void QueueBoxAnswerWhen(int answer, std::function<bool()> until, int maxFrames = 100000);
  void ClearBoxScript() { m_boxScript.clear(); }
  const std::vector<UIBoxRecord>& GetBoxLog() const { return m_boxLog; }
  void ClearBoxLog() { m_boxLog.clear(); }
  // Called with each box's record when it opens (answer 0), inside the box
  // and before its scripted answer is taken, so it may queue that answer.
  void SetBoxObserver(std::function<void(const UIBoxRecord&)> observer) { m_boxObserver = std::move(observer); }

  // Window snapping. The snapping group is installed at start-up (null: none).
  // GetSnapOffset gives the correction that brings an edge of the window
  // onto a parallel edge at most kSnapDistance pixels away, first of the
  // screen, then of the other shown frame windows (along a span they share),
  // and then aligns the neighbouring parallel edges within that distance; the
  // first window that corrects an axis decides it. With group set, the main
  // window and the windows connected to it or to the window are left out;
  // without it, when the window is the main window, the windows connected to
  // it are.
  static constexpr int kSnapDistance = 10;
  void SetSnapGroup(UISnapGroup* group) { m_snapGroup = group; }
  UISnapGroup* GetSnapGroup() const { return m_snapGroup; }
  void GetSnapOffset(UIWindow* window, int* dx, int* dy, bool group);

  // The manager's own messages: 1 chat line (a text, b colour, c kind,
  // d extra), 3 open, show and raise the chat window, 4 loading progress (a),
  // 15 cursor type (a), 16 cursor frame (a).
  intptr_t SendMsg(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0);
  const std::deque<UIPendingChatLine>& GetPendingChatLines() const { return m_pendingChat; }
  // Windows that show a character name not yet known (an item's creator):
  // each is kept once and redrawn when names arrive (InvalidateWaitingWindows),
  // then forgotten; a deleted window is forgotten at once.
  void AddWaitingWindow(UIWindow* window);
  void InvalidateWaitingWindows();
  bool IsWaiting(const UIWindow* window) const;
  // The chat line kept for the game mode's whisper and chat requests.
  void SetChatMsg(std::string_view text) { m_chatMsg = text; }
  // The store flag of the shop windows: while set, the shop and sell
  // windows (22, 24) take no dropped items.
  uint8_t m_storeFlag = 0;
  const std::string& GetChatMsg() const { return m_chatMsg; }
  int GetCursorType() const { return m_cursorType; }
  // The shop windows' quick-move option (their check box 190): items move
  // between a shop list and a sell basket without the amount box. Kept for
  // the run.
  int m_shopQuickMove = 0;
  int GetCursorFrame() const { return m_cursorFrame; }

  // The window-info flag (0..7) of a window id; flag 3 is 1 for every id
  // outside replay playback.
  int GetWindowFlag(int flag, int windowId) const;

  // Replay snapshots (tagged record streams) and their readers.
  std::vector<uint8_t> GetUIStateSnapshot();
  std::vector<uint8_t> GetUIOptionSnapshot() const;
  static std::vector<uint8_t> GetEmptySnapshot();
  // Make each recorded window and send it its state (message 123); the number
  // of windows restored.
  int ApplyUIStateSnapshot(const std::vector<uint8_t>& chunk);
  // 1 when the option record was found and applied, else 0.
  int ApplyUIOptionSnapshot(const std::vector<uint8_t>& chunk);
  int GetDisplayMode() const { return m_displayMode; }
  void SetDisplayMode(int mode) { m_displayMode = mode; }

  // The tooltip balloon of CMode::ShowBalloonText: shows the text in the given
  // balloon when it is still open (on top), else in a new one; returns it.
  UITransBalloonText* ShowBalloon(UITransBalloonText* balloon, const std::string& text, int x, int y,
                                  uint32_t colourRgb, int tag);

  // The embedded browser, one for the whole program: GetWebBrowser makes it
  // at the size asked on its first call and returns it from then on (null
  // when none can be made: no display; a later call tries again). PeekWebBrowser
  // makes nothing. DeleteWebBrowser closes and deletes it (deleted after the
  // browsers' step when it runs). FindWebBrowser: the browser owning the
  // display window (see CWebBrowser::IsOwnWindow), or null. The login and the
  // game frame run ProcessWebBrowsers, the browsers' per-frame step.
  CWebBrowser* GetWebBrowser(int width, int height);
  CWebBrowser* PeekWebBrowser() const { return m_webBrowser.get(); }
  void DeleteWebBrowser(CWebBrowser* browser);
  CWebBrowser* FindWebBrowser(uintptr_t window) const;
  void ProcessWebBrowsers();

 private:
  friend void ForgetWindowThunk(UIWindow* window);
  void Forget(UIWindow* window);
  void ForgetTree(UIWindow* window);
  void DeletePosted();
  UIWindow* FindMouseTarget(int x, int y) const;
  void RouteMouse(const UIMouseInput& mouse);
  void ApplyFocusTextInput();
  void DeliverChatLine(const UIPendingChatLine& line);
  void FlushPendingChat();
  bool IsTopLevel(const UIWindow* window) const;
  UIWindow* FindTopLevel(const UIWindow* window) const;
  struct ScriptedAnswer {
    int answer = 0;
    int frames = 0;
    std::function<bool()> until;
  };
  // One running modal window (window_mgr.cpp).
  struct ModalRun;
  int RunModalLoop(std::unique_ptr<ModalRun> run);
  // Runs frames until the run has its answer (also when a joined box waits
  // for the box it went into) and returns it.
  int AwaitAnswer(ModalRun& run);
  // The innermost running modal window when it is an unanswered box.
  ModalRun* OpenBox();

  using TopList = std::list<std::unique_ptr<UIWindow>>;
  void LinkTop(TopList::iterator it) { m_topIndex[it->get()] = it; }
  // Takes the top-level window out of the list and the index (null when it
  // is not a top-level window).
  std::unique_ptr<UIWindow> UnlinkTop(const UIWindow* window);
  // Posted windows are destroyed in turns; each turn leaves the index first.
  void Post(std::unique_ptr<UIWindow> window);

  // By window id, one entry per id (sized by the constructor).
  std::vector<UIWindow*> m_windows;                      // not owned: in m_topWindows
  std::unordered_map<const UIWindow*, int> m_windowIds;  // the same pairs, by window
  std::vector<UIWindowClass> m_classes;
  std::vector<std::unique_ptr<UILayoutRecord>> m_layouts;
  TopList m_topWindows;
  // Where each top-level window is in m_topWindows, so that lookups and
  // deletions by pointer cost the same with a thousand windows as with ten
  // (every actor's gauge is a top-level window).
  std::unordered_map<const UIWindow*, TopList::iterator> m_topIndex;
  std::vector<std::unique_ptr<UIWindow>> m_posted;    // deleted at the next frame
  std::unordered_set<const UIWindow*> m_postedRoots;  // the windows in m_posted

  // Input state; reset when the windows it names are deleted.
  void ReportFocusLoss(UIWindow* window);
  UIWindow* m_focus = nullptr;
  // The window whose loss of the focus is being reported, if any.
  UIWindow* m_losingFocus = nullptr;
  UIWindow* m_capture = nullptr;
  UIWindow* m_hover = nullptr;
  UIWindow* m_chatInput[2] = {nullptr, nullptr};
  std::function<void()> m_chatInputToggle;
  int m_mouseX = 0, m_mouseY = 0;
  int m_stillFrames = 0;
  bool m_mouseSeen = false;
  uint8_t m_textInputFlag = 0;
  int m_heldKey = 0;
  int m_pressedKey = 0;  // the last TranslateKey
  int m_pressedModifier = 0;
  bool m_tabHeld = false;  // Tab counts as a modifier of hot keys
  bool m_letterShortcutMode = false;
  bool m_shortcutSuspended = false;
  std::function<bool(int, int)> m_quickSlotHook;
  std::function<bool(int, int)> m_hotKeyHook;
  std::function<void(bool)> m_hideAllHook;
  // The windows the hide-all key hid, until it shows them again.
  std::vector<UIWindow*> m_hiddenByKey;
  bool m_allHidden = false;

  int m_screenWidth = 640, m_screenHeight = 480;
  UIScreenCompositor* m_compositor = nullptr;
  std::unique_ptr<UISurface> m_wallpaper;
  bool m_wallpaperChanged = false;
  bool m_wallpaperDrawn = false;  // by DrawWallpaper since the last Render
  int m_cursorType = 0;
  int m_cursorFrame = 0;
  int m_displayMode = 0;
  std::deque<UIPendingChatLine> m_pendingChat;
  std::string m_chatMsg;
  std::vector<UIWindow*> m_waitingWindows;  // not owned; forgotten with the window
  UISnapGroup* m_snapGroup = nullptr;       // not owned
  std::map<int, UIWindow*> m_subChatWnds;   // not owned: in m_topWindows
  UISubChatWndMaker m_subChatWndMaker;
  std::map<std::string, WhisperWndEntry, std::less<>> m_whisperWnds;
  UIWhisperWndOpener m_whisperOpener;

  // Modal windows: how many run now (a box may run frames in which another
  // part of the program asks for one), the running ones (innermost last), the
  // result that ends the innermost loop, and the headless script and log.
  int m_modalDepth = 0;
  std::vector<std::unique_ptr<ModalRun>> m_modalRuns;
  int m_modalResult = 0;
  bool m_inBoxObserver = false;
  UIMessageBoxMaker m_boxMaker;
  bool m_headlessBoxes = false;
  std::deque<ScriptedAnswer> m_boxScript;
  std::vector<UIBoxRecord> m_boxLog;
  std::function<void(const UIBoxRecord&)> m_boxObserver;

  // The embedded browser; one deleted during the browsers' step waits in
  // m_deletedBrowser until the step ends.
  std::unique_ptr<CWebBrowser> m_webBrowser;
  std::unique_ptr<CWebBrowser> m_deletedBrowser;
  bool m_processingBrowsers = false;
};

// The live window manager. Reaching it before start-up made it or after
// shutdown is a programmer's mistake, stopped by an assertion where it
// happens; code that may legally run without one uses
// UIWindowMgr::GetInstance() and says why.
UIWindowMgr& WindowMgr();
