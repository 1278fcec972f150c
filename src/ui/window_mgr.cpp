#include "ui/window_mgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "app/globals.h"
#include "app/mode.h"
#include "app/mode_host.h"
#include "platform/assert.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/codepage.h"
#include "platform/env.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/text_input.h"
#include "sound/web_browser.h"
#include "ui/balloon_text.h"
#include "ui/frame_wnd.h"
#include "ui/language.h"
#include "ui/replay_drag_record.h"
#include "ui/replay_hooks.h"
#include "ui/snap_group.h"
#include "ui/tagged_records.h"
#include "ui/text_helpers.h"
#include "ui/ui_compositor.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr_state.h"

namespace {

UIWindowMgr* g_windowMgr = nullptr;  // the one instance, between CreateInstance and DestroyInstance

constexpr int kVkTab = 9;
constexpr int kVkReturn = 13;
constexpr int kVkEscape = 27;
constexpr int kVkUp = 38;
constexpr int kVkDown = 40;
constexpr int kVkHideAllWindows = 0x7A;  // F11
constexpr int kVkF1 = 0x70, kVkF12 = 0x7B;
constexpr int kHoverStillFrames = 2;
constexpr int kNoLetterShortcutService = 15;

constexpr uint16_t kStateSnapshotBegin = 20000;
constexpr uint16_t kStateSnapshotEnd = 20001;
constexpr uint16_t kStateSnapshotWindow = 20100;  // + window id
constexpr uint16_t kOptionSnapshotBegin = 25000;
constexpr uint16_t kOptionSnapshotEnd = 25001;
constexpr uint16_t kOptionSnapshotValues = 25010;
constexpr uint16_t kEmptySnapshotBegin = 26000;
constexpr uint16_t kEmptySnapshotEnd = 26001;

// The box log keeps the last boxes only: a server that answers with box
// after box (a text each, up to a packet's 64 KB) must not grow it without
// end over a long session.
constexpr size_t kMaxLoggedBoxes = 256;

constexpr int kBalloonMaxWidth = 35;
constexpr uint32_t kBalloonBackdrop = 0x88000000;

bool IsValidId(int windowId) { return windowId >= 0 && windowId < kWndCount; }

bool IsNoMsgText(const char* text) { return std::strcmp(text, "No Msg") == 0 || std::strcmp(text, "NO MSG") == 0; }

UIWindow* DeepestUnder(UIWindow* window, int x, int y) {
  for (auto it = window->m_children.rbegin(); it != window->m_children.rend(); ++it) {
    UIWindow* child = *it;
    if (!child->m_show || !child->AcceptsMouse()) continue;
    if (child->HitTest(x - child->m_x, y - child->m_y)) return DeepestUnder(child, x - child->m_x, y - child->m_y);
  }
  return window;
}

bool ContainsWindow(const UIWindow* root, const UIWindow* window) {
  if (root == window) return true;
  for (const UIWindow* child : root->m_children) {
    if (ContainsWindow(child, window)) return true;
  }
  return false;
}

bool AnyDirty(const UIWindow* window) {
  if (window->m_isDirty) return true;
  for (const UIWindow* child : window->m_children) {
    if (child->m_show && AnyDirty(child)) return true;
  }
  return false;
}

struct DrawEntry {
  UIWindow* window;
  bool dirty;
};

// The visible windows of a tree in drawing order, each with whether it will
// repaint this frame. A window in render mode 1 renders its primitives again
// when it or a child changed; its children (controls with surfaces of their
// own) are put on top of it like the children of any window.
//
// A child lying wholly outside the part of its parent that shows is hidden:
// windows park a control they do not want seen by moving it off their edge
// (a stat's raise arrow, a shop's release button). visible is the shown part
// of the window in its own coordinates; a child of no size takes its parent's.
void CollectDrawList(UIWindow* window, std::vector<DrawEntry>* out, const UIRect& visible) {
  if (!window->m_show) return;
  out->push_back(DrawEntry{window, window->m_renderMode == 1 ? AnyDirty(window) : window->m_isDirty});
  for (UIWindow* child : window->m_children) {
    UIRect shown = visible;
    if (child->m_w > 0 && child->m_h > 0) {
      shown.left = std::max(visible.left, child->m_x);
      shown.top = std::max(visible.top, child->m_y);
      shown.right = std::min(visible.right, child->m_x + child->m_w);
      shown.bottom = std::min(visible.bottom, child->m_y + child->m_h);
      if (shown.left >= shown.right || shown.top >= shown.bottom) continue;
    }
    CollectDrawList(
        child, out,
        UIRect{shown.left - child->m_x, shown.top - child->m_y, shown.right - child->m_x, shown.bottom - child->m_y});
  }
}

void CollectDrawList(UIWindow* top, std::vector<DrawEntry>* out) {
  constexpr int kFar = 1 << 20;  // a top window of no size clips nothing
  const bool sized = top->m_w > 0 && top->m_h > 0;
  CollectDrawList(top, out, sized ? UIRect{0, 0, top->m_w, top->m_h} : UIRect{-kFar, -kFar, kFar, kFar});
}

void ScreenPos(const UIWindow* window, int* x, int* y) {
  *x = 0;
  *y = 0;
  window->LocalToScreen(x, y);
}

// Puts a drawn top-level window and its children on the screen through the
// compositor; before holds the draw list as it was before the window drew.
void PutTopWindow(UIScreenCompositor& compositor, UIWindow* top, std::vector<DrawEntry>& before,
                  std::vector<DrawEntry>& entries) {
  // Drawing may show children (a window's OnDraw picks which of its buttons
  // appear): they are put this frame too, and one not visible before the draw
  // is uploaded, since its repaint cleared its dirty flag unseen.
  std::sort(before.begin(), before.end(),
            [](const DrawEntry& a, const DrawEntry& b) { return std::less<>()(a.window, b.window); });
  entries.clear();
  CollectDrawList(top, &entries);
  for (DrawEntry& entry : entries) {
    const auto it = std::lower_bound(before.begin(), before.end(), entry.window,
                                     [](const DrawEntry& e, const UIWindow* w) { return std::less<>()(e.window, w); });
    entry.dirty = it == before.end() || it->window != entry.window || it->dirty;
  }
  for (const DrawEntry& entry : entries) {
    if (entry.dirty) compositor.UploadWindow(*entry.window);
    int x = 0, y = 0;
    ScreenPos(entry.window, &x, &y);
    compositor.PutWindow(*entry.window, x, y, std::clamp(top->m_alphaTarget, 0, 255));
  }
}

}  // namespace

void ForgetWindowThunk(UIWindow* window) {
  if (g_windowMgr && window) g_windowMgr->Forget(window);
}

bool UIWindowMgr::CreateInstance() {
  if (g_windowMgr) return false;
  g_windowMgr = new UIWindowMgr();
  WindowMgrState().Reset();
  UIWindowHost windowHost = GetUIWindowHost();
  windowHost.forgetWindow = &ForgetWindowThunk;
  SetUIWindowHost(windowHost);
  ModeHost modeHost = GetModeHost();
  modeHost.sendWindowMgrMsg = [](int message, intptr_t a, intptr_t b, intptr_t c) -> intptr_t {
    return g_windowMgr ? g_windowMgr->SendMsg(message, a, b, c, 0) : 0;
  };
  modeHost.showBalloon = [](UITransBalloonText* balloon, const std::string& text, int x, int y, uint32_t colour,
                            int tag) -> UITransBalloonText* {
    return g_windowMgr ? g_windowMgr->ShowBalloon(balloon, text, x, y, colour, tag) : nullptr;
  };
  modeHost.deleteBalloon = [](UITransBalloonText* balloon) {
    if (g_windowMgr && g_windowMgr->IsWindowAlive(balloon)) g_windowMgr->PostDeleteWindow(balloon);
  };
  SetModeHost(std::move(modeHost));
  return true;
}

void UIWindowMgr::DestroyInstance() {
  if (!g_windowMgr) return;
  delete g_windowMgr;
  g_windowMgr = nullptr;
  WindowMgrState().Reset();
  UIWindowHost windowHost = GetUIWindowHost();
  windowHost.forgetWindow = nullptr;
  SetUIWindowHost(windowHost);
  ModeHost modeHost = GetModeHost();
  modeHost.sendWindowMgrMsg = nullptr;
  modeHost.showBalloon = nullptr;
  modeHost.deleteBalloon = nullptr;
  SetModeHost(std::move(modeHost));
}

UIWindowMgr* UIWindowMgr::GetInstance() { return g_windowMgr; }

UIWindowMgr& WindowMgr() {
  TOLV_ASSERT(g_windowMgr != nullptr);
  return *g_windowMgr;
}

// One running modal window: a message box or another modal window.
struct UIWindowMgr::ModalRun {
  UIWindow* window = nullptr;  // may be deleted meanwhile: only compared, never reached unless top level
  bool isBox = false;
  std::string text;  // a box's whole text, joined texts included
  std::optional<ScriptedAnswer> script;
  int fallback = kBoxAnswerCancel;
  int frames = 0;  // frames of the mode run while it was open
  int result = 0;  // its answer, once there is one
};

UIWindowMgr::UIWindowMgr() : m_windows(kWndCount, nullptr), m_classes(kWndCount), m_headlessBoxes(plat::IsHeadless()) {
  // The input-method windows belong to this framework; they open under the
  // focused edit control.
  const auto underFocus = [](UIWindowMgr& mgr, UIWindow& window) {
    if (UIWindow* focus = mgr.GetFocus()) {
      int x = 0, y = 0;
      ScreenPos(focus, &x, &y);
      window.Move(x, y + focus->m_h);
    }
  };
  UIWindowClass candidate;
  candidate.construct = [] { return std::make_unique<UICandidateWnd>(); };
  candidate.width = 150;
  candidate.height = 132;
  candidate.onOpen = underFocus;
  RegisterWindowClass(kWndCandidate, std::move(candidate));
  UIWindowClass keyStroke;
  keyStroke.construct = [] { return std::make_unique<UIKeyStrokeWnd>(g_currentLanguage); };
  keyStroke.width = 200;
  keyStroke.height = 18;
  keyStroke.onOpen = underFocus;
  RegisterWindowClass(kWndKeyStroke, std::move(keyStroke));
}

UIWindowMgr::~UIWindowMgr() {
  if (m_snapGroup) {
    for (const auto& window : m_topWindows) m_snapGroup->RemoveWindow(window.get());
  }
  m_focus = m_capture = m_hover = nullptr;
  m_chatInput[0] = m_chatInput[1] = nullptr;
  std::fill(m_windows.begin(), m_windows.end(), nullptr);
  m_windowIds.clear();
  // The windows' destructors report their children through the window host;
  // while this object is being torn down nothing must reach it.
  if (g_windowMgr == this) g_windowMgr = nullptr;
  m_postedRoots.clear();
  m_posted.clear();
  m_topIndex.clear();
  m_topWindows.clear();
}

void UIWindowMgr::RegisterWindowClass(int windowId, UIWindowClass windowClass) {
  if (IsValidId(windowId)) m_classes[windowId] = std::move(windowClass);
}

UILayoutRecord* UIWindowMgr::AddLayoutRecord(std::unique_ptr<UILayoutRecord> record) {
  if (!record) return nullptr;
  m_layouts.push_back(std::move(record));
  return m_layouts.back().get();
}

UILayoutRecord* UIWindowMgr::FindLayoutRecord(std::string_view name) const {
  for (const auto& record : m_layouts) {
    if (record->GetName() == name) return record.get();
  }
  return nullptr;
}

void UIWindowMgr::SetScreenSize(int width, int height) {
  m_screenWidth = std::max(width, 1);
  m_screenHeight = std::max(height, 1);
}

void UIWindowMgr::KeepOnScreen(int* x, int* y, int w, int h) const {
  *x = std::max(0, std::min(*x, m_screenWidth - w));
  *y = std::max(0, std::min(*y, m_screenHeight - h));
}

void UIWindowMgr::LoadUIRectInfo() {
  const std::optional<plat::RegKey> key = plat::RegKey::Open(plat::RegRoot::LocalMachine, LayoutRegistryPath());
  for (const auto& record : m_layouts) {
    if (key && record->persistent) {
      record->Load(*key);
    } else {
      record->Reset();
    }
    record->Validate(m_screenWidth, m_screenHeight);
  }
}

void UIWindowMgr::SaveUIRectInfo() {
  for (const auto& window : m_topWindows) window->StoreInfo();
  // Hundreds of values, one save: in a fresh store every one of them is new.
  plat::RegBatch batch;
  std::optional<plat::RegKey> key = plat::RegKey::Create(plat::RegRoot::LocalMachine, LayoutRegistryPath());
  if (!key) return;
  for (const auto& record : m_layouts) {
    if (record->persistent) record->Save(*key);
  }
}

UIWindow* UIWindowMgr::MakeWindow(int windowId) {
  if (!IsValidId(windowId)) return nullptr;
  UIWindowClass& cls = m_classes[windowId];
  if (cls.openGroup) return cls.openGroup(*this);
  if (UIWindow* open = m_windows[windowId]) {
    switch (cls.policy) {
      case UIOpenPolicy::ReturnOpen:
        if (cls.onMakeOpen) cls.onMakeOpen(*this, *open);
        return m_windows[windowId];
      case UIOpenPolicy::NullWhenOpen:
        return nullptr;
      case UIOpenPolicy::RecreateWhenOpen:
        DeleteWindow(windowId);
        break;
      case UIOpenPolicy::NewEachTime:
        break;
    }
  }
  if (!cls.construct) return nullptr;
  if (cls.canOpen && !cls.canOpen(*this)) return nullptr;
  // A playback shows only what its recording chose to show: without its
  // option the party window is not made at all.
  UIReplaySink& replay = GetUIReplaySink();
  if (windowId == kWndParty && replay.IsPlaying() && replay.GetOption(kReplayPartyOption) == 0) return nullptr;
  std::unique_ptr<UIWindow> made = cls.construct();
  if (!made) return nullptr;
  UIWindow* window = made.release();
  if ((windowId == kWndBasicInfo || windowId == kWndButtonsOfBasic) && replay.IsPlaying() &&
      replay.GetOption(kReplayBasicInfoOption) == 0)
    window->SetShow(false);
  int width = cls.width, height = cls.height;
  if (cls.size) cls.size(m_screenWidth, m_screenHeight, &width, &height);
  window->Create(width, height);
  int x = cls.x, y = cls.y;
  if (cls.layout && cls.layout->rect.IsValid(m_screenWidth, m_screenHeight)) {
    x = cls.layout->rect.x;
    y = cls.layout->rect.y;
  } else if (cls.place) {
    cls.place(m_screenWidth, m_screenHeight, &x, &y);
  }
  if (window->IsFrameWnd()) static_cast<UIFrameWnd*>(window)->m_windowId = windowId;
  window->Move(x, y);
  AddWindow(window);
  if (UIWindow* earlier = m_windows[windowId]) m_windowIds.erase(earlier);  // a class that opens a new one each time
  m_windows[windowId] = window;
  m_windowIds[window] = windowId;
  if (cls.layout) window->SendMsg(nullptr, kMsgLayoutRecord, reinterpret_cast<intptr_t>(cls.layout), 0, 0, 0);
  if (m_snapGroup) m_snapGroup->OnWindowMade(windowId, window);
  if (cls.onOpen) cls.onOpen(*this, *window);
  if (windowId == kWndChat) FlushPendingChat();
  return m_windows[windowId];
}

UIWindow* UIWindowMgr::GetWindow(int windowId) const { return IsValidId(windowId) ? m_windows[windowId] : nullptr; }

UIWindow* UIWindowMgr::GetOpenGuildWindow() const {
  for (int id = kWndGuildInfo; id <= kWndGuildTotalInfo; ++id) {
    if (UIWindow* window = GetWindow(id)) return window;
  }
  return nullptr;
}

bool UIWindowMgr::DeleteWindow(int windowId) {
  if (IsValidId(windowId) && m_classes[windowId].closeGroup) return m_classes[windowId].closeGroup(*this);
  UIWindow* window = GetWindow(windowId);
  if (!window) return false;
  if (m_classes[windowId].onClose) m_classes[windowId].onClose(*this, *window);
  PostDeleteWindow(window);
  return true;
}

void UIWindowMgr::PostDeleteWindow(UIWindow* window) {
  if (!window) return;
  const UIWindow* root = window;
  while (root->m_parent) root = root->m_parent;
  if (m_postedRoots.contains(root)) return;  // already on its way out, alone or with its parent
  std::unique_ptr<UIWindow> owned;
  if (UIWindow* parent = window->m_parent) {
    // Unlinked now, so the parent can never delete it a second time.
    parent->RemoveChild(window, false);
    owned.reset(window);
  } else {
    owned = UnlinkTop(window);
    if (!owned) return;  // not ours to delete
  }
  ForgetTree(window);
  Post(std::move(owned));
}

std::unique_ptr<UIWindow> UIWindowMgr::UnlinkTop(const UIWindow* window) {
  const auto found = m_topIndex.find(window);
  if (found == m_topIndex.end()) return nullptr;
  std::unique_ptr<UIWindow> owned = std::move(*found->second);
  m_topWindows.erase(found->second);
  m_topIndex.erase(found);
  return owned;
}

void UIWindowMgr::Post(std::unique_ptr<UIWindow> window) {
  m_postedRoots.insert(window.get());
  m_posted.push_back(std::move(window));
}

void UIWindowMgr::AddWindow(UIWindow* window) {
  if (!window || IsTopLevel(window)) return;
  m_topWindows.emplace_back(window);
  LinkTop(std::prev(m_topWindows.end()));
}

void UIWindowMgr::AddWindowToBottom(UIWindow* window) {
  if (!window || IsTopLevel(window)) return;
  m_topWindows.emplace_front(window);
  LinkTop(m_topWindows.begin());
}

void UIWindowMgr::PutOnTop(UIWindow* window) {
  const auto found = m_topIndex.find(window);
  if (found != m_topIndex.end()) m_topWindows.splice(m_topWindows.end(), m_topWindows, found->second);
}

void UIWindowMgr::SetWindowShow(int windowId, bool show) {
  UIWindow* window = GetWindow(windowId);
  if (!window && show) window = MakeWindow(windowId);
  if (!window) return;
  window->SetShow(show);
  if (show) PutOnTop(window);
  window->Invalidate();
}

void UIWindowMgr::DeleteAllWindows() {
  for (const auto& window : m_topWindows) window->StoreInfo();
  TopList windows;
  windows.swap(m_topWindows);
  m_topIndex.clear();
  for (auto& window : windows) ForgetTree(window.get());
  if (m_modalDepth > 0) {
    // A window that opened the running box may still be on the call stack.
    for (auto& window : windows) Post(std::move(window));
    return;
  }
  windows.clear();
  DeletePosted();
}

UIWindow* UIWindowMgr::MakeSubChatWnd(int index, int x, int y, int width, int height) {
  if (UIWindow* open = GetSubChatWnd(index)) return open;
  if (!m_subChatWndMaker) return nullptr;
  if (x == -1 && y == -1) {
    x = index * 10 + 100;
    y = index * 20 + 100;
  }
  if (width <= 0 || width > m_screenWidth) width = 300;
  if (height <= 0 || height > m_screenHeight) height = 95;
  if (x > m_screenWidth) x = m_screenWidth - width;
  if (y > m_screenHeight) y = 100;
  std::unique_ptr<UIWindow> made = m_subChatWndMaker(index);
  if (!made) return nullptr;
  UIWindow* window = made.release();
  window->Create(width, height);
  window->Move(x, y);
  AddWindow(window);
  m_subChatWnds[index] = window;
  window->SetShow(true);
  return window;
}

UIWindow* UIWindowMgr::GetSubChatWnd(int index) const {
  const auto found = m_subChatWnds.find(index);
  return found == m_subChatWnds.end() ? nullptr : found->second;
}

void UIWindowMgr::DeleteSubChatWnd(int index) {
  const auto found = m_subChatWnds.find(index);
  if (found == m_subChatWnds.end()) return;
  UIWindow* window = found->second;
  m_subChatWnds.erase(found);
  PostDeleteWindow(window);
}

void UIWindowMgr::RenumberSubChatWnds(const std::function<void(UIWindow& window, int index)>& renumber) {
  std::map<int, UIWindow*> renumbered;
  int index = 0;
  for (const auto& [oldIndex, window] : m_subChatWnds) {
    if (renumber) renumber(*window, index);
    renumbered.emplace(index++, window);
  }
  m_subChatWnds.swap(renumbered);
}

UIWindow* UIWindowMgr::GetWhisperWnd(std::string_view name) const {
  const auto found = m_whisperWnds.find(name);
  return found == m_whisperWnds.end() ? nullptr : found->second.window;
}

void UIWindowMgr::AddWhisperWnd(const std::string& name, UIWindow* window) {
  if (!window) return;
  m_whisperWnds[name] = WhisperWndEntry{window, WindowLayoutRecord{window->m_x, window->m_y, window->m_w, window->m_h}};
}

void UIWindowMgr::UpdateWhisperWndInfo(std::string_view name) {
  const auto found = m_whisperWnds.find(name);
  if (found == m_whisperWnds.end()) return;
  const UIWindow& window = *found->second.window;
  found->second.rect = WindowLayoutRecord{window.m_x, window.m_y, window.m_w, window.m_h};
}

const WindowLayoutRecord* UIWindowMgr::GetWhisperWndRect(std::string_view name) const {
  const auto found = m_whisperWnds.find(name);
  return found == m_whisperWnds.end() ? nullptr : &found->second.rect;
}

bool UIWindowMgr::IsWindowAlive(const UIWindow* window) const {
  if (!window) return false;
  for (const auto& top : m_topWindows) {
    if (ContainsWindow(top.get(), window)) return true;
  }
  return false;
}

int UIWindowMgr::GetWindowId(const UIWindow* window) const {
  const auto found = m_windowIds.find(window);
  return found == m_windowIds.end() ? -1 : found->second;
}

void UIWindowMgr::InvalidateAll() {
  for (const auto& window : m_topWindows) window->InvalidateAll();
}

bool UIWindowMgr::IsTopLevel(const UIWindow* window) const {
  // Compares pointers only: the window may already be gone.
  return m_topIndex.contains(window);
}

UIWindow* UIWindowMgr::FindTopLevel(const UIWindow* window) const {
  if (!window) return nullptr;
  const UIWindow* root = window;
  while (root->m_parent) root = root->m_parent;
  const auto found = m_topIndex.find(root);
  return found == m_topIndex.end() ? nullptr : found->second->get();
}

void UIWindowMgr::Forget(UIWindow* window) {
  if (const auto found = m_windowIds.find(window); found != m_windowIds.end()) {
    if (m_windows[found->second] == window) m_windows[found->second] = nullptr;
    m_windowIds.erase(found);
  }
  if (m_capture == window) m_capture = nullptr;
  if (m_hover == window) m_hover = nullptr;
  for (UIWindow*& input : m_chatInput) {
    if (input == window) input = nullptr;
  }
  if (m_focus == window) {
    // A deleted focus gets no OnKillFocus; only the text input is switched off.
    m_focus = nullptr;
    ApplyFocusTextInput();
  }
  std::erase(m_waitingWindows, window);
  std::erase(m_hiddenByKey, window);
  std::erase_if(m_subChatWnds, [window](const auto& entry) { return entry.second == window; });
  std::erase_if(m_whisperWnds, [window](const auto& entry) { return entry.second.window == window; });
  if (m_compositor) m_compositor->ForgetWindow(*window);
  if (m_snapGroup) m_snapGroup->RemoveWindow(window);
}

void UIWindowMgr::AddWaitingWindow(UIWindow* window) {
  if (window && !IsWaiting(window)) m_waitingWindows.push_back(window);
}

void UIWindowMgr::InvalidateWaitingWindows() {
  std::vector<UIWindow*> waiting;
  waiting.swap(m_waitingWindows);
  for (UIWindow* window : waiting) window->InvalidateAll();
}

bool UIWindowMgr::IsWaiting(const UIWindow* window) const {
  return std::find(m_waitingWindows.begin(), m_waitingWindows.end(), window) != m_waitingWindows.end();
}

void UIWindowMgr::ForgetTree(UIWindow* window) {
  Forget(window);
  for (UIWindow* child : window->m_children) ForgetTree(child);
}

void UIWindowMgr::DeletePosted() {
  if (m_modalDepth > 0) return;  // the windows behind a running modal window may still be on the call stack
  // A window's destructor may post further windows; take them in turns.
  while (!m_posted.empty()) {
    std::vector<std::unique_ptr<UIWindow>> posted;
    posted.swap(m_posted);
    // Out of the index before they go: a window made later may take an address.
    for (const auto& window : posted) m_postedRoots.erase(window.get());
    posted.clear();
  }
}

bool UIWindowMgr::OnProcess(const UIMouseInput& mouse) {
  DeletePosted();
  std::vector<UIWindow*> tops;
  for (const auto& window : m_topWindows) tops.push_back(window.get());
  for (UIWindow* window : tops) {
    if (IsTopLevel(window) && window->m_show) window->OnProcess();
  }
  RouteMouse(mouse);
  tops.clear();
  for (const auto& window : m_topWindows) tops.push_back(window.get());
  for (UIWindow* window : tops) {
    if (IsTopLevel(window)) window->OnMousePos(m_mouseX, m_mouseY);
  }
  // A focused edit control redraws every frame (its caret blinks), and so do
  // the shop signs.
  if (m_focus) {
    m_focus->Invalidate();
    if (UIWindow* root = FindTopLevel(m_focus)) root->Invalidate();
  }
  for (const auto& window : m_topWindows) {
    if (window->m_id == kShopSignControlId) window->Invalidate();
  }
  return m_capture != nullptr || m_hover != nullptr;
}

CWebBrowser* UIWindowMgr::GetWebBrowser(int width, int height) {
  if (!m_webBrowser) m_webBrowser = CWebBrowser::Create(width, height);
  return m_webBrowser.get();
}

void UIWindowMgr::DeleteWebBrowser(CWebBrowser* browser) {
  if (!browser || browser != m_webBrowser.get()) return;
  m_webBrowser->Show(false);
  if (m_processingBrowsers) {
    m_deletedBrowser = std::move(m_webBrowser);
  } else {
    m_webBrowser.reset();
  }
}

CWebBrowser* UIWindowMgr::FindWebBrowser(uintptr_t window) const {
  return m_webBrowser && m_webBrowser->IsOwnWindow(window) ? m_webBrowser.get() : nullptr;
}

void UIWindowMgr::ProcessWebBrowsers() {
  if (!m_webBrowser) return;
  m_processingBrowsers = true;
  m_webBrowser->OnProcess();
  m_processingBrowsers = false;
  m_deletedBrowser.reset();
}

UIWindow* UIWindowMgr::FindMouseTarget(int x, int y) const {
  for (auto it = m_topWindows.rbegin(); it != m_topWindows.rend(); ++it) {
    UIWindow* window = it->get();
    if (!window->m_show || !window->AcceptsMouse()) continue;
    if (window->HitTest(x - window->m_x, y - window->m_y))
      return DeepestUnder(window, x - window->m_x, y - window->m_y);
  }
  return nullptr;
}

bool UIWindowMgr::DropAt(int x, int y, DragState* drag) {
  UIWindow* target = FindMouseTarget(x, y);
  if (!target) return false;
  int lx = 0, ly = 0;
  ScreenPos(target, &lx, &ly);
  if (drag) {
    drag->target = target;
    // While a replay is recorded the drop is recorded first: playback repeats
    // it on the open window that holds the target, by its id and at the point
    // in that window's coordinates.
    UIWindow* top = FindTopLevel(target);
    if (const auto found = m_windowIds.find(top); found != m_windowIds.end())
      RecordReplayDrop(found->second, x - top->m_x, y - top->m_y, *drag);
  }
  target->OnDrop(x - lx, y - ly, drag);
  return true;
}

void UIWindowMgr::RouteMouse(const UIMouseInput& mouse) {
  const bool moved = !m_mouseSeen || mouse.x != m_mouseX || mouse.y != m_mouseY;
  m_mouseSeen = true;
  m_mouseX = mouse.x;
  m_mouseY = mouse.y;
  m_stillFrames = moved ? 0 : m_stillFrames + 1;

  // Any call below may delete windows; each step looks its window up again.
  const auto local = [this](UIWindow* window, int* lx, int* ly) {
    ScreenPos(window, lx, ly);
    *lx = m_mouseX - *lx;
    *ly = m_mouseY - *ly;
  };
  UIWindow* under = FindMouseTarget(m_mouseX, m_mouseY);
  if (under != m_hover) {
    UIWindow* left = m_hover;
    m_hover = under;
    if (left && IsWindowAlive(left)) {
      int lx, ly;
      local(left, &lx, &ly);
      left->OnMouseMove(lx, ly);
      if (IsWindowAlive(left)) left->OnMouseShape(lx, ly);
      if (IsWindowAlive(left)) left->OnMouseLeave();
    }
    if (m_hover && IsWindowAlive(m_hover)) m_hover->OnMouseEnter();
  }
  const auto target = [this]() -> UIWindow* {
    if (m_capture) return m_capture;
    return IsWindowAlive(m_hover) ? m_hover : nullptr;
  };
  const auto deliver = [&](auto&& fn) {
    if (UIWindow* window = target()) {
      int lx, ly;
      local(window, &lx, &ly);
      fn(window, lx, ly);
    }
  };
  if (moved) {
    deliver([](UIWindow* w, int x, int y) { w->OnMouseMove(x, y); });
  } else if (m_stillFrames >= kHoverStillFrames) {
    deliver([](UIWindow* w, int x, int y) { w->OnMouseHover(x, y); });
  }
  if (!m_capture) deliver([](UIWindow* w, int x, int y) { w->OnMouseShape(x, y); });
  if (mouse.lDown) deliver([](UIWindow* w, int x, int y) { w->OnLBtnDown(x, y); });
  if (mouse.lDblClk) deliver([](UIWindow* w, int x, int y) { w->OnLBtnDblClk(x, y); });
  if (mouse.lUp) deliver([](UIWindow* w, int x, int y) { w->OnLBtnUp(x, y); });
  if (mouse.rDown) deliver([](UIWindow* w, int x, int y) { w->OnRBtnDown(x, y); });
  if (mouse.rDblClk) deliver([](UIWindow* w, int x, int y) { w->OnRBtnDblClk(x, y); });
  if (mouse.rUp) deliver([](UIWindow* w, int x, int y) { w->OnRBtnUp(x, y); });
  if (mouse.wheel != 0) deliver([&mouse](UIWindow* w, int, int) { w->OnWheel(mouse.wheel); });
}

void UIWindowMgr::Render() {
  if (m_wallpaper && !m_wallpaperDrawn) DrawWallpaper();
  m_wallpaperDrawn = false;
  std::vector<UIWindow*> tops;
  for (const auto& window : m_topWindows) tops.push_back(window.get());
  std::vector<DrawEntry> entries, before;
  for (UIWindow* top : tops) {
    if (!IsTopLevel(top) || !top->m_show) continue;
    UIRect backdrop;
    if (m_compositor && top->GetBackdropRect(&backdrop)) m_compositor->DrawBackdrop(backdrop, top->m_backdropArgb);
    // Screen rectangles a window paints beneath its surface (DrawScreenRect).
    if (top->GetBackdropRect2(&backdrop)) top->DrawExtra();
    before.clear();
    CollectDrawList(top, &before);
    top->Draw(false);
    if (m_compositor) PutTopWindow(*m_compositor, top, before, entries);
    // What the window queued while it drew goes right above it (and is
    // forgotten even when nothing is put on a screen).
    if (const auto submit = GetUIWindowHost().submitWindowOverlays) submit();
    // The roulette's highlight square belongs to its board: right above it,
    // under the windows drawn later (a prize's item information).
    if (top == m_windows[kWndRoulette]) top->PostRender();
  }
  for (UIWindow* top : tops) {
    if (IsTopLevel(top) && top->m_show && top != m_windows[kWndRoulette]) top->PostRender();
  }
  if (m_compositor) m_compositor->DrawCursor(m_cursorType, m_cursorFrame, m_mouseX, m_mouseY);
}

void UIWindowMgr::DrawScreenRect(int x, int y, int width, int height, uint32_t argb) {
  if (!m_compositor || (argb >> 24) == 0 || width <= 0 || height <= 0) return;
  m_compositor->DrawBackdrop(UIRect{x, y, x + width, y + height}, argb);
}

int CenterToScreenWidth(int x) {
  const UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  return mgr ? x + (mgr->GetScreenWidth() - 640) / 2 : x;
}

int CenterToScreenHeight(int y) {
  const UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  return mgr ? y + (mgr->GetScreenHeight() - 480) / 2 : y;
}

int ScaleToScreenHeight(int y) {
  const UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  return mgr ? y * mgr->GetScreenHeight() / 480 : y;
}

void UIWindowMgr::SetWallpaper(const UIBitmapView* bitmap) {
  if (!bitmap || !bitmap->pixels || bitmap->width <= 0 || bitmap->height <= 0) {
    ReleaseWallpaper();
    return;
  }
  m_wallpaper = std::make_unique<UISurface>(bitmap->width, bitmap->height);
  // Row by row: a loading picture fills the screen.
  for (int y = 0; y < bitmap->height; ++y) {
    const uint32_t* from = bitmap->pixels + static_cast<size_t>(y) * static_cast<size_t>(bitmap->width);
    std::copy(from, from + bitmap->width, m_wallpaper->Row(y));
  }
  m_wallpaperChanged = true;
}

void UIWindowMgr::ReleaseWallpaper() {
  m_wallpaper.reset();
  m_wallpaperChanged = false;
}

void UIWindowMgr::DrawWallpaper() {
  if (!m_wallpaper) return;
  m_wallpaperDrawn = true;
  if (!m_compositor) return;
  const int x = (m_screenWidth - m_wallpaper->GetWidth()) / 2;
  const int y = (m_screenHeight - m_wallpaper->GetHeight()) / 2;
  m_compositor->DrawWallpaper(*m_wallpaper, x, y, m_wallpaperChanged);
  m_wallpaperChanged = false;
}

void UIWindowMgr::ApplyFocusTextInput() {
  if (!g_currentLanguage) return;
  UIRect rect;
  const bool editable = m_focus && m_focus->IsEditable();
  if (editable) {
    ScreenPos(m_focus, &rect.left, &rect.top);
    rect.right = rect.left + m_focus->m_w;
    rect.bottom = rect.top + m_focus->m_h;
  }
  SetEditFocusTextInput(*g_currentLanguage, editable, rect);
}

void UIWindowMgr::FocusFirstEdit() {
  for (const auto& top : m_topWindows) {
    if (!top->m_show) continue;
    for (UIWindow* child : top->m_children) {
      if (child->IsEditable() && child->m_w > 0 && child->m_h > 0) {
        SetFocus(child);
        return;
      }
    }
  }
}

void UIWindowMgr::ReportFocusLoss(UIWindow* window) {
  // A window that moves the focus while it reports losing it (a page that
  // clears the focus when an edit hands in its text) must not hear of the
  // same loss again: that recursed until the stack ran out.
  if (!window || window == m_losingFocus) return;
  UIWindow* const outer = m_losingFocus;
  m_losingFocus = window;
  window->OnKillFocus();
  m_losingFocus = outer;
}

void UIWindowMgr::SetFocus(UIWindow* window) {
  ReportFocusLoss(m_focus);
  // OnKillFocus may have deleted the new focus (forgetting it drops nothing of ours).
  m_focus = IsWindowAlive(window) ? window : nullptr;
  if (m_focus) m_focus->OnSetFocus();
  ApplyFocusTextInput();
}

void UIWindowMgr::NotifyKillFocus() { ReportFocusLoss(m_focus); }

void UIWindowMgr::MoveFocusToNextEditable() {
  UIWindow* focus = m_focus;
  if (!focus) return;
  UIWindow* next = nullptr;
  if (UIWindow* parent = focus->m_parent) {
    const auto editable = [](UIWindow* w) { return w->m_show && w->IsEditable(); };
    auto it = std::find(parent->m_children.begin(), parent->m_children.end(), focus);
    if (it != parent->m_children.end()) {
      const auto after = std::find_if(std::next(it), parent->m_children.end(), editable);
      if (after != parent->m_children.end()) next = *after;
    }
    if (!next) {
      const auto first = std::find_if(parent->m_children.begin(), parent->m_children.end(), editable);
      if (first != parent->m_children.end()) next = *first;
    }
  }
  SetFocus(next);
}

bool UIWindowMgr::OnKeyDown(int virtualKey, intptr_t keyData, bool firstPress) {
  m_textInputFlag = 1;
  m_heldKey = virtualKey;
  if (virtualKey == kVkTab) m_tabHeld = true;
  // The hot-key editor takes every key while it is open: the key is being
  // bound, not used.
  if (UIWindow* editor = m_windows[kWndHotKey]) {
    editor->SendMsg(nullptr, kMsgHotKeyInput, TranslateKey(virtualKey, keyData), 0, 0, 0);
    m_textInputFlag = 0;
    return true;
  }
  if (virtualKey == kVkHideAllWindows && m_hideAllHook) {
    if (firstPress) ToggleHideAllWindows();
    m_textInputFlag = 0;
    return true;
  }
  if (firstPress && OfferHotKey(virtualKey, keyData)) {
    m_textInputFlag = 0;
    return true;
  }
  UIWindow* focus = m_focus;
  // Tab turns the skill window's tabs while it is open, unless the world map
  // (which has tabs of its own) is.
  if (virtualKey == kVkTab && !plat::IsModifierDown(plat::kVkControl) && m_windows[kWndSkillList] &&
      !m_windows[kWndWorldMap]) {
    m_windows[kWndSkillList]->SendMsg(nullptr, kMsgButtonClick, kCtrlSkillNextTab, 0, 0, 0);
    m_textInputFlag = 0;
    return true;
  }
  // During an NPC conversation Enter and the arrows answer the menu, else the
  // dialogue, unless a field of another window (a number asked for) has the
  // keyboard.
  if (virtualKey == kVkReturn || virtualKey == kVkUp || virtualKey == kVkDown) {
    UIWindow* npc = m_windows[kWndNpcMenu] ? m_windows[kWndNpcMenu] : m_windows[kWndSayDialog];
    if (npc && (!focus || IsChatInputFocused())) {
      npc->SendMsg(nullptr, virtualKey == kVkReturn ? kMsgEnter : virtualKey == kVkUp ? kMsgUp : kMsgDown, 0, 0, 0, 0);
      m_textInputFlag = 0;
      return true;
    }
  }
  // Enter where no field has the keyboard opens the chat's input line.
  if (virtualKey == kVkReturn && !focus && m_chatInputToggle && !IsModalOpen()) {
    if (firstPress) m_chatInputToggle();
    m_textInputFlag = 0;
    return true;
  }
  if (!focus) {
    m_textInputFlag = 0;  // no edit control: characters are not text
    return false;
  }
  switch (virtualKey) {
    case kVkTab:
      MoveFocusToNextEditable();
      m_textInputFlag = 0;
      return true;
    case kVkReturn: {
      const bool chatInput = IsChatInputFocused();
      focus->SendMsg(nullptr, kMsgEnter, 0, 0, 0, 0);
      // After its line went, the chat's input line closes (while Enter opens
      // and closes it: the chat window decides).
      if (chatInput && firstPress && m_chatInputToggle && IsChatInputFocused()) m_chatInputToggle();
      return true;
    }
    case kVkUp:
      focus->SendMsg(nullptr, kMsgUp, 0, 0, 0, 0);
      m_textInputFlag = 0;
      return true;
    case kVkDown:
      focus->SendMsg(nullptr, kMsgDown, 0, 0, 0, 0);
      m_textInputFlag = 0;
      return true;
    default:
      break;
  }
  if (IsChatInputFocused() && g_serviceType != kNoLetterShortcutService && ProcessShortcutKey(virtualKey, keyData)) {
    m_textInputFlag = 0;
    return true;
  }
  const intptr_t answer = focus->SendMsg(nullptr, kMsgKeyDown, virtualKey, keyData, 0, 0);
  if (answer != kKeyHandled && g_currentLanguage) g_currentLanguage->OnKeyDown(virtualKey, keyData);
  if (m_letterShortcutMode && !m_shortcutSuspended) ResetChatInput();
  if (m_focus) m_focus->Invalidate();
  return true;
}

bool UIWindowMgr::OfferHotKey(int virtualKey, intptr_t keyData) {
  if (!m_hotKeyHook) return false;
  if (virtualKey == plat::kVkShift || virtualKey == plat::kVkControl || virtualKey == plat::kVkMenu) return false;
  // The key data's context bit says Alt was held when the key went down.
  const bool alt = (keyData & (intptr_t{1} << 29)) != 0 || plat::IsModifierDown(plat::kVkMenu);
  const bool control = !alt && plat::IsModifierDown(plat::kVkControl);
  const bool shift = !alt && !control && plat::IsModifierDown(plat::kVkShift);
  const bool functionKey = virtualKey >= kVkF1 && virtualKey <= kVkF12;
  // Esc alone opens the game's Esc menu; a field of a window that has the
  // keyboard keeps it, and a modal box answers it itself.
  const bool escape = virtualKey == kVkEscape && !alt && !control;
  if (escape && ((m_focus && !IsChatInputFocused()) || IsModalOpen())) return false;
  if (control && m_focus && !IsChatInputFocused()) return false;
  if (!alt && !control && !functionKey && !escape) return false;
  const int modifier = alt ? plat::kVkMenu : control ? plat::kVkControl : shift ? plat::kVkShift : 0;
  return m_hotKeyHook(virtualKey, modifier);
}

void UIWindowMgr::OnKeyUp(int virtualKey) {
  if (virtualKey == kVkTab) m_tabHeld = false;
  if (m_heldKey == virtualKey) m_heldKey = 0;
}

void UIWindowMgr::OnChar(int character, intptr_t keyData) {
  if (!m_textInputFlag || !g_currentLanguage) return;
  g_currentLanguage->OnChar(character, keyData);
  if (m_focus) m_focus->Invalidate();
}

void UIWindowMgr::OnTextInput(const plat::TextInputEvent& event) {
  if (!g_currentLanguage) return;
  DispatchTextInputEvent(*g_currentLanguage, event, this);
  if (m_focus) m_focus->Invalidate();
}

void UIWindowMgr::SetChatInputControls(UIWindow* input, UIWindow* second) {
  m_chatInput[0] = input;
  m_chatInput[1] = second;
}

bool UIWindowMgr::IsChatInputFocused() const {
  return m_focus && (m_focus == m_chatInput[0] || m_focus == m_chatInput[1]);
}

void UIWindowMgr::ResetChatInput() {
  if (!IsChatInputFocused()) return;
  if (g_currentLanguage) g_currentLanguage->ClearInput();
  m_focus->Invalidate();
}

void UIWindowMgr::ToggleHideAllWindows() {
  // Every window is hidden, never closed, the fixed ones among them
  // (IsFixedWindowId): they come back with the others.
  if (!m_allHidden) {
    m_hiddenByKey.clear();
    for (const auto& window : m_topWindows) {
      if (!window->m_show) continue;
      window->SetShow(false);
      m_hiddenByKey.push_back(window.get());
    }
    m_allHidden = true;
  } else {
    // A window deleted while hidden has left the list.
    for (UIWindow* window : m_hiddenByKey) window->SetShow(true);
    m_hiddenByKey.clear();
    m_allHidden = false;
  }
  if (m_hideAllHook) m_hideAllHook(m_allHidden);
}

void UIWindowMgr::SetHideAllHook(std::function<void(bool hidden)> hook) {
  m_hideAllHook = std::move(hook);
  if (m_hideAllHook) return;
  // The map that hid the windows is gone: they come back without it.
  for (UIWindow* window : m_hiddenByKey) window->SetShow(true);
  m_hiddenByKey.clear();
  m_allHidden = false;
}

bool UIWindowMgr::ProcessShortcutKey(int virtualKey, intptr_t keyData) {
  if (!m_letterShortcutMode || m_shortcutSuspended || !m_quickSlotHook) return false;
  // The rows Q..P and A..; by their scan codes, whatever the keyboard layout.
  const int scan = static_cast<int>((keyData >> 16) & 0xFF);
  if (scan >= 0x10 && scan <= 0x19) return m_quickSlotHook(0, scan - 0x10);
  if (scan >= 0x1E && scan <= 0x27) return m_quickSlotHook(1, scan - 0x1E);
  return false;
}

intptr_t UIWindowMgr::SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMgrMsgChatLine: {
      const char* text = reinterpret_cast<const char*>(a);
      if (!text || IsNoMsgText(text)) return 0;
      UIReplaySink& sink = GetUIReplaySink();
      if (sink.IsPlaying() && sink.GetOption(kReplayChatOption) == 0) return 0;
      DeliverChatLine(UIPendingChatLine{text, b != 0 ? static_cast<uint32_t>(b) : 0xFFFFFFu, c, d});
      return 0;
    }
    case kMgrMsgOpenWhisper: {
      const char* name = reinterpret_cast<const char*>(a);
      if (!name || !m_whisperOpener) return 0;
      const char* tag = b ? reinterpret_cast<const char*>(b) : "";
      const char* code = c ? reinterpret_cast<const char*>(c) : "";
      return reinterpret_cast<intptr_t>(m_whisperOpener(name, tag, code));
    }
    case kMgrMsgRaiseChat:
      SetWindowShow(kWndChat, true);
      // A window folded to its input line opens its history, so the line
      // that follows the raise is seen.
      if (UIWindow* chat = GetWindow(kWndChat)) chat->SendMsg(nullptr, kMsgChatOpenHistory);
      return 0;
    case kMgrMsgCharNameKnown:
      // Every whisper window's history names the item links it showed
      // before the name was known.
      if (a)
        for (const auto& [name, entry] : m_whisperWnds) entry.window->SendMsg(nullptr, kMsgCharNameKnown, a, 0, 0, 0);
      return 0;
    case kMgrMsgBroadcastLine:
      // The same line again, for the chat window's broadcast display; the
      // chat window takes it and shows nothing more.
      if (UIWindow* chat = GetWindow(kWndChat)) chat->SendMsg(nullptr, kMsgChatBroadcastLine, a, b, c, d);
      return 0;
    case kMgrMsgSaveChatLogs:
      if (UIWindow* chat = GetWindow(kWndChat)) chat->SendMsg(nullptr, kMsgChatSaveLogs);
      return 0;
    case kMgrMsgLoadingProgress:
      if (UIWindow* loading = GetWindow(kWndLoading)) loading->SendMsg(nullptr, kMsgLoadingProgress, a, 0, 0, 0);
      return 0;
    case kMgrMsgSetCursor:
      m_cursorType = static_cast<int>(a);
      m_cursorFrame = 0;
      return a;
    case kMgrMsgSetCursorFrame:
      m_cursorFrame = static_cast<int>(a);
      return 0;
    default:
      return 0;
  }
}

void UIWindowMgr::DeliverChatLine(const UIPendingChatLine& line) {
  if (UIWindow* chat = GetWindow(kWndChat)) {
    chat->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(line.text.c_str()), line.colour, line.kind,
                  line.extra);
    return;
  }
  std::string_view rest = line.text;
  do {
    std::string piece = CutTextToBytes(rest, kPendingChatLineBytes);
    if (piece.empty() && !rest.empty()) {
      // A character wider than a line (cannot happen in a real code page) is
      // kept whole rather than looping.
      piece = std::string(rest.substr(0, plat::NextCharPos(plat::GetServiceCodePage(), rest, 0)));
    }
    rest.remove_prefix(piece.size());
    m_pendingChat.push_back(UIPendingChatLine{std::move(piece), line.colour, line.kind, line.extra});
    if (m_pendingChat.size() > kMaxPendingChatLines) m_pendingChat.pop_front();
  } while (!rest.empty());
}

void UIWindowMgr::FlushPendingChat() {
  std::deque<UIPendingChatLine> lines;
  lines.swap(m_pendingChat);
  for (const UIPendingChatLine& line : lines) {
    UIWindow* chat = GetWindow(kWndChat);
    if (!chat) {
      m_pendingChat.push_back(line);  // the chat window closed while taking them
      continue;
    }
    chat->SendMsg(nullptr, kMsgChatLine, reinterpret_cast<intptr_t>(line.text.c_str()), line.colour, line.kind,
                  line.extra);
  }
}

int UIWindowMgr::GetWindowFlag(int flag, int windowId) const {
  if (flag < 0 || flag > 7) return 0;
  if (flag == 3 && !GetUIReplaySink().IsPlaying()) return 1;
  if (!IsValidId(windowId)) return 0;
  return (m_classes[windowId].infoFlags >> flag) & 1;
}

std::vector<uint8_t> UIWindowMgr::GetUIStateSnapshot() {
  std::vector<uint8_t> out;
  MakeWindowStateRecord(&out, kStateSnapshotBegin, nullptr, 0);
  for (int id = 0; id < kWndCount; ++id) {
    UIWindow* window = m_windows[id];
    // The input-method windows follow the composition, not the replay.
    if (!window || id == kWndCandidate || id == kWndKeyStroke) continue;
    std::vector<char> state;
    window->GetStateSnapshot(&state);
    MakeWindowStateRecord(&out, static_cast<uint16_t>(kStateSnapshotWindow + id), state.data(), state.size());
  }
  MakeWindowStateRecord(&out, kStateSnapshotEnd, nullptr, 0);
  return out;
}

std::vector<uint8_t> UIWindowMgr::GetUIOptionSnapshot() const {
  std::vector<uint8_t> out;
  MakeWindowStateRecord(&out, kOptionSnapshotBegin, nullptr, 0);
  uint8_t values[4];
  plat::StoreLe(values, m_displayMode);
  MakeWindowStateRecord(&out, kOptionSnapshotValues, values, sizeof(values));
  MakeWindowStateRecord(&out, kOptionSnapshotEnd, nullptr, 0);
  return out;
}

std::vector<uint8_t> UIWindowMgr::GetEmptySnapshot() {
  std::vector<uint8_t> out;
  MakeWindowStateRecord(&out, kEmptySnapshotBegin, nullptr, 0);
  MakeWindowStateRecord(&out, kEmptySnapshotEnd, nullptr, 0);
  return out;
}

int UIWindowMgr::ApplyUIStateSnapshot(const std::vector<uint8_t>& chunk) {
  int restored = 0;
  ForEachTaggedRecord(chunk, [&](uint16_t tag, std::span<const uint8_t> payload) {
    if (tag < kStateSnapshotWindow || tag >= kStateSnapshotWindow + kWndCount) return;
    UIWindow* window = MakeWindow(tag - kStateSnapshotWindow);
    if (!window) return;
    window->SendMsg(nullptr, kMsgRestoreSnapshot, reinterpret_cast<intptr_t>(payload.data()),
                    static_cast<intptr_t>(payload.size()), 0, 0);
    ++restored;
  });
  return restored;
}

int UIWindowMgr::ApplyUIOptionSnapshot(const std::vector<uint8_t>& chunk) {
  int applied = 0;
  ForEachTaggedRecord(chunk, [&](uint16_t tag, std::span<const uint8_t> payload) {
    if (tag != kOptionSnapshotValues || payload.size() < 4) return;
    m_displayMode = plat::LoadLeI32(payload.data());
    applied = 1;
  });
  return applied;
}

UITransBalloonText* UIWindowMgr::ShowBalloon(UITransBalloonText* balloon, const std::string& text, int x, int y,
                                             uint32_t colourRgb, int tag) {
  if (IsTopLevel(balloon)) {
    PutOnTop(balloon);
  } else {
    balloon = new UITransBalloonText();
    balloon->Create(8, 8);
    AddWindow(balloon);
  }
  balloon->m_tag = tag;
  balloon->SetText(text, kBalloonMaxWidth);
  balloon->SetTextColor(GdiToArgb(colourRgb & 0xFFFFFF));  // the same red-blue swap
  balloon->SetBackdropColor(kBalloonBackdrop);
  const int bx = std::min(m_screenWidth - balloon->m_w + 3, std::max(x, -3));
  const int by = std::min(m_screenHeight - balloon->m_h + 3, std::max(y, -3));
  balloon->Move(bx, by);
  return balloon;
}

// --- Modal windows -----------------------------------------------------------

void UIWindowMgr::QueueBoxAnswer(int answer, int frames) {
  m_boxScript.push_back(ScriptedAnswer{answer, std::max(frames, 0), nullptr});
}

void UIWindowMgr::QueueBoxAnswerWhen(int answer, std::function<bool()> until, int maxFrames) {
  m_boxScript.push_back(ScriptedAnswer{answer, std::max(maxFrames, 0), std::move(until)});
}

void UIWindowMgr::SetModalResult(int result) {
  if (m_modalDepth > 0 && result != 0) m_modalResult = result;
}

int UIWindowMgr::MessageBox(const std::string& text, int kind, int flag, const std::string& caption, int width,
                            int height, UIBoxJoin join) {
  // A box asked for by the observer is refused whatever its join says.
  if (m_inBoxObserver) return kBoxAnswerCancel;
  ModalRun* open = nullptr;
  if (m_modalDepth > 0) {
    if (join == UIBoxJoin::kRefuse) return kBoxAnswerCancel;
    if (join == UIBoxJoin::kJoin) open = OpenBox();
  }
  const int fallback = kind == kBoxKindYesNo ? kBoxAnswerNo : kind == kBoxKindCancel ? kBoxAnswerCancel : kBoxAnswerOk;
  if (m_boxLog.size() >= kMaxLoggedBoxes) m_boxLog.erase(m_boxLog.begin());
  m_boxLog.push_back(UIBoxRecord{text, caption, kind, flag, 0});
  const size_t index = m_boxLog.size() - 1;
  const auto note = [this, index](int answer) {
    if (index < m_boxLog.size()) m_boxLog[index].answer = answer;
    return answer;
  };
  if (open) {
    // The text goes below the open box's own; the box's answer is this
    // call's too.
    open->text += '\n';
    open->text += text;
    if (IsTopLevel(open->window))
      open->window->SendMsg(nullptr, kMsgSetBoxText, reinterpret_cast<intptr_t>(open->text.c_str()));
    return note(AwaitAnswer(*open));
  }
  if (m_boxObserver) {
    // The observer runs inside the box: a box it asks for is refused.
    ++m_modalDepth;
    m_inBoxObserver = true;
    const UIBoxRecord record = m_boxLog[index];
    m_boxObserver(record);
    m_inBoxObserver = false;
    --m_modalDepth;
  }
  std::optional<ScriptedAnswer> script;
  if (m_headlessBoxes && !m_boxScript.empty()) {
    script = std::move(m_boxScript.front());
    m_boxScript.pop_front();
  }
  std::unique_ptr<UIWindow> box =
      m_boxMaker ? m_boxMaker(UIMessageBoxParams{text, kind, flag, caption, width, height}) : nullptr;
  if (m_headlessBoxes && !script) {
    // Nothing scripted: the harmless answer at once, as the system boxes give it.
    TOLV_LOG(kInfo, "message box", "[%s] %s -> %d", caption.c_str(), text.c_str(), fallback);
    return note(fallback);
  }
  if (!box) return note(script && script->answer != kBoxAnswerByInput ? script->answer : fallback);
  auto run = std::make_unique<ModalRun>();
  run->window = box.get();
  run->isBox = true;
  run->text = text;
  run->script = std::move(script);
  run->fallback = fallback;
  AddWindow(box.release());
  return note(RunModalLoop(std::move(run)));
}

int UIWindowMgr::RunModal(std::unique_ptr<UIWindow> window, UIWindow* focus) {
  if (m_modalDepth > 0 || !window) return kBoxAnswerCancel;
  std::optional<ScriptedAnswer> script;
  if (m_headlessBoxes && !m_boxScript.empty()) {
    script = std::move(m_boxScript.front());
    m_boxScript.pop_front();
  }
  AddWindow(window.get());
  UIWindow* modal = window.release();
  if (focus) SetFocus(focus);
  if (m_headlessBoxes && !script) {
    PostDeleteWindow(modal);
    return kBoxAnswerCancel;
  }
  auto run = std::make_unique<ModalRun>();
  run->window = modal;
  run->script = std::move(script);
  return RunModalLoop(std::move(run));
}

UIWindowMgr::ModalRun* UIWindowMgr::OpenBox() {
  if (m_modalRuns.empty()) return nullptr;
  ModalRun& innermost = *m_modalRuns.back();
  return innermost.isBox && innermost.result == 0 && IsTopLevel(innermost.window) ? &innermost : nullptr;
}

int UIWindowMgr::RunModalLoop(std::unique_ptr<ModalRun> run) {
  ModalRun& current = *run;
  ++m_modalDepth;
  // A press for a box below this one waits until this one is answered.
  const int outerResult = std::exchange(m_modalResult, 0);
  m_modalRuns.push_back(std::move(run));
  const int result = AwaitAnswer(current);
  if (IsTopLevel(current.window)) PostDeleteWindow(current.window);
  m_modalRuns.pop_back();
  m_modalResult = outerResult;
  --m_modalDepth;
  return result;
}

int UIWindowMgr::AwaitAnswer(ModalRun& run) {
  const UIWindowHost& host = GetUIWindowHost();
  CMode* mode = host.getCurrentMode ? host.getCurrentMode() : nullptr;
  const ScriptedAnswer* script = run.script ? &*run.script : nullptr;
  while (run.result == 0) {
    if (m_modalResult != 0) {
      run.result = std::exchange(m_modalResult, 0);
    } else if (g_quitFlag) {
      run.result = kBoxAnswerOk;
    } else if (!IsTopLevel(run.window)) {
      run.result = kBoxAnswerCancel;  // deleted with the other windows meanwhile
    } else if (script && script->until && run.frames > 0 && script->until()) {
      run.result = script->answer;
    } else if (script && !script->until && script->answer != kBoxAnswerByInput && run.frames >= script->frames) {
      run.result = script->answer;
    } else if (script && run.frames >= script->frames && (script->until || script->answer == kBoxAnswerByInput)) {
      run.result = script->until ? script->answer : run.fallback;
    } else if (!mode || !mode->IsLooping() || (host.getCurrentMode && host.getCurrentMode() != mode)) {
      run.result = kBoxAnswerCancel;  // the mode ends or another one runs: nobody is left to answer
    } else {
      mode->OnUpdate();
      ++run.frames;
    }
  }
  return run.result;
}

// --- Window snapping --------------------------------------------------------------

namespace {

struct SnapRect {
  int left, top, right, bottom;
};

SnapRect RectOf(const UIWindow& w) { return SnapRect{w.m_x, w.m_y, w.m_x + w.m_w, w.m_y + w.m_h}; }

bool Overlap(int a0, int a1, int b0, int b1) { return a0 <= b1 && b0 <= a1; }

// The correction that moves one of the two edges (low, high) onto the
// target, when it is near enough; false when neither is.
bool Near(int low, int high, int targetForLow, int targetForHigh, int* out) {
  const int d = UIWindowMgr::kSnapDistance;
  if (std::abs(targetForLow - low) <= d) {
    *out = targetForLow - low;
    return true;
  }
  if (std::abs(targetForHigh - high) <= d) {
    *out = targetForHigh - high;
    return true;
  }
  return false;
}

}  // namespace

void UIWindowMgr::GetSnapOffset(UIWindow* window, int* dx, int* dy, bool group) {
  *dx = *dy = 0;
  if (!window) return;
  const SnapRect r = RectOf(*window);
  bool hasX = Near(r.left, r.right, 0, m_screenWidth, dx);
  bool hasY = Near(r.top, r.bottom, 0, m_screenHeight, dy);
  UISnapGroup* snap = m_snapGroup;
  const bool isMain = snap && snap->IsMainWindow(window);
  for (const auto& top : m_topWindows) {
    if (hasX && hasY) break;
    UIWindow* other = top.get();
    if (other == window || !other->m_show || !other->IsFrameWnd()) continue;
    if (snap && group &&
        (snap->IsMainWindow(other) || snap->AreConnected(window, other) || snap->IsConnectedToMain(other))) {
      continue;
    }
    if (snap && !group && isMain && snap->AreConnected(window, other)) continue;
    const SnapRect o = RectOf(*other);
    int cx = 0, cy = 0;
    if (!hasX && Overlap(r.top, r.bottom, o.top, o.bottom) && Near(r.left, r.right, o.right, o.left, &cx)) {
      *dx = cx;
      hasX = true;
      // Side by side: the tops or the bottoms line up when they are near.
      if (!hasY && Near(r.top, r.bottom, o.top, o.bottom, &cy)) {
        *dy = cy;
        hasY = true;
      }
    }
    if (!hasY && Overlap(r.left, r.right, o.left, o.right) && Near(r.top, r.bottom, o.bottom, o.top, &cy)) {
      *dy = cy;
      hasY = true;
      if (!hasX && Near(r.left, r.right, o.left, o.right, &cx)) {
        *dx = cx;
        hasX = true;
      }
    }
  }
}
