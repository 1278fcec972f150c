#include "windows/social/companion_info_wnds.h"

#include <algorithm>
#include <memory>

#include "app/chat_colour.h"
#include "session/item_data.h"
#include "session/pet_evolution_mgr.h"
#include "session/quest_records.h"
#include "session/session_companions.h"
#include "session/session_inventory.h"
#include "session/session_queries.h"
#include "ui/chat_line.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/social/normal_mb.h"
#include "windows/social/pet_evolution_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/window_class_of.h"
#include "windows/windows_host.h"

namespace {

using CC = CSessionCompanions;

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kStateColour = 0x404040;
constexpr int kFontHeight = 12;
constexpr int kNameEditWidth = 104, kNameEditHeight = 16;
constexpr int kButtonGap = 4, kBottomMargin = 6;
constexpr int kActionRowHeight = 16;  // a row of the action list (window 260)
constexpr int kMsgFeedQuestion = 601;
constexpr int kMsgPetBusy = 598, kMsgPetReady = 600;
constexpr int kMsgIntimacyTooLow = 2573;
constexpr int kMsgEvolutionTitle = 2567;
constexpr int kMsgFeedLabel = 592, kMsgPerformLabel = 593, kMsgAccessoryOffLabel = 595;
constexpr int kYesButton = 164;
constexpr int kPetCommandCheckFood = 1;
constexpr int kMercStatusCommand = 1;
constexpr int kHomunFeedCommand = 1;
constexpr const char* kBoxTitle = "\xB8\xDE\xBC\xBC\xC1\xF6";  // "메세지" (CP949)

// The buttons' faces in the interface folder, with the pressed and hovered
// states beside them.
struct Face {
  int id;
  const char* stem;
};
constexpr Face kFaces[] = {
    {UICompanionInfoWnd::kRenameId, "btn_rename"}, {UICompanionInfoWnd::kFeedId, "btn_feed"},
    {UICompanionInfoWnd::kSkillsId, "btn_skill"},  {UICompanionInfoWnd::kActionsId, "btn_action"},
    {UICompanionInfoWnd::kUpdateId, "btn_update"}, {UICompanionInfoWnd::kBottomCloseId, "btn_close"}};

const char* StemOf(int id) {
  for (const Face& face : kFaces)
    if (face.id == id) return face.stem;
  return "btn_close";
}

UIBitmapButton* MakeFaceButton(UIWindow& wnd, int id, int x, int y) {
  const std::string stem = StemOf(id);
  return MakeBitmapButton(wnd, id, x, y, UiPath(stem + ".bmp"), UiPath(stem + "_a.bmp"), UiPath(stem + "_b.bmp"));
}

// Server values reach the screen as numbers only, never through a format.
std::string Num(int64_t value) { return std::to_string(value); }

std::string ItemNameOf(int itemId) {
  CItemData item;
  item.SetItemId(itemId);
  item.m_identified = 1;
  return item.GetItemName();
}

std::string PetNameOfEgg(int egg) {
  CSessionQueries& queries = SessionQueries();
  const int petClass = queries.GetPetJobByEggItem(egg);
  if (petClass == -1) return Num(egg);
  const char* name = queries.GetPetString(petClass);
  return name && *name ? std::string(name) : Num(egg);
}

}  // namespace

// --- The shared frame -------------------------------------------------------

void UICompanionInfoWnd::OnCreate(int width, int height) {
  MakeBaseButton(*this);
  MakeCloseButton(*this, "", width);
  const std::vector<int> ids = BottomButtons();
  // Right-aligned along the bottom edge, in the order given.
  std::vector<int> widths;
  int total = 0;
  for (int id : ids) {
    int w = 0;
    UiBitmapSize(UiPath(std::string(StemOf(id)) + ".bmp"), &w, nullptr);
    widths.push_back(w);
    total += w + kButtonGap;
  }
  int x = width - total - kButtonGap;
  for (size_t i = 0; i < ids.size(); ++i) {
    int h = 0;
    UiBitmapSize(UiPath(std::string(StemOf(ids[i])) + ".bmp"), nullptr, &h);
    MakeFaceButton(*this, ids[i], x + kButtonGap, height - h - kBottomMargin);
    x += widths[i] + kButtonGap;
  }
}

UIBitmapButton* UICompanionInfoWnd::Button(int id) const {
  for (UIWindow* child : m_children)
    if (child->m_id == id)
      if (auto* button = dynamic_cast<UIBitmapButton*>(child)) return button;
  return nullptr;
}

void UICompanionInfoWnd::MakeNameRow(const char* name, int renameRequest) {
  m_renameRequest = renameRequest;
  m_nameEdit = new UIEditCtrl();
  m_nameEdit->Create(kNameEditWidth, kNameEditHeight);
  m_nameEdit->Move(kValueX, RowY(0) - 2);
  m_nameEdit->SetMaxLength(kNameLength);
  m_nameEdit->SetFrameColor(173, 173, 173);
  m_nameEdit->SetText(name);
  AddChild(m_nameEdit);
  MakeFaceButton(*this, kRenameId, kValueX + kNameEditWidth + kButtonGap, RowY(0) - 3);
}

void UICompanionInfoWnd::AskToFeed() {
  auto* box = new UINormalMB();
  SNormalMBParam param;
  param.owner = this;
  param.text = GetMsgStr(kMsgFeedQuestion);
  param.buttonKind = 2;
  param.yesIsDefault = 1;
  param.title = kBoxTitle;
  box->Setup(param);
  WindowMgr().AddWindow(box);
}

UIBarGraphPlayerHp* UICompanionInfoWnd::MakeBar(bool sp, int row, int* current, int* maximum) {
  UIBarGraphPlayerHp* bar = sp ? new UIBarGraphPlayerSp() : new UIBarGraphPlayerHp();
  bar->Create(kBarWidth, kBarHeight);
  bar->Move(kValueX, RowY(row) + 2);
  bar->SetValueSource(current, maximum);
  AddChild(bar);
  return bar;
}

UIBarGraph4* UICompanionInfoWnd::MakeGauge(int row, int* current, int* maximum, bool keepColour) {
  auto* gauge = new UIBarGraph4();
  gauge->Create(kBarWidth, kBarHeight);
  gauge->Move(kValueX, RowY(row) + 2);
  gauge->m_keepColour = keepColour ? 1 : 0;
  gauge->SetValueSource(current, maximum);
  AddChild(gauge);
  return gauge;
}

void UICompanionInfoWnd::DrawValue(int row, const std::string& text) {
  TextOut(kValueX, RowY(row), text, 0, 0, kFontHeight, kBlack, false);
}

void UICompanionInfoWnd::OnDraw() {
  DrawBodyBackground(*this, kTitleStripHeight, m_w, "");
  DrawTitleBar(*this, true, Title(), m_w);
  const std::vector<std::string> labels = Labels();
  for (size_t i = 0; i < labels.size(); ++i)
    TextOut(kLabelX, RowY(static_cast<int>(i)), labels[i], 0, 0, kFontHeight, kBlack, true);
  DrawValues();
}

intptr_t UICompanionInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kNormalMBNotice) {
        if (b == kYesButton) OnFeedConfirmed();
        return 0;
      }
      if (a == kCloseId || a == kBottomCloseId) {
        WindowMgr().DeleteWindow(m_id);
        return 0;
      }
      if (a == kRenameId) {
        const std::string name = m_nameEdit ? m_nameEdit->GetText() : "";
        if (!name.empty() && m_renameRequest != 0)
          SendGameModeRequest(m_renameRequest, reinterpret_cast<intptr_t>(name.c_str()));
        return 0;
      }
      if (a == kFeedId) {
        AskToFeed();
        return 0;
      }
      OnButton(static_cast<int>(a));
      return 0;
    case kMsgReread:
    case kMsgRefresh:
      Invalidate();
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- The pet ----------------------------------------------------------------

UIPetInfoWnd::UIPetInfoWnd() { m_id = kWndPetInfo; }
UIPetInfoWnd::~UIPetInfoWnd() = default;

void UIPetInfoWnd::OnCreate(int width, int height) {
  UICompanionInfoWnd::OnCreate(width, height);
  MakeNameRow(SessionCompanions().OwnPetName(), kReqPetRename);
}

const char* UIPetInfoWnd::Title() const { return "Pet"; }

std::vector<std::string> UIPetInfoWnd::Labels() const { return {"Name", "Intimacy", "Fullness", "Accessory"}; }

std::vector<int> UIPetInfoWnd::BottomButtons() const { return {kActionsId, kBottomCloseId}; }

void UIPetInfoWnd::SetPetName(const std::string& name) {
  if (m_nameEdit) m_nameEdit->SetText(name.substr(0, kNameLength).c_str());
  Invalidate();
}

int UIPetInfoWnd::PetEgg() {
  const int index = SessionCompanions().PetItemIndex();
  CSessionInventory& inventory = SessionInventory();
  if (index < 0 || !inventory.HasInventoryIndex(index)) return -1;
  return inventory.GetInventoryItemByIndex(index).GetIdNumber();
}

void UIPetInfoWnd::DrawValues() {
  CSessionCompanions& pet = SessionCompanions();
  char word[CC::kPetWordSize] = {};
  CC::GetPetIntimacyName(pet.PetStateWords()[1], word);
  DrawValue(1, word);
  CC::GetPetHungerName(pet.PetStateWords()[2], word);
  DrawValue(2, word);
  DrawValue(3, pet.m_petAccessory != 0 ? ItemNameOf(pet.m_petAccessory) : std::string("None"));
  const int state = SessionQuestData().petC != 0 ? kMsgPetBusy : kMsgPetReady;
  TextOut(kLabelX, RowY(4) + 4, GetMsgStr(state), 0, 0, kFontHeight, kStateColour, false);
}

void UIPetInfoWnd::OnButton(int id) {
  if (id == kActionsId) OpenActions();
}

void UIPetInfoWnd::OpenActions() {
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.GetWindow(kWndComboDropID)) {
    mgr.DeleteWindow(kWndComboDropID);
    return;
  }
  UIWindow* list = mgr.MakeWindow(kWndComboDropID);
  if (!list) return;
  const auto add = [list](const std::string& text, int id, int extra) {
    list->SendMsg(nullptr, kMsgComboAdd, reinterpret_cast<intptr_t>(text.c_str()), id, extra);
  };
  add(GetMsgStr(kMsgFeedLabel), kActionFeed, 0);
  add(GetMsgStr(kMsgPerformLabel), kActionPerform, 0);
  add(GetMsgStr(kMsgAccessoryOffLabel), kActionAccessoryOff, 0);
  int rows = 3;
  const int egg = PetEgg();
  if (const CPetEvolutionMgr* recipes = CPetEvolutionMgr::GetInstance(); recipes && egg != -1) {
    const auto [found, evolved] = recipes->GetRecipe(egg);
    for (const int32_t target : evolved) {
      if (!found || target == 0) continue;
      add(std::string(GetMsgStr(kMsgEvolutionTitle)) + ": " + PetNameOfEgg(target), kActionEvolve, target);
      ++rows;
    }
  }
  UIBitmapButton* opener = Button(kActionsId);
  const int width = std::max(opener ? opener->m_w : 0, m_w / 2);
  list->Resize(width, rows * kActionRowHeight);
  if (auto* sink = dynamic_cast<UIComboBoxOwnerSink*>(list)) sink->SetOwner(this);
  int x = opener ? opener->m_x : 0, y = opener ? opener->m_y + opener->m_h : m_h;
  LocalToScreen(&x, &y);
  // Kept on the screen: a list below the window's bottom row opens upward.
  if (y + list->m_h > mgr.GetScreenHeight()) y -= list->m_h + (opener ? opener->m_h : 0);
  x = std::clamp(x, 0, std::max(0, mgr.GetScreenWidth() - list->m_w));
  list->Move(x, std::max(0, y));
}

void UIPetInfoWnd::ChooseAction(int action, int evolvedEgg) {
  switch (action) {
    case kActionFeed:
      AskToFeed();
      break;
    case kActionPerform:
    case kActionAccessoryOff:
      SendGameModeRequest(kReqPetCommand, action);
      break;
    case kActionEvolve: {
      if (SessionCompanions().PetStateWords()[1] < kEvolveIntimacy) {
        ShowChatLine(GetMsgStr(kMsgIntimacyTooLow), kChatRed);
        break;
      }
      if (UIWindow* evolution = WindowMgr().MakeWindow(kWndPetEvolution))
        evolution->SendMsg(this, UIPetEvolutionWnd::kMsgSetPets, PetEgg(), evolvedEgg);
      break;
    }
    default:
      break;
  }
}

void UIPetInfoWnd::OnFeedConfirmed() { SendGameModeRequest(kReqPetCommand, kActionFeed, 0, kPetCommandCheckFood); }

intptr_t UIPetInfoWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgComboChoice) {
    UIWindowMgr& mgr = WindowMgr();
    if (mgr.GetWindow(kWndComboDropID)) mgr.DeleteWindow(kWndComboDropID);
    ChooseAction(static_cast<int>(a), static_cast<int>(b));
    Invalidate();
    return 0;
  }
  return UICompanionInfoWnd::SendMsg(sender, message, a, b, c, d);
}

// --- The homunculus ---------------------------------------------------------

UIHomunInfoWnd::UIHomunInfoWnd() { m_id = kWndHomun; }
UIHomunInfoWnd::~UIHomunInfoWnd() = default;

const char* UIHomunInfoWnd::Title() const { return "Homunculus"; }

std::vector<std::string> UIHomunInfoWnd::Labels() const {
  return {"Name", "Level", "HP", "SP", "Exp", "Fullness", "Intimacy", "Skill pts"};
}

std::vector<int> UIHomunInfoWnd::BottomButtons() const { return {kFeedId, kSkillsId, kBottomCloseId}; }

void UIHomunInfoWnd::OnCreate(int width, int height) {
  UICompanionInfoWnd::OnCreate(width, height);
  CSessionCompanions& s = SessionCompanions();
  MakeNameRow(s.HomunName(), kReqHomunRename);
  MakeBar(false, 2, &s.HomunWord(CC::kHomunHp), &s.HomunWord(CC::kHomunMaxHp));
  MakeBar(true, 3, &s.HomunWord(CC::kHomunSp), &s.HomunWord(CC::kHomunMaxSp));
  m_expGauge = MakeGauge(4, &s.HomunWord(CC::kHomunExp), &s.HomunWord(CC::kHomunExpNeeded), true);
  m_fullnessGauge = MakeGauge(5, &s.HomunWord(CC::kHomunFullness), &m_fullnessMax, false);
}

void UIHomunInfoWnd::DrawValues() {
  CSessionCompanions& s = SessionCompanions();
  DrawValue(1, Num(s.HomunWord(CC::kHomunLevel)));
  DrawValue(6, Num(s.HomunWord(CC::kHomunIntimacy)));
  DrawValue(7, Num(s.HomunWord(CC::kHomunSkillPoints)));
}

void UIHomunInfoWnd::OnButton(int id) {
  if (id == kSkillsId) ToggleWindow(kWndHomunSkillList);
}

void UIHomunInfoWnd::OnFeedConfirmed() { SendGameModeRequest(kReqHomunCommand, kHomunFeedCommand); }

// --- The mercenary ----------------------------------------------------------

UIMerInfoWnd::UIMerInfoWnd() { m_id = kWndMerc; }
UIMerInfoWnd::~UIMerInfoWnd() = default;

const char* UIMerInfoWnd::Title() const { return "Mercenary"; }

std::vector<std::string> UIMerInfoWnd::Labels() const {
  return {"Name", "Level", "HP", "SP", "Loyalty", "Kills", "Summons"};
}

std::vector<int> UIMerInfoWnd::BottomButtons() const { return {kUpdateId, kSkillsId, kBottomCloseId}; }

void UIMerInfoWnd::OnCreate(int width, int height) {
  UICompanionInfoWnd::OnCreate(width, height);
  CSessionCompanions& s = SessionCompanions();
  MakeBar(false, 2, &s.MercWord(CC::kMercHp), &s.MercWord(CC::kMercMaxHp));
  MakeBar(true, 3, &s.MercWord(CC::kMercSp), &s.MercWord(CC::kMercMaxSp));
}

void UIMerInfoWnd::DrawValues() {
  CSessionCompanions& s = SessionCompanions();
  TextOut(kValueX, RowY(0), s.MercName(), 0, 0, kFontHeight, kBlack, false);
  DrawValue(1, Num(s.MercWord(CC::kMercLevel)));
  DrawValue(4, Num(s.MercWord(CC::kMercLoyalty)));
  DrawValue(5, Num(s.MercWord(CC::kMercKillCount)));
  DrawValue(6, Num(s.MercWord(CC::kMercSummonCount)));
}

void UIMerInfoWnd::OnButton(int id) {
  if (id == kSkillsId) ToggleWindow(kWndMercSkillList);
  if (id == kUpdateId) SendGameModeRequest(kReqMercCommand, kMercStatusCommand);
}

// --- Registration -----------------------------------------------------------

void RegisterCompanionInfoWindows(UIWindowMgr& mgr) {
  // Beside the status window's place, each companion a little lower.
  const auto placeAt = [](int offset) {
    return [offset](int, int, int* x, int* y) {
      *x = CenterToScreenWidth(185) + offset;
      *y = ScaleToScreenHeight(140) + offset;
    };
  };
  UIWindowClass pet = ClassOf<UIPetInfoWnd>(UIPetInfoWnd::kWidth, UIPetInfoWnd::kHeight);
  pet.place = placeAt(0);
  // The action list answers to the pet window only.
  pet.onClose = [](UIWindowMgr& m, UIWindow&) { m.DeleteWindow(kWndComboDropID); };
  mgr.RegisterWindowClass(kWndPetInfo, std::move(pet));
  UIWindowClass homun = ClassOf<UIHomunInfoWnd>(UIHomunInfoWnd::kWidth, UIHomunInfoWnd::kHeight);
  homun.place = placeAt(24);
  mgr.RegisterWindowClass(kWndHomun, std::move(homun));
  UIWindowClass merc = ClassOf<UIMerInfoWnd>(UIMerInfoWnd::kWidth, UIMerInfoWnd::kHeight);
  merc.place = placeAt(48);
  mgr.RegisterWindowClass(kWndMerc, std::move(merc));
}
