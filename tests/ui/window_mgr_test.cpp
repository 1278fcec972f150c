#include "ui/window_mgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "app/globals.h"
#include "app/mode_host.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/registry.h"
#include "platform/text_input.h"
#include "support/temp_dir.h"
#include "support/ui_fakes.h"
#include "ui/balloon_text.h"
#include "ui/frame_wnd.h"
#include "ui/language.h"
#include "ui/tagged_records.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr_state.h"

namespace {

using Log = std::vector<std::string>;

// A frame window that logs what reaches it as "<name> <event> args".
class Probe : public UIFrameWnd {
 public:
  Probe(Log* log, std::string name, bool editable = false)
      : m_log(log), m_name(std::move(name)), m_editable(editable) {}
  ~Probe() override {
    if (m_log) m_log->push_back(m_name + " deleted");
  }
  bool IsEditable() override { return m_editable; }
  void OnSetFocus() override { Add("setfocus"); }
  void OnKillFocus() override { Add("killfocus"); }
  void OnLBtnDown(int x, int y) override {
    Add("ldown", x, y);
    UIFrameWnd::OnLBtnDown(x, y);
  }
  void OnLBtnUp(int x, int y) override {
    Add("lup", x, y);
    UIFrameWnd::OnLBtnUp(x, y);
  }
  void OnRBtnDown(int x, int y) override { Add("rdown", x, y); }
  void OnMouseMove(int x, int y) override {
    Add("move", x, y);
    UIFrameWnd::OnMouseMove(x, y);
  }
  void OnMouseHover(int x, int y) override { Add("hover", x, y); }
  void OnMouseEnter() override { Add("enter"); }
  void OnMouseLeave() override { Add("leave"); }
  void OnMouseShape(int x, int y) override {}
  void OnWheel(int delta) override { Add("wheel", delta); }
  void OnMousePos(int x, int y) override {
    ++posCalls;
    lastPos = {x, y};
  }
  void OnProcess() override {
    if (onProcess) onProcess();
  }
  void StoreInfo() override {
    if (m_record) m_record->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
  }
  void GetStateSnapshot(std::vector<char>* out) override { out->assign(m_state.begin(), m_state.end()); }
  void PostRender() override {
    if (m_logRender) m_log->push_back(m_name + " postrender");
  }
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgLayoutRecord) m_record = reinterpret_cast<UILayoutRecord*>(a);
    if (message == kMsgRestoreSnapshot) m_state.assign(reinterpret_cast<const char*>(a), static_cast<size_t>(b));
    std::string line = m_name + " msg " + std::to_string(message);
    if (message == kMsgChatLine) {
      line += std::string(" ") + reinterpret_cast<const char*>(a) + " " + std::to_string(b);
    } else if (message != kMsgLayoutRecord && message != kMsgRestoreSnapshot) {
      line += " " + std::to_string(a) + " " + std::to_string(b);
    }
    m_log->push_back(line);
    if (message == kMsgKeyDown) return answer;
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
  void Add(const char* what, int x, int y) {
    m_log->push_back(m_name + " " + what + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void Add(const char* what, int v) { m_log->push_back(m_name + " " + what + " " + std::to_string(v)); }
  void Add(const char* what) { m_log->push_back(m_name + " " + what); }

  Log* m_log;
  std::string m_name;
  bool m_editable;
  bool m_logRender = false;
  intptr_t answer = 0;
  int posCalls = 0;
  std::pair<int, int> lastPos;
  std::function<void()> onProcess;
  UILayoutRecord* m_record = nullptr;
  std::string m_state;
};

class WindowMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedCodePage = plat::GetServiceCodePage();
    plat::SetServiceCodePage(949);
    language.SetCodePage(949);
    g_currentLanguage = &language;
    ASSERT_TRUE(UIWindowMgr::CreateInstance());
    mgr = UIWindowMgr::GetInstance();
    mgr->SetScreenSize(800, 600);
    mgr->SetCompositor(&compositor);
  }
  void TearDown() override {
    UIWindowMgr::DestroyInstance();
    g_currentLanguage = nullptr;
    plat::SetTextInputEnabled(false);
    plat::SetServiceCodePage(m_savedCodePage);
  }
  // Registers a Probe class for the id, named "w<id>".
  void Register(int id, int w, int h, int x, int y, UIOpenPolicy policy = UIOpenPolicy::ReturnOpen,
                UILayoutRecord* layout = nullptr, uint8_t flags = 0) {
    UIWindowClass cls;
    cls.construct = [this, id] {
      auto probe = std::make_unique<Probe>(&log, "w" + std::to_string(id));
      probe->m_id = 1000 + id;
      return probe;
    };
    cls.width = w;
    cls.height = h;
    cls.x = x;
    cls.y = y;
    cls.policy = policy;
    cls.layout = layout;
    cls.infoFlags = flags;
    mgr->RegisterWindowClass(id, std::move(cls));
  }
  Probe* Make(int id) { return static_cast<Probe*>(mgr->MakeWindow(id)); }
  // A child probe inside parent at (x, y).
  Probe* Child(UIWindow* parent, const std::string& name, int x, int y, int w, int h, bool editable = false) {
    auto* child = new Probe(&log, name, editable);
    child->Create(w, h);
    parent->AddChild(child);
    child->Move(x, y);
    return child;
  }
  void Frame(int x, int y, bool lDown = false, bool lUp = false) {
    UIMouseInput in;
    in.x = x;
    in.y = y;
    in.lDown = lDown;
    in.lUp = lUp;
    mgr->OnProcess(in);
  }
  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }

  testsupport::FakeTextEngine engine;
  testsupport::FakeMode mode;
  testsupport::FakeCompositor compositor;
  testsupport::FakeReplaySink replay;
  CLanguage language;
  UIWindowMgr* mgr = nullptr;
  Log log;
  int m_savedCodePage = 0;
};

TEST_F(WindowMgrTest, SecondInstanceIsRefusedAndIdsOutsideTheTableGiveNothing) {
  EXPECT_FALSE(UIWindowMgr::CreateInstance());
  for (int id : {-1, 328, 100000}) {
    EXPECT_EQ(mgr->MakeWindow(id), nullptr);
    EXPECT_EQ(mgr->GetWindow(id), nullptr);
    EXPECT_FALSE(mgr->DeleteWindow(id));
  }
  EXPECT_EQ(mgr->MakeWindow(20), nullptr) << "no class registered";
  mgr->PostDeleteWindow(nullptr);
}

TEST_F(WindowMgrTest, MakeWindowFollowsTheOpenPolicyAndDeletesAtTheNextFrame) {
  Register(20, 100, 50, 30, 40);
  Register(21, 100, 50, 0, 0, UIOpenPolicy::NullWhenOpen);
  Register(22, 100, 50, 0, 0, UIOpenPolicy::RecreateWhenOpen);
  Probe* w20 = Make(20);
  ASSERT_NE(w20, nullptr);
  EXPECT_EQ(w20->m_w, 100);
  EXPECT_EQ(w20->m_x, 30);
  EXPECT_EQ(w20->m_y, 40);
  EXPECT_EQ(w20->m_windowId, 20);
  EXPECT_EQ(Make(20), w20);
  EXPECT_EQ(mgr->GetWindow(20), w20);
  ASSERT_NE(Make(21), nullptr);
  EXPECT_EQ(Make(21), nullptr);
  Probe* first22 = Make(22);
  Probe* second22 = Make(22);
  EXPECT_NE(second22, nullptr);
  EXPECT_EQ(mgr->GetWindow(22), second22);
  EXPECT_EQ(mgr->GetTopWindows().back().get(), second22) << "made windows go on top";
  (void)first22;
  Take();
  EXPECT_TRUE(mgr->DeleteWindow(20));
  EXPECT_EQ(mgr->GetWindow(20), nullptr) << "forgotten at once";
  EXPECT_FALSE(mgr->DeleteWindow(20));
  EXPECT_EQ(Take(), Log{}) << "destroyed only at the next frame";
  Frame(700, 500);
  EXPECT_EQ(Take(), (Log{"w22 deleted", "w20 deleted"}));
}

// The manager finds windows by address (the top-level list, the id table and
// the posted windows each keep an index): every way a window leaves must
// leave each index too, or a later lookup finds a window that is gone.
// A closing box hands the keyboard on: to the first editable child of
// positive size of the first shown top-level window; hidden windows and
// empty edits are passed over, and with none left the focus stays.
TEST_F(WindowMgrTest, FocusFirstEditPassesOverHiddenWindowsAndEmptyEdits) {
  Register(30, 100, 50, 0, 0);
  Register(31, 100, 50, 0, 0);
  Register(32, 100, 50, 0, 0);
  Probe* hidden = Make(30);
  Probe* plain = Make(31);
  Probe* third = Make(32);
  Child(hidden, "hidden edit", 1, 1, 20, 10, true);
  hidden->SetShow(false);
  Child(plain, "label", 1, 1, 20, 10);
  Child(plain, "flat edit", 1, 12, 0, 10, true);
  Probe* wanted = Child(third, "edit", 1, 1, 20, 10, true);
  mgr->FocusFirstEdit();
  EXPECT_EQ(mgr->GetFocus(), wanted);
  third->SetShow(false);
  mgr->FocusFirstEdit();
  EXPECT_EQ(mgr->GetFocus(), wanted);
}

// A window that clears the focus when it hears it lost the focus (a page
// that redraws when its edit hands in its text) hears of the loss once, and
// the focus ends where it was sent, whichever road took it away.
TEST_F(WindowMgrTest, AWindowThatMovesTheFocusWhileLosingItHearsOfTheLossOnce) {
  class Clearing : public UIFrameWnd {
   public:
    explicit Clearing(UIWindowMgr* owner) : m_mgr(owner) {}
    void OnKillFocus() override {
      if (++losses > 5) return;  // without the guard: endless recursion
      m_mgr->SetFocus(nullptr);
    }
    int losses = 0;

   private:
    UIWindowMgr* m_mgr;
  };
  Register(33, 100, 50, 0, 0);
  Probe* other = Make(33);
  for (const bool byNotice : {false, true}) {
    SCOPED_TRACE(byNotice ? "NotifyKillFocus" : "SetFocus");
    Clearing* edit = new Clearing(mgr);
    edit->Create(20, 10);
    other->AddChild(edit);
    mgr->SetFocus(edit);
    if (byNotice)
      mgr->NotifyKillFocus();
    else
      mgr->SetFocus(other);
    EXPECT_EQ(edit->losses, 1);
    EXPECT_EQ(mgr->GetFocus(), byNotice ? nullptr : other);
    mgr->SetFocus(nullptr);
  }
}

TEST_F(WindowMgrTest, PostedWindowsLeaveEveryIndexAndAreDeletedOnce) {
  Register(70, 10, 10, 0, 0, UIOpenPolicy::NewEachTime);
  Register(71, 10, 10, 0, 0);
  Probe* first70 = Make(70);
  Probe* second70 = Make(70);
  Probe* parent = Make(71);
  Probe* child = Child(parent, "child", 0, 0, 5, 5);
  Probe* grandchild = Child(child, "grandchild", 0, 0, 2, 2);
  auto* bottom = new Probe(&log, "bottom");
  bottom->Create(10, 10);
  mgr->AddWindowToBottom(bottom);
  mgr->PutOnTop(first70);
  Probe stranger(nullptr, "stranger");
  ASSERT_EQ(mgr->GetTopWindows().size(), 4u);
  EXPECT_EQ(mgr->GetTopWindows().front().get(), bottom);
  EXPECT_EQ(mgr->GetTopWindows().back().get(), first70);
  EXPECT_EQ(mgr->GetWindowId(first70), -1) << "the id belongs to the newer window";
  EXPECT_EQ(mgr->GetWindowId(second70), 70);

  mgr->PostDeleteWindow(first70);
  EXPECT_EQ(mgr->GetWindow(70), second70) << "posting the older window keeps the newer one's id";
  mgr->PostDeleteWindow(parent);
  mgr->PostDeleteWindow(grandchild);  // inside a posted window: goes with it
  mgr->PostDeleteWindow(child);
  mgr->PostDeleteWindow(parent);
  mgr->PostDeleteWindow(&stranger);  // not the manager's
  mgr->PostDeleteWindow(bottom);
  EXPECT_EQ(mgr->PostedWindowCount(), 3u);
  EXPECT_EQ(mgr->GetWindow(71), nullptr);
  EXPECT_FALSE(mgr->IsWindowAlive(grandchild));
  ASSERT_EQ(mgr->GetTopWindows().size(), 1u);
  EXPECT_EQ(mgr->GetTopWindows().front().get(), second70);
  Take();
  Frame(700, 500);
  EXPECT_EQ(Take(), (Log{"w70 deleted", "w71 deleted", "child deleted", "grandchild deleted", "bottom deleted"}));
  EXPECT_EQ(mgr->PostedWindowCount(), 0u);

  // A window added after the deletions is a top-level window like any other.
  auto* later = new Probe(&log, "later");
  later->Create(10, 10);
  mgr->AddWindow(later);
  mgr->PutOnTop(second70);
  EXPECT_EQ(mgr->GetTopWindows().back().get(), second70);
  mgr->PostDeleteWindow(later);
  Frame(700, 500);
  EXPECT_EQ(Take(), Log{"later deleted"});
  EXPECT_EQ(mgr->GetWindowId(second70), 70);
}

TEST_F(WindowMgrTest, ClassHooksRefuseOpenAndClose) {
  Register(30, 10, 10, 0, 0);
  bool allow = false;
  Log hooks;
  UIWindowClass cls;
  cls.construct = [this] { return std::make_unique<Probe>(&log, "w31"); };
  cls.width = cls.height = 10;
  cls.canOpen = [&](UIWindowMgr&) { return allow; };
  cls.onOpen = [&](UIWindowMgr& m, UIWindow&) {
    hooks.push_back("open " + std::to_string(m.GetWindow(31) != nullptr));
  };
  cls.onClose = [&](UIWindowMgr& m, UIWindow&) {
    hooks.push_back("close");
    m.DeleteWindow(30);  // closing 31 also closes 30
  };
  mgr->RegisterWindowClass(31, std::move(cls));
  EXPECT_EQ(mgr->MakeWindow(31), nullptr);
  allow = true;
  Make(30);
  ASSERT_NE(mgr->MakeWindow(31), nullptr);
  EXPECT_TRUE(mgr->DeleteWindow(31));
  EXPECT_EQ(hooks, (Log{"open 1", "close"}));
  EXPECT_EQ(mgr->GetWindow(30), nullptr);
}

TEST_F(WindowMgrTest, SavedLayoutRoundTripsThroughTheRegistryStore) {
  testsupport::TempDir dir;
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string savedValue = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
  plat::ReloadRegistry();

  UILayoutRecord* say = mgr->AddLayoutRecord(
      std::make_unique<UILayoutRecord>("SAYDIALOGWNDINFO", WindowLayoutRecord{200, 100, 280, 180}, true));
  UILayoutRecord* party = mgr->AddLayoutRecord(
      std::make_unique<UILayoutRecord>("PARTYSETTINGWNDINFO", WindowLayoutRecord{10, 20, 100, 100}));
  EXPECT_EQ(mgr->FindLayoutRecord("PARTYSETTINGWNDINFO"), party);
  Register(16, 280, 180, 0, 0, UIOpenPolicy::ReturnOpen, say);
  Register(53, 100, 100, 0, 0, UIOpenPolicy::ReturnOpen, party);
  Register(207, 100, 100, 0, 0, UIOpenPolicy::ReturnOpen, party);  // one record for two ids
  mgr->LoadUIRectInfo();                                           // nothing saved yet: defaults
  Probe* w16 = Make(16);
  EXPECT_EQ(w16->m_record, say) << "message 34 carries the record";
  EXPECT_EQ(w16->m_x, 200);
  EXPECT_EQ(w16->m_y, 100);
  w16->Move(300, 400);
  Make(53)->Move(5, 6);
  mgr->SaveUIRectInfo();

  auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey + "\\UIRectInfo");
  ASSERT_TRUE(key.has_value());
  uint32_t value = 0;
  ASSERT_TRUE(key->GetDword("SAYDIALOGWNDINFO.X", value));
  EXPECT_EQ(value, 300u);
  ASSERT_TRUE(key->GetDword("PARTYSETTINGWNDINFO.Y", value));
  EXPECT_EQ(value, 6u);

  // A fresh process on the same store.
  UIWindowMgr::DestroyInstance();
  plat::ReloadRegistry();
  ASSERT_TRUE(UIWindowMgr::CreateInstance());
  mgr = UIWindowMgr::GetInstance();
  mgr->SetScreenSize(800, 600);
  say = mgr->AddLayoutRecord(
      std::make_unique<UILayoutRecord>("SAYDIALOGWNDINFO", WindowLayoutRecord{200, 100, 280, 180}, true));
  party = mgr->AddLayoutRecord(
      std::make_unique<UILayoutRecord>("PARTYSETTINGWNDINFO", WindowLayoutRecord{10, 20, 100, 100}));
  Register(16, 280, 180, 0, 0, UIOpenPolicy::ReturnOpen, say);
  Register(207, 100, 100, 0, 0, UIOpenPolicy::ReturnOpen, party);
  mgr->LoadUIRectInfo();
  EXPECT_EQ(say->rect.x, 300);
  EXPECT_EQ(say->rect.y, 400);
  EXPECT_EQ(Make(207)->m_x, 5);
  EXPECT_EQ(Make(207)->m_y, 6);

  // On a smaller screen the saved place is off the screen: defaults. A record
  // of another size than its fixed one is invalid too.
  mgr->SetScreenSize(640, 480);
  mgr->LoadUIRectInfo();
  EXPECT_EQ(say->rect.x, 200);
  EXPECT_EQ(say->rect.y, 100);
  key->SetDword("SAYDIALOGWNDINFO.W", 281);
  key->SetDword("SAYDIALOGWNDINFO.X", 0);
  mgr->SetScreenSize(800, 600);
  mgr->LoadUIRectInfo();
  EXPECT_EQ(say->rect.x, 200);
  EXPECT_EQ(say->rect.w, 280);

  if (saved) {
    setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  plat::ReloadRegistry();
}

TEST_F(WindowMgrTest, MouseGoesToTheTopmostWindowInLocalCoordinatesWithEnterLeaveAndHover) {
  Register(40, 200, 200, 100, 100);
  Register(41, 200, 200, 250, 250);
  Probe* back = Make(40);
  Probe* front = Make(41);
  Child(back, "c", 10, 20, 30, 30);
  Take();
  Frame(115, 125);  // inside the child of the back window
  EXPECT_EQ(Take(), (Log{"c enter", "c move 5,5"}));
  Frame(115, 125);
  EXPECT_EQ(Take(), Log{}) << "one still frame is not yet a hover";
  Frame(115, 125);
  EXPECT_EQ(Take(), (Log{"c hover 5,5"}));
  Frame(260, 260, true);  // overlap of both: the front one takes it
  EXPECT_EQ(Take(), (Log{"c move 150,140", "c leave", "w41 enter", "w41 move 10,10", "w41 ldown 10,10"}));
  EXPECT_EQ(mgr->GetCapture(), front) << "a press in the title strip captures";
  EXPECT_EQ(mgr->GetTopWindows().back().get(), front);
  Frame(280, 300);  // dragged: the capture sees every move
  EXPECT_EQ(front->m_x, 270);
  EXPECT_EQ(front->m_y, 290);
  EXPECT_EQ(front->m_alphaTarget, 128);
  Frame(900, 300);  // the cursor outside the screen leaves the window where it is
  EXPECT_EQ(front->m_x, 270);
  Frame(790, 590, false, true);
  EXPECT_EQ(front->m_x, 600) << "kept on the screen";
  EXPECT_EQ(front->m_y, 400);
  EXPECT_EQ(front->m_alphaTarget, 255);
  EXPECT_EQ(mgr->GetCapture(), nullptr);
  (void)back;
}

TEST_F(WindowMgrTest, PressBelowTheTitleStripDoesNotDragAndEveryWindowGetsTheMousePosition) {
  Register(42, 100, 100, 0, 0);
  Probe* w = Make(42);
  Frame(50, 17, true);
  EXPECT_EQ(mgr->GetCapture(), nullptr);
  Frame(60, 30);
  EXPECT_EQ(w->m_x, 0);
  w->m_show = false;
  Take();
  Frame(61, 30, true);
  EXPECT_EQ(Take(), (Log{"w42 move 61,30", "w42 leave"})) << "hidden windows are not hit: only the leave";
  EXPECT_EQ(w->posCalls, 3) << "every top-level window gets the position every frame";
  EXPECT_EQ(w->lastPos, (std::pair<int, int>{61, 30}));
}

TEST_F(WindowMgrTest, FocusTabEnterArrowsAndOtherKeys) {
  Register(50, 300, 200, 0, 0);
  Probe* frame = Make(50);
  Probe* a = Child(frame, "a", 10, 30, 100, 20, true);
  Child(frame, "label", 10, 60, 100, 20, false);
  Probe* b = Child(frame, "b", 10, 90, 100, 20, true);
  mgr->SetFocus(a);
  EXPECT_TRUE(plat::IsTextInputEnabled());
  EXPECT_EQ(Take(), (Log{"a setfocus"}));
  mgr->SetFocus(a);
  EXPECT_EQ(Take(), (Log{"a killfocus", "a setfocus"})) << "also when it is the same window";
  EXPECT_TRUE(mgr->OnKeyDown(9, 0, true));
  EXPECT_EQ(mgr->GetFocus(), b);
  EXPECT_TRUE(mgr->OnKeyDown(9, 0, true));
  EXPECT_EQ(mgr->GetFocus(), a) << "wraps to the first editable child";
  Take();
  mgr->OnKeyDown(13, 0x1C0001, true);
  mgr->OnKeyDown(38, 0, true);
  mgr->OnKeyDown(40, 0, true);
  mgr->OnKeyDown(0x41, 0x1E0001, true);
  EXPECT_EQ(Take(), (Log{"a msg 0 0 0", "a msg 6 517 0", "a msg 18 0 0", "a msg 19 0 0", "a msg 256 65 1966081"}));

  // Keys the focus does not answer 3 to go on to the text input.
  language.SetInputText("abc");
  mgr->OnKeyDown(0x25, 0, true);  // Left
  int anchor = 0, caret = 0;
  language.GetSelection(&anchor, &caret);
  EXPECT_EQ(caret, 2);
  a->answer = kKeyHandled;
  mgr->OnKeyDown(0x25, 0, true);
  language.GetSelection(&anchor, &caret);
  EXPECT_EQ(caret, 2);

  // Characters reach the text input only while the text-input flag is set.
  mgr->OnKeyDown(0x58, 0x2D0001, true);
  mgr->OnChar('x', 0);
  EXPECT_EQ(language.GetInputText(), "abxc");
  EXPECT_EQ(mgr->GetHeldKey(), 0x58);
  mgr->OnKeyUp(0x58);
  EXPECT_EQ(mgr->GetHeldKey(), 0);
  mgr->SetFocus(nullptr);
  EXPECT_FALSE(plat::IsTextInputEnabled());
  EXPECT_FALSE(mgr->OnKeyDown(0x59, 0x150001, true));
  EXPECT_FALSE(mgr->GetTextInputFlag());
  mgr->OnChar('y', 0);
  EXPECT_EQ(language.GetInputText(), "abxc");
}

TEST_F(WindowMgrTest, HideAllKeyHidesTheShownWindowsAndBringsBackThoseThatRemain) {
  constexpr int kF11 = 0x7A;
  Register(50, 100, 100, 0, 0);
  Register(51, 100, 100, 200, 0);
  Register(52, 100, 100, 400, 0);
  Probe* a = Make(50);
  Probe* b = Make(51);
  Probe* closed = Make(52);
  closed->SetShow(false);
  // Without a map (no hook) the key is an ordinary key.
  EXPECT_FALSE(mgr->OnKeyDown(kF11, 0x570001, true));
  EXPECT_TRUE(a->m_show);

  std::vector<bool> told;
  mgr->SetHideAllHook([&](bool hidden) { told.push_back(hidden); });
  EXPECT_TRUE(mgr->OnKeyDown(kF11, 0x570001, true));
  EXPECT_TRUE(mgr->AreAllWindowsHidden());
  EXPECT_FALSE(a->m_show);
  EXPECT_FALSE(b->m_show);
  // A held key repeats without toggling again.
  EXPECT_TRUE(mgr->OnKeyDown(kF11, 0x40570001, false));
  EXPECT_TRUE(mgr->AreAllWindowsHidden());
  // A window that goes while hidden is only forgotten.
  mgr->DeleteWindow(51);
  Frame(0, 0);
  mgr->OnKeyDown(kF11, 0x570001, true);
  EXPECT_FALSE(mgr->AreAllWindowsHidden());
  EXPECT_TRUE(a->m_show);
  EXPECT_FALSE(closed->m_show) << "it was not shown before";
  EXPECT_EQ(told, (std::vector<bool>{true, false}));

  // The map goes while the windows are hidden: they come back without it.
  mgr->ToggleHideAllWindows();
  EXPECT_FALSE(a->m_show);
  mgr->SetHideAllHook(nullptr);
  EXPECT_TRUE(a->m_show);
  EXPECT_FALSE(mgr->AreAllWindowsHidden());
  EXPECT_EQ(told.size(), 3u);
}

TEST_F(WindowMgrTest, TheMenuIconBarIsFixedHiddenWithTheOthersAndNeverActivated) {
  constexpr int kF11 = 0x7A;
  Register(kWndMenuIcon, 220, 197, 0, 225);
  Register(50, 100, 100, 300, 0);
  Register(51, 100, 100, 500, 0);
  Probe* bar = Make(kWndMenuIcon);
  Probe* a = Make(50);
  EXPECT_TRUE(IsFixedWindowId(kWndMenuIcon));
  EXPECT_FALSE(IsFixedWindowId(50));
  EXPECT_FALSE(IsFixedWindowId(-1));

  // Hidden, not closed: the same window comes back.
  mgr->SetHideAllHook([](bool) {});
  mgr->OnKeyDown(kF11, 0x570001, true);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndMenuIcon), bar);
  EXPECT_FALSE(bar->m_show);
  EXPECT_FALSE(a->m_show);
  mgr->OnKeyDown(kF11, 0x570001, true);
  EXPECT_TRUE(bar->m_show);
  EXPECT_TRUE(a->m_show);
  mgr->SetHideAllHook(nullptr);

  // The latest first, each id once; the bar and ids outside the table stay out.
  for (int id : {50, 51, int{kWndMenuIcon}, 50, -1, int{kWndCount}}) WindowMgrState().ActivateWindowId(id);
  EXPECT_EQ(WindowMgrState().GetRecentlyActivated(), (std::vector<int>{50, 51}));
}

TEST_F(WindowMgrTest, SnappingReadsTheRectanglesAsTheyStand) {
  Register(50, 100, 100, 100, 100);
  Register(51, 50, 50, 205, 150);
  Probe* dock = Make(50);
  Probe* moving = Make(51);
  int dx = 0, dy = 0;
  mgr->GetSnapOffset(moving, &dx, &dy, false);
  EXPECT_EQ(dx, -5) << "onto the right edge of the other window";

  // The other window moves itself away (as the menu icon bar's Move does):
  // nothing is left to snap to where it stood.
  dock->Move(300, 100);
  mgr->GetSnapOffset(moving, &dx, &dy, false);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  // Back beside it, then a grip narrows it and widens it: each new right
  // edge is the one met.
  dock->Move(150, 100);
  dock->Resize(48, 100);
  mgr->GetSnapOffset(moving, &dx, &dy, false);
  EXPECT_EQ(dx, -7) << "onto the new right edge at 198";
  dock->Resize(110, 100);
  mgr->GetSnapOffset(moving, &dx, &dy, false);
  EXPECT_EQ(dx, 0) << "the windows overlap: no parallel edge is near";
}

TEST_F(WindowMgrTest, ChatInputResetAndLetterShortcuts) {
  Register(1, 300, 100, 0, 400);
  Probe* chat = Make(1);
  Probe* input = Child(chat, "input", 0, 80, 300, 20, true);
  Probe* other = Child(chat, "other", 0, 60, 300, 20, true);
  mgr->SetChatInputControls(input, nullptr);
  mgr->SetFocus(other);
  EXPECT_FALSE(mgr->IsChatInputFocused());
  mgr->SetFocus(input);
  EXPECT_TRUE(mgr->IsChatInputFocused());
  language.SetInputText("hello");
  std::vector<std::pair<int, int>> slots;
  mgr->SetQuickSlotHook([&](int bar, int slot) {
    slots.emplace_back(bar, slot);
    return true;
  });
  EXPECT_FALSE(mgr->ProcessShortcutKey('Q', 0x100001)) << "letter mode is off";
  mgr->SetLetterShortcutMode(true);
  Take();
  EXPECT_TRUE(mgr->OnKeyDown('W', 0x110001, true));
  EXPECT_TRUE(mgr->OnKeyDown('S', 0x1F0001, true));
  EXPECT_EQ(slots, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
  EXPECT_EQ(Take(), Log{}) << "a taken shortcut goes nowhere else";
  EXPECT_FALSE(mgr->GetTextInputFlag());
  EXPECT_EQ(language.GetInputText(), "hello");
  mgr->OnKeyDown('1', 0x020001, true);  // not a letter row: to the focus, then the line is reset
  EXPECT_EQ(language.GetInputText(), "");
  mgr->SetShortcutSuspended(true);
  language.SetInputText("keep");
  mgr->OnKeyDown('W', 0x110001, true);
  EXPECT_EQ(language.GetInputText(), "keep");
  mgr->SetFocus(other);
  mgr->ResetChatInput();
  EXPECT_EQ(language.GetInputText(), "keep") << "only the chat input is reset";
}

TEST_F(WindowMgrTest, HotKeysReachTheHookByModifierAndFocus) {
  Register(1, 300, 100, 0, 400);
  Probe* chat = Make(1);
  Probe* input = Child(chat, "input", 0, 80, 300, 20, true);
  Probe* field = Child(chat, "field", 0, 60, 300, 20, true);
  mgr->SetChatInputControls(input, nullptr);
  std::vector<std::pair<int, int>> offered;
  bool take = true;
  mgr->SetHotKeyHook([&](int key, int modifier) {
    offered.emplace_back(key, modifier);
    return take;
  });
  enum Focus { kNone, kChat, kField };
  struct Case {
    const char* what;
    int key;
    int held;  // the modifier key held, 0 for none
    Focus focus;
    int offeredModifier;  // -1: the hook is not asked
  };
  const Case cases[] = {
      {"Alt+E with no focus", 'E', plat::kVkMenu, kNone, 18},
      {"Alt+E while a field types", 'E', plat::kVkMenu, kField, 18},
      {"Ctrl+G with no focus", 'G', plat::kVkControl, kNone, 17},
      {"Ctrl+G in the chat input", 'G', plat::kVkControl, kChat, 17},
      {"Ctrl+G in a field stays the field's", 'G', plat::kVkControl, kField, -1},
      {"a plain letter types", 'E', 0, kNone, -1},
      {"F1 while a field types", 0x70, 0, kField, 0},
      {"Shift+F2", 0x71, plat::kVkShift, kNone, 16},
      {"Alt itself", plat::kVkMenu, plat::kVkMenu, kNone, -1},
      // Esc is the game's key (its menu) unless a field of a window types.
      {"Esc with no focus", 27, 0, kNone, 0},
      {"Esc in the chat input", 27, 0, kChat, 0},
      {"Esc while a field types stays the field's", 27, 0, kField, -1},
  };
  for (const Case& c : cases) {
    offered.clear();
    mgr->SetFocus(c.focus == kNone ? nullptr : c.focus == kChat ? input : field);
    if (c.held) plat::SetHeadlessModifierDown(c.held, true);
    mgr->OnKeyDown(c.key, 0x1, true);
    mgr->OnKeyDown(c.key, 0x40000001, false);  // held down: asked once
    if (c.held) plat::SetHeadlessModifierDown(c.held, false);
    if (c.offeredModifier < 0) {
      EXPECT_TRUE(offered.empty()) << c.what;
    } else {
      EXPECT_EQ(offered, (std::vector<std::pair<int, int>>{{c.key, c.offeredModifier}})) << c.what;
    }
  }
  // A taken key goes nowhere else; one the hook leaves reaches the focus.
  mgr->SetFocus(field);
  plat::SetHeadlessModifierDown(plat::kVkMenu, true);
  Take();
  mgr->OnKeyDown('E', 0x1, true);
  EXPECT_EQ(Take(), Log{});
  take = false;
  mgr->OnKeyDown('E', 0x1, true);
  EXPECT_EQ(Take(), Log{"field msg " + std::to_string(kMsgKeyDown) + " 69 1"});
  plat::SetHeadlessModifierDown(plat::kVkMenu, false);
}

// Enter where no field has the keyboard opens the chat's input line (what
// the chat window's library installs); a field that has it keeps its Enter.
TEST_F(WindowMgrTest, EnterWithoutAFieldOpensTheChatInput) {
  Register(1, 300, 100, 0, 400);
  Probe* chat = Make(1);
  Probe* field = Child(chat, "field", 0, 60, 300, 20, true);
  int toggles = 0;
  mgr->SetChatInputToggle([&] { ++toggles; });
  mgr->SetFocus(nullptr);
  EXPECT_TRUE(mgr->OnKeyDown(13, 0x1, true));
  mgr->OnKeyDown(13, 0x40000001, false);  // held down: once
  EXPECT_EQ(toggles, 1);
  mgr->SetFocus(field);
  Take();
  mgr->OnKeyDown(13, 0x1, true);
  EXPECT_EQ(toggles, 1);
  const Log log = Take();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "field msg " + std::to_string(kMsgEnter) + " 0 0");
}

TEST_F(WindowMgrTest, DeletedFocusCaptureAndHoverLeaveNoPointerBehind) {
  Register(60, 300, 200, 0, 0);
  Probe* frame = Make(60);
  Probe* edit = Child(frame, "edit", 10, 30, 100, 20, true);
  mgr->SetChatInputControls(edit, nullptr);
  mgr->SetFocus(edit);
  Frame(20, 5, true);  // hover on the frame, capture by its title strip
  ASSERT_EQ(mgr->GetCapture(), frame);
  Take();
  EXPECT_TRUE(mgr->DeleteWindow(60));
  EXPECT_EQ(mgr->GetFocus(), nullptr);
  EXPECT_EQ(mgr->GetCapture(), nullptr);
  EXPECT_EQ(mgr->GetHoverWindow(), nullptr);
  EXPECT_FALSE(mgr->IsChatInputFocused());
  EXPECT_FALSE(plat::IsTextInputEnabled());
  EXPECT_EQ(Take(), Log{}) << "no OnKillFocus for a deleted focus";
  Frame(20, 5, false, true);
  EXPECT_EQ(Take(), (Log{"w60 deleted", "edit deleted"}));
  EXPECT_FALSE(mgr->OnKeyDown(0x41, 0, true));
  mgr->Render();

  // A child deleted at once by its parent is forgotten too.
  Register(61, 300, 200, 0, 0);
  Probe* other = Make(61);
  Probe* child = Child(other, "child", 0, 0, 50, 50, true);
  mgr->SetFocus(child);
  Frame(10, 10);
  ASSERT_EQ(mgr->GetHoverWindow(), child);
  mgr->SetCapture(child);
  other->RemoveChild(child, true);
  EXPECT_EQ(mgr->GetFocus(), nullptr);
  EXPECT_EQ(mgr->GetCapture(), nullptr);
  EXPECT_EQ(mgr->GetHoverWindow(), nullptr);
  Frame(11, 10, true, true);

  // A posted child is unlinked at once, so its parent's deletion cannot free it twice.
  Probe* grandchild = Child(other, "gc", 0, 0, 50, 50);
  mgr->PostDeleteWindow(grandchild);
  mgr->PostDeleteWindow(grandchild);
  mgr->PostDeleteWindow(other);
  Take();
  Frame(10, 10);
  EXPECT_EQ(Take(), (Log{"gc deleted", "w61 deleted"}));

  // A window whose per-frame work deletes every window, itself included.
  Register(62, 10, 10, 0, 0);
  Register(63, 10, 10, 0, 0);
  Make(62)->onProcess = [this] { mgr->DeleteAllWindows(); };
  Make(63);
  Take();
  Frame(5, 5);
  EXPECT_EQ(Take(), (Log{"w62 deleted", "w63 deleted"}));
  EXPECT_TRUE(mgr->GetTopWindows().empty());
}

TEST_F(WindowMgrTest, ChatLinesAreKeptSplitAndCappedUntilTheChatWindowExists) {
  mgr->SendMsg(1, reinterpret_cast<intptr_t>("first"), 0);
  mgr->SendMsg(1, reinterpret_cast<intptr_t>("No Msg"), 0);
  mgr->SendMsg(1, reinterpret_cast<intptr_t>("NO MSG"), 0);
  mgr->SendMsg(1, 0, 0);
  // 93 ASCII bytes then a double-byte character: the 94-byte cut may not split it.
  std::string longLine(93, 'a');
  longLine += "\xB0\xA1";
  longLine += "tail";
  mgr->SendMsg(1, reinterpret_cast<intptr_t>(longLine.c_str()), 0x0000FF, 2, 7);
  const auto& pending = mgr->GetPendingChatLines();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_EQ(pending[0].colour, 0xFFFFFFu) << "0 is white";
  EXPECT_EQ(pending[1].text, std::string(93, 'a'));
  EXPECT_EQ(pending[2].text, "\xB0\xA1tail");
  EXPECT_EQ(pending[2].kind, 2);
  EXPECT_EQ(pending[2].extra, 7);

  for (int i = 0; i < 1100; ++i) {
    const std::string text = "line " + std::to_string(i);
    mgr->SendMsg(1, reinterpret_cast<intptr_t>(text.c_str()), 0x00FF00);
  }
  ASSERT_EQ(pending.size(), kMaxPendingChatLines);
  EXPECT_EQ(pending.front().text, "line 100");

  Register(1, 300, 100, 0, 400);
  Make(1);
  Log delivered = Take();
  ASSERT_EQ(delivered.size(), 1000u);
  EXPECT_EQ(delivered.front(), "w1 msg 37 line 100 65280");
  EXPECT_EQ(delivered.back(), "w1 msg 37 line 1099 65280");
  EXPECT_TRUE(mgr->GetPendingChatLines().empty());
  mgr->SendMsg(1, reinterpret_cast<intptr_t>(longLine.c_str()), 0x0000FF);
  EXPECT_EQ(Take(), (Log{"w1 msg 37 " + longLine + " 255"})) << "whole while the window exists";

  // During playback chat lines show only with replay option 6.
  replay.playing = true;
  mgr->SendMsg(1, reinterpret_cast<intptr_t>("hidden"), 0);
  EXPECT_EQ(Take(), Log{});
  replay.options[6] = 1;
  mgr->SendMsg(1, reinterpret_cast<intptr_t>("shown"), 0);
  EXPECT_EQ(Take(), (Log{"w1 msg 37 shown 16777215"}));

  // The broadcast display line reaches the chat window as its own message,
  // never as a second chat line; without a chat window it is not kept.
  const char* line = "broadcast";
  mgr->SendMsg(kMgrMsgBroadcastLine, reinterpret_cast<intptr_t>(line), 0x00FFFF, 22, 0);
  EXPECT_EQ(Take(), (Log{"w1 msg 115 " + std::to_string(reinterpret_cast<intptr_t>(line)) + " 65535"}));
  mgr->DeleteWindow(1);
  Take();
  mgr->SendMsg(kMgrMsgBroadcastLine, reinterpret_cast<intptr_t>(line), 0x00FFFF, 22, 0);
  EXPECT_TRUE(mgr->GetPendingChatLines().empty());
}

TEST_F(WindowMgrTest, LoadingProgressAndCursorMessages) {
  mgr->SendMsg(4, 50);
  Register(kWndLoading, 200, 20, 0, 0);
  Make(kWndLoading);
  Take();
  mgr->SendMsg(4, 75);
  EXPECT_EQ(Take(), (Log{"w7 msg 17 75 0"}));
  EXPECT_EQ(mode.SetCursor(3), 3) << "the mode tells the manager through the mode host";
  EXPECT_EQ(mgr->GetCursorType(), 3);
  mgr->SendMsg(16, 5);
  EXPECT_EQ(mgr->GetCursorFrame(), 5);
}

TEST_F(WindowMgrTest, RenderOrderAndUnchangedWindowsUploadNothing) {
  std::vector<uint32_t> pixels(4 * 2, 0xFF102030);
  const UIBitmapView wallpaper{4, 2, pixels.data()};
  mgr->SetWallpaper(&wallpaper);
  Register(70, 100, 100, 10, 20);
  Probe* w = Make(70);
  w->m_logRender = true;
  Probe* child = Child(w, "c", 5, 5, 10, 10);
  child->m_id = 7;
  auto* balloon = new UITransBalloonText();
  balloon->Create(8, 8);
  balloon->m_id = 8;
  mgr->AddWindow(balloon);
  balloon->Move(300, 200);
  Frame(0, 0);
  compositor.log.clear();
  mgr->Render();
  EXPECT_EQ(compositor.log,
            (Log{"wallpaper 398,299 1", "upload 1070", "put 1070 10,20 255", "upload 7", "put 7 15,25 255",
                 "backdrop 300,200,308,208 66000000", "upload 8", "put 8 300,200 255", "cursor 0 0 0,0"}));
  EXPECT_EQ(Take(), (Log{"w70 postrender"}));

  // Sixty more windows: after one frame, nothing changes and nothing uploads.
  for (int i = 0; i < 60; ++i) {
    auto* extra = new UIWindow();
    extra->Create(20, 20);
    extra->m_id = 2000 + i;
    mgr->AddWindow(extra);
  }
  mgr->Render();
  compositor.log.clear();
  mgr->DrawWallpaper();
  mgr->Render();
  EXPECT_EQ(compositor.Count("upload"), 0);
  EXPECT_EQ(compositor.Count("put"), 63);
  EXPECT_EQ(compositor.Count("wallpaper"), 1) << "drawn once this frame, by DrawWallpaper";
  EXPECT_EQ(compositor.log.front(), "wallpaper 398,299 0");
  child->Invalidate();
  compositor.log.clear();
  mgr->Render();
  EXPECT_EQ(compositor.Count("upload"), 1);
  EXPECT_EQ(compositor.Count("upload 7"), 1);
  // A shop sign (control id 189) is drawn again after every frame's work.
  auto* sign = new UIWindow();
  sign->Create(20, 20);
  sign->m_id = kShopSignControlId;
  mgr->AddWindow(sign);
  for (int frame = 0; frame < 2; ++frame) {
    Frame(0, 0);
    compositor.log.clear();
    mgr->Render();
    EXPECT_EQ(compositor.Count("upload"), 1);
    EXPECT_EQ(compositor.Count("upload 189"), 1);
  }
  mgr->ReleaseWallpaper();
  compositor.log.clear();
  mgr->Render();
  EXPECT_EQ(compositor.Count("wallpaper"), 0);
}

TEST_F(WindowMgrTest, WindowDrawingWhatItDrewLastFrameIsNotRasterisedAgain) {
  // Marked for drawing every frame, as windows that follow the game's state are.
  class Label : public UIWindow {
   public:
    void OnProcess() override { Invalidate(); }
    void OnDraw() override {
      ClearDC(0xFF303030u);
      TextOut(2, 2, text, 0, 0, 12, 0xFFFFFFu, false);
    }
    std::string text = "Zeny 100";
  };
  auto* label = new Label();
  label->Create(80, 16);
  mgr->AddWindow(label);
  Frame(0, 0);
  mgr->Render();
  const struct {
    const char* text;
    bool drawn;
  } frames[] = {{"Zeny 100", false}, {"Zeny 100", false}, {"Zeny 120", true}, {"Zeny 120", false}};
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.text);
    label->text = frame.text;
    const uint64_t version = label->m_surface->GetVersion();
    engine.log.clear();
    Frame(0, 0);
    mgr->Render();
    EXPECT_EQ(label->m_surface->GetVersion() != version, frame.drawn);
    EXPECT_EQ(engine.log.size(), frame.drawn ? 1u : 0u);
    if (frame.drawn) {
      EXPECT_EQ(engine.log.back().text, frame.text);
    }
    EXPECT_EQ(label->m_surface->GetPixel(0, 0), GdiToArgb(0xFF303030u));
  }
}

TEST_F(WindowMgrTest, PrimitiveWindowIsRenderedAgainWhenAChildChangesAndItsChildrenGoOnTop) {
  UIWindowClass cls;
  cls.construct = [] {
    auto window = std::make_unique<UIFrameWnd>(1);
    window->m_id = 90;
    return window;
  };
  // The size may depend on the screen.
  cls.size = [](int sw, int sh, int* w, int* h) {
    *w = sw / 4;
    *h = sh / 4;
  };
  mgr->RegisterWindowClass(90, std::move(cls));
  UIWindow* w = mgr->MakeWindow(90);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->m_w, 200);
  EXPECT_EQ(w->m_h, 150);
  Probe* child = Child(w, "c", 4, 6, 10, 10);
  child->m_id = 91;
  compositor.log.clear();
  mgr->Render();
  EXPECT_EQ(compositor.log, (Log{"upload 90", "put 90 0,0 255", "upload 91", "put 91 4,6 255", "cursor 0 0 0,0"}));
  compositor.log.clear();
  mgr->Render();
  EXPECT_EQ(compositor.Count("upload"), 0);
  child->Invalidate();  // the parent draws again too
  compositor.log.clear();
  mgr->Render();
  EXPECT_EQ(compositor.Count("upload 90"), 1);
  EXPECT_EQ(compositor.Count("upload 91"), 1);
}

// A bar that picks in its own drawing which of its buttons appear, as the
// menu icon bar does: a button shown that way must reach the screen drawn.
TEST_F(WindowMgrTest, AChildShownByItsParentsDrawingIsUploadedWhenFirstPut) {
  struct Bar : UIFrameWnd {
    Bar() : UIFrameWnd(1) {}
    void OnDraw() override {
      for (UIWindow* child : m_children) child->SetShow(true);
    }
  };
  UIWindowClass cls;
  cls.construct = [] {
    auto window = std::make_unique<Bar>();
    window->m_id = 92;
    return window;
  };
  cls.width = 100;
  cls.height = 40;
  mgr->RegisterWindowClass(92, std::move(cls));
  UIWindow* bar = mgr->MakeWindow(92);
  ASSERT_NE(bar, nullptr);
  Probe* button = Child(bar, "b", 2, 3, 10, 10);
  button->m_id = 93;
  button->SetShow(false);
  for (int frame = 0; frame < 3; ++frame) {
    compositor.log.clear();
    mgr->Render();
    const auto put = std::find(compositor.log.begin(), compositor.log.end(), "put 93 2,3 255");
    if (put == compositor.log.end()) continue;
    EXPECT_NE(std::find(compositor.log.begin(), put, "upload 93"), put) << "put before any upload at frame " << frame;
    EXPECT_EQ(frame, 0) << "shown in the frame that showed it";
    return;
  }
  ADD_FAILURE() << "the button never reached the screen";
}

// Windows hide a control by moving it off their edge: what lies wholly
// outside the shown part of its parent (and its own children) is not put on
// the screen; what still overlaps it is.
TEST_F(WindowMgrTest, AChildMovedWhollyOutsideItsParentIsNotPut) {
  UIWindowClass cls;
  cls.construct = [] {
    auto window = std::make_unique<UIFrameWnd>(1);
    window->m_id = 94;
    return window;
  };
  cls.width = 100;
  cls.height = 40;
  mgr->RegisterWindowClass(94, std::move(cls));
  UIWindow* parent = mgr->MakeWindow(94);
  ASSERT_NE(parent, nullptr);
  // The child is 10 x 10, its own child 4 x 4 at (1, 1) in it.
  struct Case {
    int x, y;
    bool put, grandchildPut;
  };
  const Case cases[] = {
      {2, 3, true, true},        // inside
      {95, 35, true, true},      // overlapping the lower right corner
      {-9, 0, true, false},      // one column still inside on the left, not the grandchild's
      {-261, 10, false, false},  // parked far to the left
      {-10, 0, false, false},    // just touching the left edge from outside
      {20, 40, false, false},    // just below the bottom edge
      {20, 270, false, false},   // parked below
  };
  Probe* child = Child(parent, "c", 0, 0, 10, 10);
  child->m_id = 95;
  Probe* grandchild = Child(child, "g", 1, 1, 4, 4);
  grandchild->m_id = 96;
  for (const Case& c : cases) {
    child->Move(c.x, c.y);
    compositor.log.clear();
    mgr->Render();
    EXPECT_EQ(compositor.Count("put 95 "), c.put ? 1 : 0) << "at " << c.x << "," << c.y;
    EXPECT_EQ(compositor.Count("put 96 "), c.grandchildPut ? 1 : 0) << "its child, at " << c.x << "," << c.y;
  }
  // A grandchild outside the shown part of its parent's parent is hidden
  // though it lies inside its own parent's rectangle.
  child->Move(90, 0);
  grandchild->Move(9, 1);  // its parent shows columns 0-9, it starts at 9
  grandchild->Resize(4, 4);
  compositor.log.clear();
  mgr->Render();
  EXPECT_EQ(compositor.Count("put 95 "), 1);
  EXPECT_EQ(compositor.Count("put 96 "), 1) << "one column of it shows";
  grandchild->Move(10, 1);
  compositor.log.clear();
  mgr->Render();
  EXPECT_EQ(compositor.Count("put 96 "), 0);
}

TEST_F(WindowMgrTest, PlacesOfAScreenOf640By480FollowTheRealScreen) {
  mgr->SetScreenSize(800, 768);
  EXPECT_EQ(ScaleToScreenHeight(480), 768);
  EXPECT_EQ(ScaleToScreenHeight(240), 384);
  EXPECT_EQ(CenterToScreenWidth(185), 265);
  EXPECT_EQ(CenterToScreenHeight(10), 154);
  mgr->SetScreenSize(800, 600);
  EXPECT_EQ(ScaleToScreenHeight(-1), -1);  // truncated toward zero
  EXPECT_EQ(ScaleToScreenHeight(300), 375);
}

TEST_F(WindowMgrTest, StateSnapshotRoundTripAndDamagedStreams) {
  Register(80, 10, 10, 0, 0);
  Register(327, 10, 10, 0, 0);
  Make(80)->m_state = std::string("\x01\x02\x00\x03", 4);
  Make(327)->m_state = "last";
  const std::vector<uint8_t> chunk = mgr->GetUIStateSnapshot();
  std::vector<uint16_t> tags;
  ForEachTaggedRecord(chunk, [&](uint16_t tag, std::span<const uint8_t>) { tags.push_back(tag); });
  EXPECT_EQ(tags, (std::vector<uint16_t>{20000, 20180, 20427, 20001}));

  mgr->DeleteAllWindows();
  EXPECT_EQ(mgr->GetWindow(80), nullptr);
  EXPECT_EQ(mgr->ApplyUIStateSnapshot(chunk), 2);
  EXPECT_EQ(static_cast<Probe*>(mgr->GetWindow(80))->m_state, std::string("\x01\x02\x00\x03", 4));
  EXPECT_EQ(static_cast<Probe*>(mgr->GetWindow(327))->m_state, "last");

  // An id above 327 is skipped; a record running past the end is never read.
  std::vector<uint8_t> bad;
  MakeWindowStateRecord(&bad, 20100 + 328, "x", 1);
  MakeWindowStateRecord(&bad, 20180, "ok", 2);
  const size_t goodSize = bad.size();
  MakeWindowStateRecord(&bad, 20427, "cut", 3);
  bad.resize(bad.size() - 1);
  mgr->DeleteAllWindows();
  EXPECT_EQ(mgr->ApplyUIStateSnapshot(bad), 1);
  EXPECT_EQ(mgr->GetWindow(327), nullptr);
  EXPECT_FALSE(ForEachTaggedRecord(bad, [](uint16_t, std::span<const uint8_t>) {}));
  EXPECT_TRUE(ForEachTaggedRecord(std::span(bad).first(goodSize), [](uint16_t, std::span<const uint8_t>) {}));

  // Every prefix and random bytes: no overread (ASan watches), no crash.
  uint32_t seed = 12345;
  for (size_t n = 0; n <= chunk.size(); ++n) {
    mgr->DeleteAllWindows();
    mgr->ApplyUIStateSnapshot(std::vector<uint8_t>(chunk.begin(), chunk.begin() + static_cast<long>(n)));
    mgr->ApplyUIOptionSnapshot(std::vector<uint8_t>(chunk.begin(), chunk.begin() + static_cast<long>(n)));
  }
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> noise(static_cast<size_t>(round % 40));
    for (uint8_t& b : noise) {
      seed = seed * 214013 + 2531011;
      b = static_cast<uint8_t>(seed >> 16);
    }
    if (noise.size() >= 2 && round % 2) noise[1] = 0x4E;  // tags near 20100..20427
    mgr->ApplyUIStateSnapshot(noise);
    mgr->ApplyUIOptionSnapshot(noise);
  }
}

TEST_F(WindowMgrTest, OptionAndEmptySnapshots) {
  mgr->SetDisplayMode(2);
  const std::vector<uint8_t> options = mgr->GetUIOptionSnapshot();
  mgr->SetDisplayMode(0);
  EXPECT_EQ(mgr->ApplyUIOptionSnapshot(options), 1);
  EXPECT_EQ(mgr->GetDisplayMode(), 2);
  EXPECT_EQ(mgr->ApplyUIOptionSnapshot(UIWindowMgr::GetEmptySnapshot()), 0);
  EXPECT_EQ(UIWindowMgr::GetEmptySnapshot(), (std::vector<uint8_t>{0x90, 0x65, 0, 0, 0, 0, 0x91, 0x65, 0, 0, 0, 0}));
  EXPECT_EQ(MakeTaggedChunk(18, {1, 2}), (std::vector<uint8_t>{18, 0, 2, 0, 0, 0, 1, 2}));
}

TEST_F(WindowMgrTest, WindowFlagsFollowPlaybackAndTheClassTable) {
  Register(90, 10, 10, 0, 0, UIOpenPolicy::ReturnOpen, nullptr, 0x48);  // flags 3 and 6
  for (int id : {0, 90, 327, 328, -5}) EXPECT_EQ(mgr->GetWindowFlag(3, id), 1) << id;
  EXPECT_EQ(mgr->GetWindowFlag(6, 90), 1);
  EXPECT_EQ(mgr->GetWindowFlag(2, 90), 0);
  EXPECT_EQ(mgr->GetWindowFlag(8, 90), 0);
  EXPECT_EQ(mgr->GetWindowFlag(-1, 90), 0);
  replay.playing = true;
  EXPECT_EQ(mgr->GetWindowFlag(3, 90), 1);
  EXPECT_EQ(mgr->GetWindowFlag(3, 0), 0);
  EXPECT_EQ(mgr->GetWindowFlag(3, 328), 0);
}

// A playback makes the party window only with its option byte, and keeps the
// basic information window and its buttons hidden without theirs; outside
// playback the options do not matter.
TEST_F(WindowMgrTest, PlaybackMakesAndShowsWindowsByTheRecordingsOptions) {
  for (int id : {kWndBasicInfo, kWndParty, kWndButtonsOfBasic}) Register(id, 10, 10, 0, 0);
  struct Case {
    bool playing;
    uint8_t basicInfo, party;
    bool partyMade, basicShown;
  };
  for (const Case& c : {Case{false, 0, 0, true, true}, Case{true, 0, 0, false, false}, Case{true, 1, 0, false, true},
                        Case{true, 0, 1, true, false}, Case{true, 1, 1, true, true}}) {
    for (int id : {kWndBasicInfo, kWndParty, kWndButtonsOfBasic}) mgr->DeleteWindow(id);
    Frame(0, 0);
    replay.playing = c.playing;
    replay.options[0] = c.basicInfo;
    replay.options[5] = c.party;
    const std::string label =
        std::to_string(c.playing) + "/" + std::to_string(c.basicInfo) + "/" + std::to_string(c.party);
    EXPECT_EQ(Make(kWndParty) != nullptr, c.partyMade) << label;
    for (int id : {kWndBasicInfo, kWndButtonsOfBasic}) {
      Probe* made = Make(id);
      ASSERT_NE(made, nullptr) << label;
      EXPECT_EQ(made->m_show, c.basicShown) << id << " " << label;
    }
  }
}

TEST_F(WindowMgrTest, ReplayEventsDataAndTextRecords) {
  Register(95, 10, 10, 0, 0);
  Probe* w = Make(95);
  w->RecordReplayEvent(161, 1, 2, 3);
  EXPECT_TRUE(replay.records.empty()) << "nothing while not recording";
  replay.recording = true;
  w->RecordReplayEvent(161, -1, 2, 3);
  ASSERT_EQ(replay.records.size(), 1u);
  EXPECT_EQ(replay.records[0], (std::vector<uint8_t>{0xAE, 0x08, 0x84, 0x03, 26,   0, 95, 0, 0, 0, 161, 0, 0,
                                                     0,    0xFF, 0xFF, 0xFF, 0xFF, 2, 0,  0, 0, 3, 0,   0, 0}));
  w->RecordReplayData(911, {9, 8, 7});
  EXPECT_EQ(replay.records[1], (std::vector<uint8_t>{0xAE, 0x08, 0x8F, 0x03, 9, 0, 9, 8, 7}));
  w->RecordReplayData(911, std::vector<uint8_t>(0xFFFF));
  EXPECT_EQ(replay.records.size(), 2u) << "too long for the 16-bit length";

  // 98 ASCII bytes then a double-byte character: only 99 bytes fit before the
  // terminator, and the character may not be cut in half.
  std::string text(98, 'a');
  text += "\xB0\xA1";
  w->RecordReplayText(5, text);
  const std::vector<uint8_t>& rec = replay.records[2];
  ASSERT_EQ(rec.size(), 114u);
  EXPECT_EQ(rec[2] | rec[3] << 8, 907);
  EXPECT_EQ(rec[4], 114);
  EXPECT_EQ(rec[10], 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&rec[14])), std::string(98, 'a'));
  EXPECT_EQ(rec[113], 0);
  w->RecordReplayText(0, "short");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&replay.records[3][14])), "short");
}

TEST_F(WindowMgrTest, FrameWindowDefaultButtonsAndItemLink) {
  Register(12, 280, 120, 0, 0);
  Register(96, 100, 100, 0, 0);
  Probe* w = Make(96);
  w->m_defPushId = 161;
  w->m_defCancelPushId = 0;
  Take();
  w->SendMsg(nullptr, 0, 0, 0, 0, 0);
  w->SendMsg(nullptr, 1, 0, 0, 0, 0);
  EXPECT_EQ(Take(), (Log{"w96 msg 0 0 0", "w96 msg 6 161 0", "w96 msg 1 0 0"}));
  w->SendMsg(nullptr, kMsgItemLinkClicked, 0, 0, 0, 0);
  EXPECT_NE(mgr->GetWindow(kWndItemInfo), nullptr);
}

TEST_F(WindowMgrTest, ScrollWindowClampsToItsContent) {
  UIScrollWnd scroll;
  scroll.Create(100, 50);
  auto* row1 = new UIWindow();
  row1->Create(100, 40);
  auto* row2 = new UIWindow();
  row2->Create(100, 40);
  row2->Move(0, 80);
  scroll.AddScrollChild(row1);
  scroll.AddScrollChild(row2);
  EXPECT_TRUE(scroll.IsVertScrollActive());
  scroll.SendMsg(nullptr, kMsgScrollV, 30);
  EXPECT_EQ(row2->m_y, 50);
  scroll.SendMsg(nullptr, kMsgScrollV, 1000);
  EXPECT_EQ(scroll.GetScrollOffset(), 70);
  scroll.SendMsg(nullptr, kMsgScrollV, INT32_MIN);
  EXPECT_EQ(scroll.GetScrollOffset(), 0);
  scroll.RemoveChild(row2, true);
  scroll.SendMsg(nullptr, kMsgScrollV, 100);
  EXPECT_EQ(scroll.GetScrollOffset(), 0) << "a removed child no longer counts";
}

// ClampPos puts a window wholly on the screen (its corner, when it is larger
// than the screen) through its own Move, and leaves one already there alone;
// a child is kept on the screen where its parent stands.
TEST_F(WindowMgrTest, ClampPosKeepsAWindowOnTheScreenThroughItsOwnMove) {
  class Mover : public UIWindow {
   public:
    void Move(int x, int y) override {
      ++moves;
      UIWindow::Move(x, y);
    }
    int moves = 0;
  };
  struct Case {
    int parentX, parentY;  // -1: top-level
    int x, y, w, h;
    int wantX, wantY;
  };
  const Case cases[] = {
      {-1, -1, 750, 580, 100, 50, 700, 550},  // past the right and bottom edges
      {-1, -1, -10, -5, 100, 50, 0, 0},       // past the left and top edges
      {-1, -1, 50, 50, 900, 700, 0, 0},       // larger than the screen
      {-1, -1, 10, 20, 100, 50, 10, 20},      // already on the screen
      {700, 500, 80, 90, 50, 50, 50, 50},     // a child past the corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    UIWindow parent;
    parent.Move(c.parentX, c.parentY);
    auto* window = new Mover();
    window->Create(c.w, c.h);
    window->Move(c.x, c.y);
    if (c.parentX >= 0) parent.AddChild(window);
    std::unique_ptr<Mover> owned(c.parentX >= 0 ? nullptr : window);
    window->moves = 0;
    window->ClampPos();
    EXPECT_EQ(std::make_pair(window->m_x, window->m_y), std::make_pair(c.wantX, c.wantY));
    EXPECT_EQ(window->moves, c.wantX == c.x && c.wantY == c.y ? 0 : 1);
  }
}

TEST_F(WindowMgrTest, ModeBalloonIsPlacedOnScreenAndNeverDangles) {
  plat::ScopedManualClock clock;
  EXPECT_EQ(mode.ShowBalloonText("", 0, 0, 0, 0), 0);
  EXPECT_EQ(mode.ShowBalloonText("a_b", -50, 10, 0x00FF0000, 42), 1);
  ASSERT_EQ(mgr->GetTopWindows().size(), 1u);
  auto* balloon = static_cast<UITransBalloonText*>(mgr->GetTopWindows().back().get());
  EXPECT_EQ(balloon->GetLines(), (std::vector<std::string>{"a b"}));
  EXPECT_EQ(balloon->m_x, -3);
  EXPECT_EQ(balloon->m_tag, 42);
  EXPECT_EQ(balloon->GetTextColor(), 0x0000FFu) << "red in GDI order";
  EXPECT_EQ(balloon->m_backdropArgb, 0x88000000u);
  mode.ShowBalloonText("again", 5000, 5000, 0, 1);
  EXPECT_EQ(mgr->GetTopWindows().size(), 1u) << "the same balloon";
  EXPECT_EQ(balloon->m_x, 800 - balloon->m_w + 3);
  EXPECT_EQ(balloon->m_y, 600 - balloon->m_h + 3);

  mgr->DeleteAllWindows();  // a mode change deletes the balloon behind the mode's back
  mode.ShowBalloonText("new", 10, 10, 0, 0);
  ASSERT_EQ(mgr->GetTopWindows().size(), 1u);
  mode.ExpireBalloonText();
  EXPECT_EQ(mgr->GetTopWindows().size(), 1u) << "kept for 100 ms";
  plat::SleepMs(100);
  mode.ExpireBalloonText();
  EXPECT_TRUE(mgr->GetTopWindows().empty());
  mode.ShowBalloonText("x", 10, 10, 0, 0);
  mgr->DeleteAllWindows();
  mode.HideBalloonText();
}

TEST_F(WindowMgrTest, CompositionOpensTheInputMethodWindowsThroughTheManager) {
  Register(97, 300, 100, 100, 100);
  Probe* frame = Make(97);
  Probe* edit = Child(frame, "edit", 10, 30, 100, 20, true);
  mgr->SetFocus(edit);
  plat::TextInputEvent composing;
  composing.kind = plat::TextInputEvent::Kind::Composition;
  composing.utf8 = "\xED\x95\x9C";  // one Hangul syllable
  mgr->OnTextInput(composing);
  UIWindow* keyStroke = mgr->GetWindow(kWndKeyStroke);
  ASSERT_NE(keyStroke, nullptr);
  EXPECT_EQ(keyStroke->m_x, 110);
  EXPECT_EQ(keyStroke->m_y, 150) << "under the focused edit control";
  plat::TextInputEvent commit;
  commit.utf8 = "\xED\x95\x9C";
  mgr->OnTextInput(commit);
  EXPECT_EQ(mgr->GetWindow(kWndKeyStroke), nullptr);
  EXPECT_EQ(language.GetInputText(), "\xC7\xD1");
}

}  // namespace
