#include "windows/styling/second_costume_wnd.h"

#include <memory>

#include "3dlib/world.h"
#include "app/lua_bridge.h"
#include "platform/clock.h"
#include "session/login_records.h"
#include "session/session_ids.h"
#include "session/session_lookups.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/list_box_variants.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/styling/styling_goods.h"
#include "world/game_actor.h"
#include "world/mode_services.h"

namespace {

constexpr const char* kListFunctions[3] = {"_get_DressHeadPaletteList", "_get_Headstylelist",
                                           "_get_DressBodyPaletteList"};
constexpr const char* kCostumeFunction = "_get_dresslist";
constexpr int kCategoryTexts[4] = {2763, 2764, 2765, 2766};

CLuaBridge* Lua() { return SessionScripts().m_luaBridge; }

}  // namespace

bool UISecondCostumeWnd::IsPlayerMounted() {
  const CWorld* world = RunningWorld();
  const CGameActor* player = world ? dynamic_cast<const CGameActor*>(world->m_player) : nullptr;
  // The actor's body style is the mount it shows (0: none).
  return player && player->m_bodyStyle != 0;
}

UISecondCostumeWnd::UISecondCostumeWnd() : m_startTime(plat::GetTickMs()) { m_id = kWndSecondCostume; }
UISecondCostumeWnd::~UISecondCostumeWnd() = default;

void UISecondCostumeWnd::LoadLists() {
  const int sex = SessionStatus().GetSex();
  const int job = SessionStatus().GetDisplayJob();
  for (int category = 0; category < kCategories; ++category) {
    std::vector<SDressRoomEntry>& list = m_lists[static_cast<size_t>(category)];
    list.clear();
    for (int i = 1; i <= kMaxEntries; ++i) {
      const char* name = nullptr;
      int value = 0;
      const bool ok = category == kCostume
                          ? CallLuaFunction(Lua(), kCostumeFunction, "ddd>sd", sex, job, i, &name, &value)
                          : CallLuaFunction(Lua(), kListFunctions[category], "dd>sd", sex, i, &name, &value);
      if (!ok || !name) break;
      list.push_back({name, value});
    }
  }
}

void UISecondCostumeWnd::OnCreate(int width, int height) {
  LoadLists();
  const styling::CurrentLook now = styling::GetCurrentLook();
  const int current[kCategories] = {now.hairColour, now.hairStyle, now.clothesColour, now.costume};
  for (int category = 0; category < kCategories; ++category) {
    const auto& list = m_lists[static_cast<size_t>(category)];
    int& selection = m_selection[static_cast<size_t>(category)];
    selection = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].value == current[category]) {
        selection = static_cast<int>(i);
        break;
      }
    }
  }
  MakeCloseButton(*this, "Close", width);
  m_list = new UIListBoxNavi();
  m_list->Create(4, 40, width - 212, 160, 0);
  m_list->m_bgRed = m_list->m_bgGreen = m_list->m_bgBlue = 210;
  m_list->m_id = kListId;
  AddChild(m_list);
  FillList();
  m_combo = new UIComboBoxDefWnd();
  m_combo->m_dropHeight = 67;
  m_combo->m_bgRed = m_combo->m_bgGreen = m_combo->m_bgBlue = 232;
  m_combo->m_frameRed = m_combo->m_frameGreen = m_combo->m_frameBlue = 100;
  m_combo->Create(width - 212, 18);
  m_combo->Move(4, 20);
  AddChild(m_combo);
  for (int i = 0; i < kCategories; ++i) m_combo->AddItem(GetMsgStr(kCategoryTexts[i]), static_cast<uint32_t>(i));
  m_combo->SetCurSel(m_category);
  const std::string left = UiPath("scroll1left.bmp"), right = UiPath("scroll1right.bmp");
  MakeBitmapButton(*this, kTurnLeftId, width - 202, 110, left, left, left);
  MakeBitmapButton(*this, kTurnRightId, width - 19, 110, right, right, right);
}

void UISecondCostumeWnd::FillList() {
  if (!m_list) return;
  m_list->ResetContent();
  for (const SDressRoomEntry& entry : m_lists[static_cast<size_t>(m_category)]) m_list->AddItem(entry.name);
  m_list->m_curSel = m_selection[static_cast<size_t>(m_category)];
  m_list->Invalidate();
  Invalidate();
}

int UISecondCostumeWnd::ChosenValue(int category) const {
  const auto& list = m_lists[static_cast<size_t>(category)];
  const int selection = m_selection[static_cast<size_t>(category)];
  if (selection < 0 || static_cast<size_t>(selection) >= list.size()) return 0;
  return list[static_cast<size_t>(selection)].value;
}

styling::CharacterPicture UISecondCostumeWnd::BuildPicture(bool mounted) const {
  CSessionNameTables& names = SessionNameTables();
  const int job = SessionStatus().GetDisplayJob();
  const int sex = SessionStatus().GetSex();
  const styling::CurrentLook now = styling::GetCurrentLook();
  const int hairPalette = ChosenValue(kHairPalette), bodyPalette = ChosenValue(kBodyPalette);
  const int costume = ChosenValue(kCostume);
  int hairStyle = ChosenValue(kHairStyle);
  styling::CharacterPicture picture;
  if (now.garment > 0) {
    picture.act[0] = picture.act[6] = names.GetRobeActName(job, sex, now.garment, mounted);
    picture.spr[0] = picture.spr[6] = names.GetRobeSprName(job, sex, now.garment, mounted);
    picture.garmentOnTop = SessionLookups().IsDrawOnTop(m_direction, 0, mounted);
  }
  const int bodyJob = mounted ? CSessionIds::GetAltBodyJob(job) : job;
  picture.act[1] = names.GetBodyActName(bodyJob, sex, costume);
  picture.spr[1] = names.GetBodySprName(bodyJob, sex, costume);
  int head = hairStyle;
  picture.act[2] = names.GetHeadActName(job, sex, &head);
  picture.spr[2] = names.GetHeadSprName(job, sex, &head);
  // The first, second and third headgear: lower, top and mid.
  const int views[3] = {now.lower, now.top, now.mid};
  for (int i = 0; i < 3; ++i) {
    int gearHead = hairStyle;
    picture.act[3 + i] = names.GetAccessoryActName(job, sex, &gearHead, views[i]);
    picture.spr[3 + i] = names.GetAccessorySprName(job, sex, &gearHead, views[i]);
  }
  picture.order = styling::OrderHeadgear({2, 3, 4}, {views[0], views[1], views[2]});
  if (hairPalette != 0) picture.headPalette = names.GetHeadPaletteName(hairStyle, job, sex, hairPalette);
  if (bodyPalette != 0) {
    const int paletteJob = mounted && costume > 0 ? CSessionIds::GetAltBodyJob(job) : job;
    picture.bodyPalette = names.GetBodyPaletteName(paletteJob, sex, bodyPalette, costume);
  }
  return picture;
}

void UISecondCostumeWnd::OnDraw() {
  const int barHeight = DrawTitleBar(*this, true, "Dress Room", 0);
  DrawBodyBackground(*this, 17, 0, "");
  DrawUiBitmap(*this, m_w - 204, barHeight + 3, BasicInterfacePath("dressroomback.bmp"), false);
  const styling::CurrentLook now = styling::GetCurrentLook();
  styling::LayerPlacement placement;
  placement.direction = m_direction;
  placement.startTime = m_startTime;
  placement.originX = m_w - 104;
  placement.originY = m_h - 35;
  placement.skipTinyImages = true;
  const int raisedView = now.top;
  placement.extraOffset = [raisedView](int layer, int* dx, int* dy) {
    if (layer == styling::kLayerGear2 && (raisedView == 181 || raisedView == 197)) *dy -= 7;
  };
  styling::DrawPlannedLayers(*this, styling::PlanLayers(BuildPicture(IsPlayerMounted())), placement, &m_headOffsetX,
                             &m_headOffsetY);
}

intptr_t UISecondCostumeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgComboChoice) {
    if (a >= 0 && a < kCategories) {
      m_category = static_cast<int>(a);
      FillList();
    }
    return 0;
  }
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  switch (a) {
    case kCloseButtonId:
      WindowMgr().DeleteWindow(kWndSecondCostume);
      break;
    case kTurnRightId:
      m_direction = m_direction == 0 ? 7 : m_direction - 1;
      Invalidate();
      break;
    case kTurnLeftId:
      m_direction = m_direction == 7 ? 0 : m_direction + 1;
      Invalidate();
      break;
    case kListId:
      if (m_list && m_list->m_curSel != -1) {
        m_selection[static_cast<size_t>(m_category)] = m_list->m_curSel;
        Invalidate();
      }
      break;
    default:
      break;
  }
  return 0;
}

void RegisterSecondCostumeWindow(UIWindowMgr& mgr) {
  UIWindowClass room;
  room.construct = [] { return std::make_unique<UISecondCostumeWnd>(); };
  room.width = UISecondCostumeWnd::kWidth;
  room.height = UISecondCostumeWnd::kHeight;
  room.place = [](int, int, int* x, int* y) {
    *x = CenterToScreenWidth(200);
    *y = ScaleToScreenHeight(200) + 46;
  };
  mgr.RegisterWindowClass(kWndSecondCostume, std::move(room));
}
