#include "tools/hud_data_writer.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/data_writer.h"
#include "tools/label_painter.h"
#include "tools/picture_writer.h"
#include "tools/pixel_painter.h"
#include "tools/sprite_pair_writer.h"
#include "tools/ui_bitmap_writer.h"
#include "windows/hotkey_guide_keys.h"

namespace tools {

namespace {

constexpr uint32_t kKey = 0xFFFF00FF;  // the colour key: transparent in the windows

using Picture = ArgbPicture;
using Writer = UiBitmapWriter;

const char* const kNumbered[3] = {"1.bmp", "2.bmp", "3.bmp"};
const char* const kLettered[3] = {"_a.bmp", "_b.bmp", "_c.bmp"};
const char* const kUnderNumbered[3] = {"_1.bmp", "_2.bmp", "_3.bmp"};
const char* const kAbc[3] = {"a.bmp", "b.bmp", "c.bmp"};
const char* const kOffOn[3] = {"_off.bmp", "_on.bmp", nullptr};
const char* const kSortEndings[3] = {".bmp", "_over.bmp", "_press.bmp"};
const char* const kBasketEndings[3] = {".bmp", "_a.bmp", "_b.bmp"};
const char* const kOutOverPress[3] = {"_out.bmp", "_over.bmp", "_press.bmp"};

void WriteFramePictures(Writer& w) {
  const std::string basic = "basic_interface/";
  Picture left(12, 17, kHudTitleBar), mid(8, 17, kHudTitleBar), right(12, 17, kHudTitleBar);
  for (Picture* p : {&left, &mid, &right}) p->Fill(0, 16, p->width, 1, kHudTitleBarEdge);
  left.Fill(0, 0, 1, 17, kHudTitleBarEdge);
  right.Fill(11, 0, 1, 17, kHudTitleBarEdge);
  w.Bmp(basic + "titlebar_left.bmp", left);
  w.Bmp(basic + "titlebar_mid.bmp", mid);
  w.Bmp(basic + "titlebar_right.bmp", right);
  for (const auto& [stem, mark] :
       {std::pair{"sys_base", Mark::kDot}, std::pair{"sys_close", Mark::kCross}, std::pair{"sys_mini", Mark::kMinus}}) {
    w.Button(basic + stem, mark, kOffOn, 11, 11, 0xFFC8D2E6);
  }
  for (const char* part : {"left", "mid", "right"}) {
    w.Bmp(basic + "btnbar_" + part + ".bmp", Picture(part == std::string("mid") ? 8 : 12, 21, kHudTitleBar));
  }

  Picture chip(32, 8, 0xFFFFFFFF);
  chip.Fill(14, 6, 1, 1, kHudChipFrame);
  chip.Fill(2, 2, 1, 1, kHudChipBody);
  chip.Fill(6, 1, 1, 1, kHudChipSharingBox);
  chip.Fill(6, 2, 1, 1, 0xFFB4C8F0);
  chip.Fill(22, 2, 1, 1, kHudChipLoading);
  chip.Fill(26, 2, 1, 1, 0xFF505A6E);  // flat bars: frame
  chip.Fill(30, 2, 1, 1, 0xFFD8DCE4);  // flat bars: background
  chip.Fill(2, 6, 1, 1, kHudExpBar);   // flat bars: fill (experience)
  w.Bmp("colorchip.bmp", chip);
  Picture checked(11, 11, 0xFFFFFFFF), unchecked(11, 11, 0xFFFFFFFF);
  checked.Frame(0xFF404040);
  unchecked.Frame(0xFF404040);
  checked.Fill(3, 3, 5, 5, 0xFF203050);
  w.Bmp("checkbox_1.bmp", checked);
  w.Bmp("checkbox_0.bmp", unchecked);
}

void WriteBasicWindowPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  Picture face(220, 134, kHudBasicFace);
  face.Frame(kHudChipFrame);
  w.Bmp(basic + "basewin_bg2.bmp", face);
  // The HP and SP gauges: a background, then blue (red below a quarter) pieces.
  Picture gaugeBg(135, 9, 0xFF404858);
  w.Bmp(basic + "gze_bg1.bmp", gaugeBg);
  for (const auto& [colour, argb] : {std::pair{"blue", kHudGaugeBlue}, std::pair{"red", kHudGaugeRed}}) {
    w.Bmp(basic + "gze" + colour + "_left.bmp", Picture(4, 9, argb));
    w.Bmp(basic + "gze" + colour + "_mid.bmp", Picture(1, 9, argb));
    w.Bmp(basic + "gze" + colour + "_right.bmp", Picture(4, 9, argb));
  }
  // The button row: eight 27 x 20 buttons fill a row of the basic window's width.
  w.ButtonRow({{basic + "info", "Info", kNumbered},
               {basic + "skill", "Skill", kNumbered},
               {basic + "item", "Item", kNumbered},
               {basic + "map", "Map", kNumbered},
               {basic + "party", "Party", kNumbered},
               {basic + "guild", "Guild", kNumbered},
               {basic + "quest", "Quest", kNumbered},
               {basic + "option", "Opt", kNumbered},
               {basic + "booking", "Find", kNumbered},
               {basic + "btn_battle_field", "War", kNumbered},
               {"replay_interface/rec", "Rec", kNumbered},
               {"navigation_interface/btn_Navigation", "Navi", kLettered},
               {basic + "btn_bank", "Bank", kLettered},
               {basic + "btn_status", "Stat", kLettered},
               {basic + "tqdexsystem/renewal/mail", "Mail", kUnderNumbered},
               {"TQ_menu_icon/achievement", "Feat", kUnderNumbered}},
              27, 20);
}

void WriteChatPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  Picture grip(5, 24, 0xFFB4BECF);
  grip.Fill(2, 4, 1, 16, 0xFF6E7C96);
  w.Bmp(basic + "dialog_mid.bmp", grip);
  Picture input(600, 24, kHudInputRow);
  input.Fill(0, 0, 600, 1, 0xFF8E8E8E);
  w.Bmp(basic + "dialog_bg.bmp", input);
  // The party finder's whisper button.
  w.Bmp(basic + "direct_chat.bmp", MarkFace(16, 16, 0, kHudButton, Mark::kDot));
  // The whisper list's button on the input row.
  const char* const kDialogFaces[3] = {"0.bmp", "1.bmp", "2.bmp"};
  w.Button(basic + "dialog_btn", Mark::kDown, kDialogFaces, 12, 16);
  // The chat window's corner buttons: detach (also the next page of the
  // guild storage log), options, add a tab (also a closed tree branch) and
  // remove one (an open branch). Two faces each: normal and over.
  const char* const kTwoFaces[3] = {"_a.bmp", "_b.bmp", nullptr};
  for (const auto& [stem, mark] : {std::pair{"stickoff", Mark::kRight}, std::pair{"battle_option", Mark::kPlus},
                                   std::pair{"battle_option2", Mark::kDot}, std::pair{"wnd_mini", Mark::kMinus}}) {
    w.Button(basic + stem, mark, kTwoFaces, 11, 11, 0xFFC8D2E6);
  }
  // The tab filter window's mark of a kind left out (also the quest
  // windows' mark of an offline member), and the two icons of the minimised
  // tab bar (lit and dark).
  w.Bmp(basic + "grp_offline.bmp", Picture(8, 8, 0xFF909090));
  for (const auto& [icon, colour] : {std::pair{"st_a.tga", 0xFF40A0E0u}, std::pair{"st_b.tga", 0xFF506070u},
                                     std::pair{"bt_a.tga", 0xFFE0A040u}, std::pair{"bt_b.tga", 0xFF706050u}}) {
    const std::vector<uint8_t> tga = tools::WriteTga(32, 32, std::vector<uint32_t>(32 * 32, colour), 32, false);
    w.Text(kUiHostFolder + basic + icon, std::string_view(reinterpret_cast<const char*>(tga.data()), tga.size()));
  }
  for (const char* icon : {"chatmode_on", "chatmode_off", "lock_dragwnd", "unlock_dragwnd"}) {
    Picture p(12, 11, kKey);
    p.Fill(2, 2, 8, 7, std::string(icon).find("_on") != std::string::npos ? 0xFF40A040 : 0xFF909090);
    w.Bmp(basic + icon + ".bmp", p);
  }
  // The arrows of the chat history's scroll bar (10 wide) and of the lighter
  // lists' (9 wide): a pale square with a dark arrowhead.
  for (const int size : {10, 9}) {
    const std::string suffix = size == 10 ? ".bmp" : "1.bmp";
    for (const bool up : {true, false}) {
      Picture p(size, size, 0xFFD8DCE4);
      p.Frame(0xFF6E7C96);
      for (int row = 0; row < 3; ++row) {
        const int y = up ? 3 + row : size - 4 - row;
        p.Fill(size / 2 - row, y, 2 * row + 1, 1, 0xFF303848);
      }
      w.Bmp(basic + (up ? "dialscr_up" : "dialscr_down") + suffix, p);
    }
  }
}

// The escape choice box's face and the choice buttons of the exit boxes and
// the Esc menu (the message box face and the OK and Cancel buttons come with
// the login data).
void WriteSystemBoxPictures(Writer& w) {
  Picture box(280, 143, kHudChipBody);
  box.Fill(0, 0, 280, 17, kHudTitleBar);
  box.Frame(kHudChipFrame);
  w.Bmp("win_msgbox1.bmp", box);
  struct EscButton {
    const char* stem;
    const char* label;
    uint32_t colour;
  };
  const EscButton escButtons[] = {{"esc_01", "Character select", 0xFF7FA0D0},
                                  {"esc_001", "Graphics", 0xFF9FB0D8},
                                  {"esc_02", "Cancel", 0xFFB0B0B0},
                                  {"esc_03", "Exit the game", 0xFFD08070},
                                  {"esc_04", "Restart", 0xFF80C090},
                                  {"esc_05", "Revive with an item", 0xFFD0C070},
                                  {"esc_08", "Hot keys", 0xFFA090D0},
                                  {"esc_09", "Exit", 0xFFD08070},
                                  {"esc_10", "Revive at the save point", 0xFF80C0C0}};
  for (const EscButton& b : escButtons) w.Button(b.stem, b.label, kAbc, 222, 20, b.colour);
}

// The item windows: the grid's cells and borders, the bottom bar of style 2,
// the resize grip, the inventory's switches and buttons, the shop baskets'
// buttons, the amount box's system-box tiles and the swap-set marks.
void WriteItemWindowPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  const std::string inventory = "inventory/";
  w.Bmp(basic + "itemwin_left.bmp", Picture(20, 8, kHudChipBody));
  w.Bmp(basic + "itemwin_right.bmp", Picture(20, 8, kHudChipBody));
  Picture cell(32, 32, kHudItemCell);
  cell.Frame(kHudChipFrame);
  w.Bmp(basic + "itemwin_mid.bmp", cell);
  Picture lockedCell(32, 32, 0xFFE8D0D0);
  lockedCell.Frame(kHudChipFrame);
  w.Bmp(inventory + "itemwin_mid_lock.bmp", lockedCell);
  Picture newMark(32, 32, kKey);
  newMark.Fill(1, 1, 6, 6, 0xFFE04040);
  w.Bmp(basic + "new_item.bmp", newMark);
  w.Bmp(inventory + "itemwin_new_lock.bmp", newMark);
  for (const char* style : {"2", "3"}) {
    for (const char* part : {"left", "mid", "right"})
      w.Bmp(basic + "btnbar_" + part + style + ".bmp", Picture(part == std::string("mid") ? 8 : 12, 21, kHudTitleBar));
  }
  Picture grip(16, 16, kKey);
  for (int i = 0; i < 4; ++i) grip.Fill(12 - 3 * i, 13, 2, 2, kHudChipFrame);
  w.Bmp("btn_resize.bmp", grip);

  // The drop lock and compare switches: pressed while on.
  for (const char* stem : {"item_drop_lock", "item_compare"}) {
    const int size = std::string(stem) == "item_compare" ? 12 : 14;
    w.Bmp(inventory + stem + "_on.bmp", MarkFace(size, 11, 2, kHudButton, Mark::kDot));
    w.Bmp(inventory + stem + "_off.bmp", MarkFace(size, 11, 0, kHudButton, Mark::kDot));
  }
  w.Bmp(inventory + "icon_num.bmp", MarkFace(10, 10, 0, 0xFFC8D2E6, Mark::kDot));
  w.Bmp(inventory + "bt_close.bmp", MarkFace(11, 11, 0, 0xFFC8D2E6, Mark::kCross));
  const char* const kDealLockOff[3] = {"_off.bmp", "_over.bmp", "_press.bmp"};
  const char* const kDealLockOn[3] = {"_on.bmp", "_on_over.bmp", "_on_press.bmp"};
  w.Button(inventory + "bt_itemDeal_lock", "Lock", kDealLockOff, 30, 16);
  w.Button(inventory + "bt_itemDeal_lock", "Lock", kDealLockOn, 30, 16, 0xFFD08070);
  w.Button(inventory + "bt_sort", "Sort", kSortEndings, 30, 16);
  Picture notice(242, 26, 0xFF404858);
  notice.Frame(kHudChipFrame);
  w.Bmp(inventory + "popup_itemDeal_lock.bmp", notice);

  for (const auto& [stem, label] :
       {std::pair{"btn_buy", "Buy"}, std::pair{"btn_sell", "Sell"}, std::pair{"btn_exchange", "Trade"}}) {
    w.Button(stem, label, kBasketEndings, 42, 20);
  }
  // The shop set-up's information button: one face for every state.
  w.Bmp("basic_interface/bt_shopinfo.bmp", w.Face("bt_shopinfo", "?", 16, 16, 0, 0));
  // The trade window's ok and exchange buttons while they cannot be pressed.
  w.Bmp("btn_ok_dis.bmp", w.Face("btn_ok_dis", "OK", 42, 20, 0, 0xFF909090));
  w.Bmp("btn_exchange_dis.bmp", w.Face("btn_exchange_dis", "Trade", 42, 20, 0, 0xFF909090));
  // The trade window's title strip and body (560 x 377): the player's offer
  // on the left, the partner's on the right.
  Picture tradeTitle(560, 17, kHudTitleBar);
  tradeTitle.Fill(0, 16, 560, 1, kHudTitleBarEdge);
  w.Bmp("basic_interface/titlebar_fix2.bmp", tradeTitle);
  Picture tradeBody(560, 360, kHudBasicFace);
  tradeBody.Fill(279, 0, 1, 360, kHudChipFrame);
  tradeBody.Frame(kHudChipFrame);
  w.Bmp("basic_interface/exchange_bg2.bmp", tradeBody);
  for (const char* tile : {"lu", "mu", "ru", "lm", "rm", "ld", "md", "rd"}) {
    Picture p(14, 14, kHudChipBody);
    if (tile[0] == 'l') p.Fill(0, 0, 1, 14, kHudChipFrame);
    if (tile[0] == 'r') p.Fill(13, 0, 1, 14, kHudChipFrame);
    if (tile[1] == 'u') p.Fill(0, 0, 14, 1, kHudChipFrame);
    if (tile[1] == 'd') p.Fill(0, 13, 14, 1, kHudChipFrame);
    w.Bmp(std::string("sysbox_") + tile + ".bmp", p);
  }
  w.Bmp("swap_equipment/bg_change.bmp", Picture(24, 24, 0xFF5080C0));
  Picture swapMark(10, 10, kKey);
  swapMark.Fill(2, 2, 6, 6, 0xFFF0F0F0);
  w.Bmp("swap_equipment/ico_change.bmp", swapMark);
}

// The storage windows: the category tab strip (one picture per chosen tab),
// the category boxes (checked and unchecked), the search field and button,
// the sort combo's face and button; and the cart's weight mark.
// The achievement book's backgrounds, tab faces, marks and receive button
// (the book draws each of them whenever it shows).
void WriteAchievementPictures(Writer& w) {
  const std::string ach = "achievement_re/";
  const auto panel = [&](const char* name, int width, int height, uint32_t colour) {
    Picture face(width, height, colour);
    face.Frame(kHudChipFrame);
    w.Bmp(ach + name, face);
  };
  panel("bg_upper.bmp", 750, 46, kHudTitleBar);
  panel("bg_summary.bmp", 648, 404, kHudChipBody);
  panel("bg_list.bmp", 320, 405, kHudChipBody);
  panel("bg_detail.bmp", 328, 405, kHudChipBody);
  panel("bg_tab.bmp", 102, 405, kHudChipBody);
  panel("tab_out.bmp", 102, 40, kHudTitleBar);
  panel("tab_over.bmp", 102, 40, kHudButton);
  panel("tab_press.bmp", 102, 40, kHudItemCell);
  panel("tab_sub_out.bmp", 102, 26, kHudChipBody);
  panel("tab_sub_over.bmp", 102, 26, kHudButton);
  panel("tab_sub_press.bmp", 102, 26, kHudItemCell);
  for (const char* row : {"list_out.bmp", "list_press.bmp", "list_complete_out.bmp", "list_complete_press.bmp"})
    panel(row, 307, 81, std::string_view(row).find("press") != std::string_view::npos ? kHudItemCell : kHudChipBody);
  // The book's own scroll bar, 13 pixels wide.
  for (const char* part : {"scroll_v_bg_mid.bmp", "scroll_v_bg_down.bmp"}) panel(part, 13, 11, kHudChipBody);
  for (const char* part : {"scroll_v_arrow_up.bmp", "scroll_v_arrow_down.bmp"}) panel(part, 13, 13, kHudButton);
  for (const char* part : {"scroll_v_thumb_up.bmp", "scroll_v_thumb_mid.bmp", "scroll_v_thumb_down.bmp"})
    panel(part, 13, 4, kHudTitleBar);
  const char* const kMarks[] = {"badge_complete.bmp",
                                "detail_bullet.bmp",
                                "detail_stamp.bmp",
                                "list_pin.bmp",
                                "list_rewardbox_not_receive.bmp",
                                "list_rewardbox_default.bmp",
                                "reward_buff.bmp",
                                "reward_item.bmp",
                                "reward_title.bmp",
                                "tab_subarrow.bmp",
                                "upper_trophy.bmp"};
  for (const char* name : kMarks) w.Bmp(ach + name, MarkFace(16, 16, 0, kHudButton, Mark::kDot));
  w.Button(ach + "btn_receive", "Receive", kOutOverPress, 64, 20);
  w.Bmp(ach + "btn_receive_disable.bmp", MarkFace(64, 20, 2, kHudButton, Mark::kDot));
}

void WriteStoragePictures(Writer& w) {
  const std::string basic = "basic_interface/";
  constexpr int kTabs = 8, kTabHeight = 235;
  for (int chosen = 0; chosen < kTabs; ++chosen) {
    Picture strip(20, kTabHeight, kHudChipBody);
    for (int t = 0; t < kTabs; ++t) {
      const int top = t * kTabHeight / kTabs;
      strip.Fill(1, top + 1, 18, kTabHeight / kTabs - 2, t == chosen ? kHudItemCell : kHudTitleBar);
    }
    strip.Frame(kHudChipFrame);
    w.Bmp(basic + "tab_item_0" + std::to_string(chosen + 1) + ".bmp", strip);
  }
  // The category names as the interface folder spells them (UTF-8 on the host).
  const char* const kCategories[] = {"소비", "캐시", "방어구", "무기", "의상", "투사체", "카드", "기타"};
  for (const char* name : kCategories) {
    w.Bmp(basic + name + "-1.bmp", MarkFace(23, 23, 2, kHudButton, Mark::kDot));
    w.Bmp(basic + name + "-2.bmp", MarkFace(23, 23, 0, kHudButton, Mark::kDot));
  }
  Picture field(122, 18, 0xFFFFFFFF);
  field.Frame(kHudChipFrame);
  w.Bmp("bg_search.bmp", field);
  const char* const kSearchEndings[3] = {"_normal.bmp", "_over.bmp", "_press.bmp"};
  w.Button("bt_search", "Find", kSearchEndings, 32, 18);
  Picture face(62, 18, 0xFFFFFFFF);
  face.Frame(kHudChipFrame);
  w.Bmp(basic + "bg_setting.bmp", face);
  w.Button(basic + "combo_btn", Mark::kDot, kLettered, 13, 18);
  w.Bmp("inventory/icon_weight.bmp", MarkFace(12, 10, 0, 0xFFC8D2E6, Mark::kDot));
}

// The equipment preview's backgrounds and turning arrows, and the swap-set
// panel's faces (ordinary and high set) and change button.
void WriteEquipPictures(Writer& w) {
  const std::string preview = "equip_preview/";
  w.Bmp(preview + "bg_mounting.bmp", Picture(140, 224, kHudBasicFace));
  w.Bmp(preview + "bg_mounting2.bmp", Picture(280, 260, kHudBasicFace));
  const char* const kArrowStates[3] = {"_out.bmp", "_over.bmp", "_press.bmp"};
  w.Button(preview + "chr_arrow_rotate_l", Mark::kLeft, kArrowStates, 16, 16);
  w.Button(preview + "chr_arrow_rotate_r", Mark::kRight, kArrowStates, 16, 16);
  const std::string swap = "swap_equipment/";
  for (const char* face : {"equipwin_bg2_change.bmp", "equipwin_special_change.bmp"}) {
    Picture panel(280, 179, kHudChipBody);
    panel.Fill(0, 0, 280, 17, kHudTitleBar);
    panel.Frame(kHudChipFrame);
    w.Bmp(swap + face, panel);
  }
  const char* const kChangeStates[3] = {"_normal.bmp", "_over.bmp", "_press.bmp"};
  w.Button(swap + "btn_change2", "Change", kChangeStates, 60, 20);
  w.Bmp(swap + "btn_change2_disable.bmp", w.Face("btn_change2_disable", "Change", 60, 20, 0, 0xFFB0B0B0));
}

// The NPC conversation's answer buttons and the system box tiles its windows
// are framed with.
void WriteNpcPictures(Writer& w) {
  const char* const kDialogEndings[3] = {".bmp", "_a.bmp", "_b.bmp"};
  w.Button("btn_next", "Next", kDialogEndings, 42, 20, 0xFF7FA0D0);
  w.Button("btn_close", "Close", kDialogEndings, 42, 20, 0xFFD08070);
  for (const char* tile : {"lu", "mu", "ru", "lm", "rm", "ld", "md", "rd"}) {
    Picture p(14, 14, kHudChipBody);
    if (tile[0] == 'l') p.Fill(0, 0, 1, 14, kHudChipFrame);
    if (tile[0] == 'r') p.Fill(13, 0, 1, 14, kHudChipFrame);
    if (tile[1] == 'u') p.Fill(0, 0, 14, 1, kHudChipFrame);
    if (tile[1] == 'd') p.Fill(0, 13, 14, 1, kHudChipFrame);
    w.Bmp(std::string("sysbox_") + tile + ".bmp", p);
  }
}

// The default tab layout: a chat tab that shows every kind and a battle tab.
const char kDefaultLayout[] = R"(CanDragWnd = 1

ChatSubWnd_1 = {
	XPos = 0, YPos = 0, Width = 0, Height = 0,
	TabState = "On", TabName = "Chat",
	option1 = 1, option2 = 1, option3 = 1, option4 = 1, option5 = 1, option6 = 1, option7 = 1, option8 = 1,
	option9 = 1, option10 = 1, option11 = 1, option12 = 1, option13 = 1, option14 = 1, option15 = 1,
	option16 = 1, option17 = 1, option18 = 1, option19 = 1, option20 = 1, option21 = 1, option22 = 1,
}

ChatSubWnd_2 = {
	XPos = 0, YPos = 0, Width = 0, Height = 0,
	TabState = "On", TabName = "Battle",
	option14 = 1, option15 = 1, option16 = 1, option17 = 1, option18 = 1, option19 = 1,
}
)";

// Turns the layout tables (saved or default) into the program's tab lists;
// anything that is not a proper table, text or number is passed over.
const char kLayoutReader[] = R"(local function Number(v)
  if type(v) == "number" then return v end
  return 0
end
for i = 1, 10 do
  local t = _G["ChatSubWnd_" .. i]
  if type(t) ~= "table" then break end
  if type(t.TabName) == "string" then
    local state = "On"
    if t.TabState == "Off" then state = "Off" end
    local key = SetSubChatWndList(state, t.TabName, Number(t.XPos), Number(t.YPos), Number(t.Width), Number(t.Height))
    if type(key) == "number" then
      for k = 1, 22 do SetSubChatWndOption(state, key, k, Number(t["option" .. k])) end
    end
  end
end
if type(CanDragWnd) ~= "number" then CanDragWnd = 1 end
)";

// Rectangles of the windows made from this table, for a 1024 x 768 screen:
// x, y, width, height by window id. The quick slots stand beside the basic
// information window, not over it.
const char kWindowInfo[] = R"(WindowInfoTable = {
  [156] = { 292, 169, 440, 430 },
  [159] = { 224, 0, 60, 34 },
  [182] = { 0, 134, 220, 20 },
}
function GetWindowInfo(id)
  local r = WindowInfoTable[id]
  if r == nil then return 0, 0, 0, 0 end
  return r[1], r[2], r[3], r[4]
end
-- Hints of the close and minimize buttons by window id; none by default.
WindowBehaviorTable = WindowBehaviorTable or {}
function GetBeHaviorOfWindow(id) return WindowBehaviorTable[id] end
)";

// The minimap's buttons and marks.
void WriteMiniMapPictures(Writer& w) {
  const std::string folder = "minimap/";
  w.Button(folder + "memopoint", Mark::kDot, kUnderNumbered, 12, 12, 0xFFE6C864);
  w.Button(folder + "memo_ready", "Memo", kUnderNumbered, 40, 16);
  w.Button(folder + "memo_ok", "OK", kUnderNumbered, 40, 16);
  w.Button(folder + "boss", "!", kUnderNumbered, 24, 24, 0xFFDC3C3C);
  w.Bmp(folder + "warp.bmp", Picture(12, 12, 0xFF3C78DC));
  w.Bmp(folder + "guild.bmp", Picture(12, 12, 0xFF3CB43C));
  w.Bmp(folder + "Party.bmp", Picture(12, 12, 0xFFDC8C3C));
  // The player's arrow on the map screen's minimap and the arrows of quest
  // marks held at its edge (one per direction, 1 to 8).
  w.Bmp("map/map_arrow.bmp", MarkFace(16, 16, 0, 0xFFF0F0F0, Mark::kUp));
  for (int i = 1; i <= 8; ++i)
    w.Bmp("basic_interface/quest_arrow" + std::to_string(i) + ".bmp", MarkFace(12, 12, 0, 0xFFE6C864, Mark::kUp));
}

// The navigation windows: buttons, the search box and category face, the
// lists' row icons (each its own plain colour, so a screenshot can find
// them), the road-icon picker and the navigation scroll bar; the enlarged
// minimap's tool buttons.
void WriteNavigationPictures(Writer& w) {
  const std::string folder = "navigation_interface3/";
  const char* const kNormalOverPress[3] = {"_normal.bmp", "_over.bmp", "_press.bmp"};
  w.Button(folder + "btn_close", Mark::kCross, kNormalOverPress, 11, 11, 0xFFC8D2E6);
  w.Button(folder + "btn_maximize", Mark::kSquare, kNormalOverPress, 11, 11, 0xFFC8D2E6);
  w.Button(folder + "btn_searchbar", Mark::kRight, kNormalOverPress, 27, 18);
  w.Button(folder + "btn_Navidata_Open", Mark::kDown, kNormalOverPress, 30, 18);
  w.Button(folder + "btn_share", "Share", kNormalOverPress, 120, 22);
  w.Button(folder + "btn_getdirections", "Directions", kNormalOverPress, 120, 22);
  w.Button(folder + "btn_roadlistwnd", "List", kNormalOverPress, 30, 18);
  for (int i = 1; i <= 8; ++i)
    w.Button(folder + "btn_roadIocn_select" + std::to_string(i), std::to_string(i), kNormalOverPress, 30, 18);
  w.Bmp(folder + "bt_back.bmp", MarkFace(22, 18, 0, 0xFFC8D2E6, Mark::kLeft));
  w.Bmp(folder + "bt_back_on.bmp", MarkFace(22, 18, 1, 0xFFC8D2E6, Mark::kLeft));
  Picture search(113, 18, 0xFFFFFFFF);
  search.Frame(0xFF8090A8);
  w.Bmp(folder + "bg_search.bmp", search);
  Picture combo(61, 18, 0xFFE8E8E8);
  combo.Frame(0xFF646464);
  w.Bmp(folder + "bg_combo.bmp", combo);
  w.Button(folder + "dropdown_on", Mark::kDown, kOutOverPress, 13, 18);
  const std::pair<const char*, uint32_t> icons[] = {
      {"icon_list_map.bmp", kHudNaviIconMap}, {"icon_list_npc.bmp", 0xFF3C78DC},
      {"icon_list_mob.bmp", 0xFFDC3C3C},      {"icon_list_Start.bmp", kHudNaviIconStart},
      {"icon_list_Riute.bmp", 0xFF909090},    {"icon_list_Target.bmp", 0xFFE6C864},
  };
  for (const auto& [name, colour] : icons) w.Bmp(folder + name, Picture(10, 12, colour));
  w.Bmp(folder + "bg_dot.bmp", Picture(128, 186, 0xFFF4F4F4));
  w.Bmp(folder + "bg_down.bmp", Picture(272, 24, 0xFFE4E8F0));
  w.Bmp(folder + "ico_destination.bmp", MarkFace(16, 21, 0, 0xFFDC3C3C, Mark::kDown));
  w.Bmp(folder + "ico_location.bmp", MarkFace(18, 17, 0, 0xFF3CB43C, Mark::kUp));
  w.Bmp(folder + "icon_mouse.bmp", Picture(16, 20, 0xFFF0F0F0));
  w.Bmp(folder + "back.bmp", Picture(16, 16, 0xFF000000));
  Picture marker(32, 32, kKey);
  marker.Frame(0xFFDC3C3C);
  w.Bmp(folder + "img_roadIocn_bg_select.bmp", marker);
  Picture road(158, 85, 0xFFF4F4F4);
  for (int i = 0; i < 8; ++i) road.Fill(11 + 36 * (i % 4), i < 4 ? 8 : 46, 30, 28, 0xFFB4C8F0);
  w.Bmp(folder + "bg_roadIocn_select.bmp", road);
  for (const char* part : {"Navi_scroll_mid.bmp", "Navi_scroll_up.bmp", "Navi_scroll_down.bmp"})
    w.Bmp(folder + part, Picture(7, 7, 0xFFD8DCE4));
  for (const char* part : {"Navi_bar_up.bmp", "Navi_bar_down.bmp", "Navi_bar_mid.bmp"})
    w.Bmp(folder + part, Picture(7, 3, 0xFF6E7C96));
  w.Bmp("navigation_interface/NaviHelp_off.bmp", MarkFace(11, 11, 0, 0xFFC8D2E6, Mark::kDot));
  w.Bmp("navigation_interface/NaviHelp_on.bmp", MarkFace(11, 11, 1, 0xFFC8D2E6, Mark::kDot));
  // The enlarged minimap's tools: the town marks on and off, zoom in and out,
  // back to the small minimap, the world map.
  for (const auto& [stem, mark] :
       {std::pair{"i_object", Mark::kDot}, std::pair{"i_plus", Mark::kPlus}, std::pair{"i_minus", Mark::kMinus},
        std::pair{"i_mini", Mark::kDown}, std::pair{"i_viewon", Mark::kUp}})
    w.Button(std::string("minimap/") + stem, mark, kUnderNumbered, 13, 13, kHudButton);
}

// The world map: the two worlds' pictures (land inside the sea), its marks,
// its buttons and its search bar's buttons.
void WriteWorldMapPictures(Writer& w) {
  for (const char* world : {"worldview_tolvaren.bmp", "worldview_coast.bmp"}) {
    Picture picture(kHudWorldViewWidth, kHudWorldViewHeight, kHudWorldViewSea);
    picture.Fill(40, 40, kHudWorldViewWidth - 80, kHudWorldViewHeight - 80, kHudWorldViewLand);
    w.Bmp(world, picture);
  }
  const std::string folder = "worldview_interface/";
  w.Bmp(folder + "wv_face.bmp", Picture(16, 16, kHudWorldViewFace));
  w.Bmp(folder + "wv_face1.bmp", Picture(16, 16, kHudWorldViewFace));
  for (const char* line : {"wv_Airf.bmp", "wv_Airf2.bmp", "wv_Airf3.bmp"})
    w.Bmp(folder + line, Picture(8, 8, kHudWorldViewPath));
  w.Bmp(folder + "wv_End.bmp", MarkFace(16, 16, 0, 0xFFDC3C3C, Mark::kDown));
  w.Bmp(folder + "wv_airplen32.bmp", MarkFace(32, 32, 0, 0xFFC8D2E6, Mark::kRight));
  Picture select(16, 16, kKey);
  select.Frame(0xFFF0F0F0);
  w.Bmp(folder + "wv_Select.bmp", select);
  w.Bmp(folder + "wv_dunPos.bmp", MarkFace(12, 12, 0, 0xFF907050, Mark::kDot));
  w.Bmp(folder + "wv_dunSelect.bmp", select);
  w.Bmp(folder + "mapArrow_body.bmp", Picture(8, 8, 0xFFF0F0F0));
  w.Bmp(folder + "mapArrow_head.bmp", MarkFace(16, 16, 0, 0xFFF0F0F0, Mark::kRight));
  for (const char* kind : {"Map", "Mob1", "Mob2", "Mob3", "Mob4", "Mob5", "NoImage", "Npc", "Npc_Mob1", "Npc_Mob2",
                           "Npc_Mob3", "Npc_Mob4", "Npc_Mob5"})
    w.Bmp(folder + "wv_Sreach" + kind + ".bmp", select);
  w.Bmp("basic_interface/world_close_off.bmp", MarkFace(16, 16, 0, 0xFFC8D2E6, Mark::kCross));
  w.Bmp("basic_interface/world_close_on.bmp", MarkFace(16, 16, 1, 0xFFC8D2E6, Mark::kCross));
  w.Bmp("navigation_interface/NaviSearch_A.bmp", MarkFace(36, 18, 0, 0xFFC8D2E6, Mark::kRight));
  w.Bmp("navigation_interface/NaviSearch_B.bmp", MarkFace(36, 18, 1, 0xFFC8D2E6, Mark::kRight));
  w.Bmp("navigation_interface/NaviSearch_C.bmp", MarkFace(36, 18, 2, 0xFFC8D2E6, Mark::kRight));
  w.Bmp("scroll0down.bmp", MarkFace(13, 13, 0, 0xFFC8D2E6, Mark::kDown));
  // The pictures of the maps without a look of their own, shown by the
  // minimap, the world map's preview and the navigation's guide: grass
  // inside a darker edge (the meadow's comes with its map).
  for (const char* map : {"hillside", "harbour"}) {
    Picture picture(128, 128, 0xFF3C7832);
    picture.Fill(8, 8, 112, 112, 0xFF5AA046);
    w.Bmp(std::string("map/") + map + ".bmp", picture);
  }
}

// The shortcut bar: one row's frame (nine icon cells) and the row buttons;
// the quick-slot window's background.
void WriteShortcutPictures(Writer& w) {
  const std::string folder = "Shortcut/";
  // A sunken cell under each icon place, so that an empty slot still shows.
  auto cell = [](Picture& picture, int x, int y) {
    picture.Fill(x - 1, y - 1, 26, 26, kHudCellEdge);
    picture.Fill(x, y, 24, 24, kHudCellFace);
  };
  Picture frame(290, 33, kHudChipBody);
  frame.Frame(kHudChipFrame);
  for (int column = 0; column < 9; ++column) cell(frame, 16 + 29 * column, 4);
  w.Bmp(folder + "shortcut_frame.bmp", frame);
  const char* const kStates[3] = {"_normal.bmp", "_over.bmp", "_press.bmp"};
  w.Button(folder + "btn_minus", Mark::kMinus, kStates, 11, 11);
  w.Button(folder + "btn_plus", Mark::kPlus, kStates, 11, 11);
  w.Bmp(folder + "btn_plus_disable.bmp", MarkFace(11, 11, 0, 0xFFB4B4B4, Mark::kPlus));
  Picture quick(60, 34, kHudChipBody);
  quick.Frame(kHudChipFrame);
  for (int slot = 0; slot < 2; ++slot) cell(quick, 5 + 29 * slot, 5);
  w.Bmp("basic_interface/quickslot.bmp", quick);
}

// The menu icon bar: an icon face per window it opens (plain, pressed, and
// the two faces with the "new" mark), its menu, menu-new and close buttons,
// and the backdrop behind the icons.
void WriteMenuIconPictures(Writer& w) {
  const std::string folder = "menu_icon/";
  const std::pair<const char*, const char*> kIcons[] = {
      {"status", "St"}, {"equip", "Eq"},  {"item", "It"},     {"skill", "Sk"}, {"party", "Pa"},
      {"guild", "Gu"},  {"battle", "Ba"}, {"quest", "Qu"},    {"map", "Ma"},   {"navigation", "Na"},
      {"option", "Op"}, {"bank", "Bk"},   {"rec", "Re"},      {"mail", "Ml"},  {"achievement", "Ac"},
      {"tip", "Ti"},    {"shop", "Sh"},   {"keyboard", "Ky"}, {"sns", "Sn"}};
  const std::pair<const char*, int> kFaces[] = {{"", 0}, {"_press", 2}, {"_new", 0}, {"_new_press", 2}};
  for (const auto& [name, label] : kIcons) {
    for (const auto& [suffix, state] : kFaces) {
      const bool fresh = std::string(suffix).find("_new") != std::string::npos;
      Picture face = ButtonFace(40, 40, state, 0xFF5A6E96, label);
      if (fresh) face.Fill(30, 2, 8, 8, 0xFFE04040);  // the "new" mark
      w.Bmp(folder + "bt_" + name + suffix + ".bmp", face);
    }
  }
  const char* const kStates[3] = {"_normal.bmp", "_over.bmp", "_press.bmp"};
  w.Button(folder + "bt_menu", Mark::kDown, kStates, 30, 18, 0xFF5A6E96);
  w.Button(folder + "bt_menu_new", Mark::kDot, kStates, 30, 18, 0xFFC85050);
  w.Button(folder + "bt_menu_close", Mark::kUp, kStates, 30, 18, 0xFF5A6E96);
  const std::vector<uint8_t> backdrop =
      tools::WriteTga(220, 184, std::vector<uint32_t>(220 * 184, 0xA0202838), 32, false);
  w.Text(kUiHostFolder + folder + "bg_menu.tga",
         std::string_view(reinterpret_cast<const char*>(backdrop.data()), backdrop.size()));
}

// The hot-key editor: its reset button and page arrows.
void WriteHotKeyPictures(Writer& w) {
  const char* const kAb[3] = {".bmp", "_a.bmp", "_b.bmp"};
  w.Button("btn_reset", "Reset", kAb, 42, 20, 0xFF8CA0C8);
  const std::string basic = "basic_interface/";
  Picture left(12, 12, kKey), right(12, 12, kKey);
  for (int i = 0; i < 5; ++i) {
    left.Fill(8 - i, 1 + i, 1, 10 - 2 * i, 0xFF404860);
    right.Fill(3 + i, 1 + i, 1, 10 - 2 * i, 0xFF404860);
  }
  w.Bmp(basic + "arw_left.bmp", left);
  w.Bmp(basic + "arw_right.bmp", right);
}

// The hot-key guide: a keyboard of blank caps at the places where the
// window writes the key names, a panel under the command list, the lit cap
// pieces it lays over a binding's keys, and the key-settings button's faces
// (the window writes their caption).
void WriteHotKeyGuidePictures(Writer& w) {
  const std::string folder = "hotkey_guide/";
  constexpr uint32_t kCapEdge = 0xFF9AA2B4, kCapFace = 0xFFF8F8FC, kLit = 0xFFFFD890, kLitEdge = 0xFFD09A3C;
  Picture board(934, 498, kHudBasicFace);
  board.Frame(kHudChipFrame);
  board.Fill(12, 38, 910, 248, 0xFFDCE0EA);
  for (const hotkey_guide::KeyPlace& key : hotkey_guide::kKeyPlaces) {
    board.Fill(key.x, key.y, key.width, key.height, kCapEdge);
    board.Fill(key.x + 1, key.y + 1, key.width - 2, key.height - 2, kCapFace);
  }
  board.Fill(12, 300, 910, 1, kHudChipFrame);
  w.Bmp(folder + "bg_shortcuts.bmp", board);
  auto lit = [&](int width, int height, bool left, bool right) {
    Picture piece(width, height, kLit);
    piece.Fill(0, 0, width, 1, kLitEdge);
    piece.Fill(0, height - 1, width, 1, kLitEdge);
    if (left) piece.Fill(0, 0, 1, height, kLitEdge);
    if (right) piece.Fill(width - 1, 0, 1, height, kLitEdge);
    return piece;
  };
  w.Bmp(folder + "bt_keyboard.bmp", lit(36, 36, true, true));
  w.Bmp(folder + "bt_enter2.bmp", lit(36, 75, true, true));
  w.Bmp(folder + "bt_left.bmp", lit(6, 36, true, false));
  w.Bmp(folder + "bt_mid.bmp", lit(6, 36, false, false));
  w.Bmp(folder + "bt_right.bmp", lit(6, 36, false, true));
  const char* const kStates[3] = {"_normal.bmp", "_over.bmp", "_press.bmp"};
  w.Button(folder + "bt_keysettings", "", kStates, 150, 24);
}

// The messenger window: its bottom buttons and strip, the title bar's
// maximise button, the party rows' icons and the resize grip.
void WriteMessengerPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  static const char* const kFaces[3] = {".bmp", "_a.bmp", "_b.bmp"};
  // The bottom row: (disabled), whisper, (disabled information), options,
  // remove or expel, the unlock and lock pair, make a party, leave, invite.
  const char* const kBottomLabels[10] = {"-", "PM", "Info", "Opt", "Del", "Free", "Lock", "New", "Quit", "Inv"};
  std::vector<Writer::Labelled> bottom;
  for (int i = 1; i <= 10; ++i)
    bottom.push_back({basic + "mesbtn_0" + std::to_string(i), kBottomLabels[i - 1], kFaces});
  const int height = w.ButtonRow(bottom, 24, 20);
  for (const size_t i : {0u, 2u})
    w.Bmp(bottom[i].stem + "_disable.bmp", w.Face(bottom[i].stem, bottom[i].label, 24, 20, 0, 0xFF9A9A9A, height));
  w.Bmp(basic + "mesbtn_left.bmp", Picture(7, 40, kHudTitleBar));
  w.Bmp(basic + "mesbtn_mid.bmp", Picture(7, 40, kHudTitleBar));
  w.Bmp(basic + "mesbtn_right.bmp", Picture(7, 40, kHudTitleBar));
  const std::string party = "renewalparty/";
  static const char* const kTitleFaces[3] = {"_out.bmp", "_over.bmp", "_press.bmp"};
  w.Button(party + "btn_titlebar_maximum", Mark::kSquare, kTitleFaces, 11, 11, 0xFFC8D2E6);
  w.Bmp(party + "icon_jobs_4046.bmp", Picture(24, 24, 0xFF8C8CA0));
  w.Bmp(party + "ico_partyCrown.bmp", Picture(10, 8, 0xFFE6C864));
  w.Bmp(party + "icon_party_on.bmp", Picture(8, 8, 0xFF40C040));
  w.Bmp(party + "icon_party_me.bmp", Picture(8, 8, 0xFF4080E0));
  w.Bmp(party + "icon_party_off.bmp", Picture(8, 8, 0xFF808080));
  w.Bmp(party + "bg_partymember.bmp", Picture(50, 14, 0xFF505A6E));
  w.Bmp("btn_resize.bmp", Picture(16, 16, 0xFFC8D2E6));
}

}  // namespace

// The guild window: its bottom bar, the member page's position buttons and
// the sort arrows of its headers, and the information page's buttons.
// The mail windows: list and letter backgrounds, tabs, buttons, icons and
// the item slot shadows.
void WriteMailPictures(Writer& w) {
  const std::string mail = "basic_interface/tqdexsystem/renewal/";
  Picture list(309, 416, 0xFFF4F1EA), letter(300, 400, 0xFFF4F1EA);
  list.Frame(kHudChipFrame);
  letter.Frame(kHudChipFrame);
  w.Bmp(mail + "bg_tqdex_list.bmp", list);
  w.Bmp(mail + "bg_tqdex_read.bmp", letter);
  w.ButtonRow({{mail + "btn_listtab_admin", "Notices", kOutOverPress},
               {mail + "btn_listtab_default", "Inbox", kOutOverPress},
               {mail + "btn_listtab_return", "Returned", kOutOverPress},
               {mail + "btn_listtab_search", "Search", kOutOverPress}},
              68, 20);
  w.Button(mail + "btn_refresh", "R", kOutOverPress, 20, 20);
  w.Button(mail + "btn_write", "W", kOutOverPress, 20, 20);
  w.Button(mail + "btn_prev", Mark::kLeft, kOutOverPress, 20, 20);
  w.Button(mail + "btn_next", Mark::kRight, kOutOverPress, 20, 20);
  const int height = w.ButtonRow({{mail + "btn_delete", "Delete", kOutOverPress},
                                  {mail + "btn_reply", "Reply", kOutOverPress},
                                  {mail + "btn_receive", "Take", kOutOverPress},
                                  {mail + "btn_send", "Send", kOutOverPress},
                                  {mail + "btn_search", "Find", kOutOverPress},
                                  {mail + "btn_confirm_id", "Check", kOutOverPress}},
                                 40, 18);
  w.Bmp(mail + "btn_reply_disable.bmp", w.Face("btn_reply_disable", "Reply", 40, 18, 2, 0xFF9A9A9A, height));
  Picture on(14, 14, 0xFFFFFFFF), off(14, 14, 0xFFFFFFFF);
  on.Frame(0xFF404040);
  off.Frame(0xFF404040);
  on.Fill(4, 4, 6, 6, 0xFF203050);
  w.Bmp(mail + "checkbox_on.bmp", on);
  w.Bmp(mail + "checkbox_off.bmp", off);
  w.Bmp(mail + "checkbox_search_on.bmp", on);
  w.Bmp(mail + "checkbox_search_off.bmp", off);
  for (const char* icon : {"icon_status_mail_returned", "icon_status_mail_read", "icon_status_mail_received",
                           "icon_zizu_n_item", "icon_zizu", "icon_item"})
    w.Bmp(mail + icon + ".bmp", MarkFace(24, 24, 0, 0xFFD8C890, Mark::kDot));
  w.Bmp(mail + "shadow_item_on.bmp", Picture(32, 8, 0xFF9090A0));
  w.Bmp(mail + "shadow_item_off.bmp", Picture(32, 8, 0xFFC8C8D0));
  w.Bmp(mail + "img_notice.bmp", ButtonFace(248, 70, 0, 0xFFE0D8C8, {}));
  w.Bmp(mail + "bg_id_balloon.bmp", Picture(130, 44, 0xFFFFF8E0));
  w.Bmp(mail + "bg_weight.bmp", Picture(90, 20, 0xFFE8E8E8));
  w.Bmp(mail + "bg_tax.bmp", Picture(100, 16, 0xFFE8E8E8));
  for (const char* arrow : {"scrollbar_arrow_upper", "scrollbar_arrow_down"})
    w.Bmp(mail + arrow + ".bmp", Picture(5, 5, 0xFF808080));
}

void WriteGuildPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  for (const char* part : {"left", "mid", "right"})
    w.Bmp(basic + "btnbar_" + part + "2.bmp", Picture(part == std::string("mid") ? 8 : 12, 21, kHudTitleBar));
  w.Button(basic + "txtbox_btn", Mark::kDown, kLettered, 13, 13);
  Picture up(7, 4, 0xFFFF00FF), down(7, 4, 0xFFFF00FF);
  for (int row = 0; row < 4; ++row) {
    up.Fill(3 - row, row, 1 + 2 * row, 1, 0xFF203050);
    down.Fill(row, row, 7 - 2 * row, 1, 0xFF203050);
  }
  w.Bmp("guild/guild_arrow_up.bmp", up);
  w.Bmp("guild/guild_arrow_down.bmp", down);
  // The information page: the emblem and disband buttons, the connected mark.
  static const char* const kPlainAb[3] = {".bmp", "_a.bmp", "_b.bmp"};
  w.Button("btn_edit", "Edit", kPlainAb, 40, 18);
  w.Button("btn_disBand", "Disband", kPlainAb, 60, 18);
  w.Button("btn_send", "Send", kPlainAb, 40, 18);
  w.Button(basic + "skill_up", Mark::kPlus, kLettered, 12, 12);
  w.Button("btn_use", "Use", kPlainAb, 40, 18);
  w.Button("btn_close", "Close", kPlainAb, 40, 18);
  w.Bmp(basic + "grp_online.bmp", Picture(8, 8, 0xFF40C040));
  // The storage log: its page buttons, close button and in/out icons.
  w.Button(basic + "stickon", Mark::kLeft, kPlainAb, 11, 11);
  w.Bmp(basic + "stickoff.bmp", MarkFace(11, 11, 0, 0xFFC8D2E6, Mark::kRight));
  w.Button(basic + "btn_close", "Close", kPlainAb, 40, 18);
  for (const auto& [icon, colour] : {std::pair{"in.bmp", 0xFF40A040u}, std::pair{"out.bmp", 0xFFC04040u}}) {
    Picture p(12, 12, kKey);
    p.Fill(2, 2, 8, 8, colour);
    w.Bmp(basic + icon, p);
  }
  // The guild guide's buttons.
  for (const auto& [stem, label] :
       {std::pair{"btn_help", "Help"}, std::pair{"create_guild", "Create"}, std::pair{"btn_ok", "OK"}})
    w.Button("guild_helper/" + std::string(stem), label, kPlainAb, 40, 18);
}

// The clan window's picture while the player's clan has none of its own (or
// there is no clan): a pet, a round jelly with a shine and two eyes, on the
// colour key.
void WriteClanPictures(Writer& w) {
  enum : uint8_t { kClear, kBody, kShade, kShine, kEye, kLine };
  constexpr int kSize = 120;
  IndexCanvas c(kSize, kSize);
  c.Ellipse(10, 24, 100, 86, kBody);
  c.Rect(10, 70, 100, 36, kBody);
  c.Ellipse(22, 92, 76, 16, kShade);
  c.Ellipse(30, 38, 22, 14, kShine);
  c.Rect(44, 58, 8, 16, kEye);
  c.Rect(68, 58, 8, 16, kEye);
  c.Outline(kLine);
  const std::vector<uint32_t> palette = {0, 0xF0A0B8, 0xD07890, 0xFFF4F8, 0x302028, 0x803048};
  Picture pet(kSize, kSize, kKey);
  pet.pixels = ToArgb(c, palette, kKey);
  // The interface folder's picture name, as the clan window asks for it (UTF-8 on the host).
  w.Bmp("illust/펫_포포링.bmp", pet);
}

// The cash shop: its background, the category tabs (normal and chosen),
// the page arrows, the find and refresh buttons, and the call button.
void WriteCashShopPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  Picture back(640, 540, kHudChipBody);
  back.Fill(0, 0, 640, 17, kHudTitleBar);
  back.Fill(64, 50, 380, 424, kHudItemCell);
  back.Fill(448, 50, 174, 424, kHudItemCell);
  back.Frame(kHudChipFrame);
  w.Bmp(basic + "ZT_BackGround3.bmp", back);
  // The tab names as the interface folder spells them (UTF-8 on the host).
  const std::pair<const char*, const char*> kTabs[] = {
      {"신규", "New"},  {"인기", "Hot"},  {"한정", "Rare"}, {"임대장비", "Rent"}, {"영구장비", "Gear"},
      {"버프", "Buff"}, {"회복", "Heal"}, {"기타", "Misc"}, {"특가", "Deal"},     {"검색", "Find"}};
  for (const auto& [stem, label] : kTabs) {
    w.Bmp(basic + stem + "b.bmp", w.Face(std::string(stem) + "b", label, 56, 40, 0, 0xFFB8C8E8));
    w.Bmp(basic + stem + "a.bmp", w.Face(std::string(stem) + "a", label, 56, 40, 2, 0xFFF0D890));
  }
  const std::pair<const char*, Mark> kArrows[] = {{"ZT_FirstPage", Mark::kLeft},
                                                  {"ZT_PrevPage", Mark::kLeft},
                                                  {"ZT_NextPage", Mark::kRight},
                                                  {"ZT_LastPage", Mark::kRight}};
  for (const auto& [stem, mark] : kArrows) w.Bmp(basic + stem + ".bmp", MarkFace(12, 12, 0, 0xFFC8D2E6, mark));
  w.Bmp(basic + "ZT_CashShop.bmp", w.Face("ZT_CashShop", "Cash", 43, 43, 0, 0xFFF0C850));
  w.Button("btn_find", "Find", kBasketEndings, 42, 20);
  w.Button("btn_refresh", "Stock", kBasketEndings, 42, 20);
}

// The skill window: its bars, the empty tree cell, the casting-level arrows,
// apply and reset, and the icon shown for a skill without a picture.
void WriteSkillPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  for (const char* bar : {"skill_upbar_", "skill_botbar_"}) {
    // As high as the margins the tabbed windows leave above and below their
    // sheet: a lower bar lets the screen show through between bar and sheet.
    // Light, with a darker edge toward the window's outside: the window
    // writes its title, the description box's label and the skill points
    // on them in black.
    const bool top = bar == std::string("skill_upbar_");
    const int height = top ? 20 : 32;
    for (const auto& [part, width] : {std::pair{"left.bmp", 12}, std::pair{"mid.bmp", 5}, std::pair{"right.bmp", 12}}) {
      Picture piece(width, height, kHudSkillBar);
      piece.Fill(0, top ? 0 : height - 1, width, 1, kHudChipFrame);
      w.Bmp(basic + bar + part, piece);
    }
  }
  Picture cell(24, 24, 0xFFE0E0E0);
  cell.Frame(0xFFB0B0B0);
  w.Bmp(basic + "no_skill.bmp", cell);
  Picture left(7, 9, kKey), right(7, 9, kKey);
  for (int col = 0; col < 4; ++col) {
    left.Fill(col + 1, 4 - col, 1, 1 + 2 * col, 0xFF203050);
    right.Fill(5 - col, 4 - col, 1, 1 + 2 * col, 0xFF203050);
  }
  w.Bmp(basic + "arw_left.bmp", left);
  w.Bmp(basic + "arw_right.bmp", right);
  static const char* const kPlainAb[3] = {".bmp", "_a.bmp", "_b.bmp"};
  w.Button("btn_apply", "Apply", kPlainAb, 42, 20);
  w.Button("btn_reset", "Reset", kPlainAb, 42, 20);
  Picture icon(24, 24, 0xFF8060A0);
  icon.Frame(0xFF402060);
  w.Bmp("item/am_berserkpitcher.bmp", icon);
  // The icons of the default skills (their names in lower case): the two
  // initials in white on a tile of the skill's own colour.
  static const struct {
    const char* name;
    const char* initials;
    uint32_t colour;
  } kSkillIcons[] = {
      {"basics", "Bs", 0xFF5A7896},      {"bandage", "Ba", 0xFF3C8C50},   {"lie low", "LL", 0xFF6E6E5A},
      {"blade drill", "BD", 0xFF8C5A3C}, {"smash", "Sm", 0xFFA03C3C},     {"battle cry", "BC", 0xFFB4783C},
      {"frost bolt", "FB", 0xFF3C78C8},  {"fire bolt", "Fi", 0xFFD25A28}, {"ward wall", "WW", 0xFF8C8CC8},
      {"charge", "Ch", 0xFF785AA0},      {"steady", "St", 0xFF506478},    {"mending", "Me", 0xFF46B48C},
  };
  for (const auto& skill : kSkillIcons) {
    Picture tile(24, 24, skill.colour);
    tile.Frame(0xFF202830);
    if (!DrawLabel(tile, skill.initials, 1, 1, 22, 22, 14, true, 0xFFFFFFFF, 0xFF000000))
      w.Fail(std::string("the initials of ") + skill.name + " do not fit their icon");
    w.Bmp(std::string("item/") + skill.name + ".bmp", tile);
  }
}

// The plain buttons made in code (a word on a face of any width: a left end,
// a middle piece repeated and a right end, 6 pixels each) in their four
// looks, and the radio buttons (off, on, and the other look of on).
void WriteControlPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  static const struct {
    const char* look;
    uint32_t face;
  } kLooks[] = {{"out", 0xFFC8D2E6}, {"over", 0xFFDCE6F5}, {"press", 0xFFA0B0CC}, {"disable", 0xFFC8C8C8}};
  for (const auto& look : kLooks) {
    for (const char* part : {"left", "mid", "right"}) {
      Picture piece(6, 20, look.face);
      piece.Fill(0, 0, 6, 1, 0xFF505A6E);
      piece.Fill(0, 19, 6, 1, 0xFF505A6E);
      if (part == std::string("left")) piece.Fill(0, 0, 1, 20, 0xFF505A6E);
      if (part == std::string("right")) piece.Fill(5, 0, 1, 20, 0xFF505A6E);
      w.Bmp(basic + "btn_" + look.look + "_" + part + ".bmp", piece);
    }
  }
  auto radio = [&](const char* name, uint32_t dot) {
    Picture button(11, 11, kKey);
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 11; ++x) {
        const int d = (x - 5) * (x - 5) + (y - 5) * (y - 5);
        if (d <= 25) button.Fill(x, y, 1, 1, d >= 17 ? 0xFF404040 : 0xFFFFFFFF);
        if (dot && d <= 5) button.Fill(x, y, 1, 1, dot);
      }
    w.Bmp(name, button);
  };
  radio("radiobtn_off.bmp", 0);
  radio("radiobtn_on.bmp", 0xFF203050);
  radio("radiobtn_on1.bmp", 0xFF3C8C50);
  // The plain scroll bars, upright (0) and lying (1): the arrows, the track's
  // 13-pixel tiles, and the thumb's ends and 4-pixel middle.
  constexpr uint32_t kArrow = 0xFFC8D2E6, kTrack = 0xFFE6EAF2, kThumb = 0xFF8CA0C8;
  w.Bmp("scroll0up.bmp", MarkFace(13, 13, 0, kArrow, Mark::kUp));
  w.Bmp("scroll1left.bmp", MarkFace(13, 13, 0, kArrow, Mark::kLeft));
  w.Bmp("scroll1right.bmp", MarkFace(13, 13, 0, kArrow, Mark::kRight));
  for (const char* track : {"scroll0mid.bmp", "scroll1mid.bmp"}) w.Bmp(track, Picture(13, 13, kTrack));
  for (const char* end : {"scroll0bar_up.bmp", "scroll0bar_mid.bmp", "scroll0bar_down.bmp"})
    w.Bmp(end, Picture(13, 4, kThumb));
  for (const char* end : {"scroll1bar_left.bmp", "scroll1bar_mid.bmp", "scroll1bar_right.bmp"})
    w.Bmp(end, Picture(4, 13, kThumb));
}

// The companions' skill lists and the pet evolution window: the title bar a
// list blinks with after its skills changed, the big OK and Cancel buttons and
// the arrow between the two pets.
void WriteCompanionWindowPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  constexpr uint32_t kBlink = 0xFFF0C850;
  Picture left(12, 17, kBlink), mid(12, 17, kBlink), right(12, 17, kBlink);
  for (Picture* p : {&left, &mid, &right}) p->Fill(0, 16, p->width, 1, kHudTitleBarEdge);
  w.Bmp(basic + "titlebar_left2.bmp", left);
  w.Bmp(basic + "titlebar_mid2.bmp", mid);
  w.Bmp(basic + "titlebar_right2.bmp", right);
  static const char* const kPlainAb[3] = {".bmp", "_a.bmp", "_b.bmp"};
  w.Button("btn_big_ok", "OK", kPlainAb, 56, 22);
  w.Button("btn_big_cancel", "Cancel", kPlainAb, 56, 22);
  w.Bmp("img_next.bmp", MarkFace(24, 24, 0, 0xFFF4F0E6, Mark::kRight));
  // The pet, homunculus and mercenary windows' buttons.
  for (const auto& [stem, label, width] :
       {std::tuple{"btn_rename", "Rename", 50}, std::tuple{"btn_feed", "Feed", 40},
        std::tuple{"btn_skill", "Skills", 40}, std::tuple{"btn_action", "Actions", 50},
        std::tuple{"btn_update", "Update", 50}})
    w.Button(stem, label, kPlainAb, width, 18);
}

// The quest windows: the journal's guide page and shortcut, the information
// panel's backgrounds, the tracker tick box, the chapter expand box, the
// older list's tab strip and view button, the detail window and its buttons.
void WriteQuestPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  Picture guide(574, 180, 0xFFF4F0E6);
  guide.Frame(0xFFB4A078);
  w.Bmp("questitem/main_sample_title.bmp", guide);
  w.Bmp("questitem/shortcut_1.bmp", MarkFace(40, 20, 0, 0xFFF0C850, Mark::kRight));
  Picture none(383, 370, 0xFFF0F0F0), some(383, 370, 0xFFFAF6EC);
  none.Frame(0xFFC3C3C3);
  some.Frame(0xFFB4A078);
  w.Bmp("questitem/questInfoBackGround_NO.bmp", none);
  w.Bmp(basic + "questInfoBackGround.bmp", some);
  w.Bmp(basic + "grp_leader.bmp", MarkFace(12, 12, 0, 0xFFFFFFFF, Mark::kSquare));
  w.Bmp(basic + "grp_stun.bmp", MarkFace(12, 12, 0, 0xFFFFFFFF, Mark::kDot));
  w.Bmp(basic + "txtdown_btn_a.bmp", MarkFace(18, 9, 0, 0xFFE6E6F0, Mark::kDown));
  w.Bmp(basic + "txtup_btn_a.bmp", MarkFace(18, 9, 0, 0xFFE6E6F0, Mark::kRight));
  for (int tab = 1; tab <= 3; ++tab) {
    Picture strip(20, 94, 0xFFD2DCF0);
    strip.Fill(0, 31 * (tab - 1), 20, 31, 0xFFFFFFFF);
    strip.Frame(0xFF8C96B4);
    w.Bmp(basic + "tab_que_0" + std::to_string(tab) + ".bmp", strip);
  }
  // The command list's strip of two tabs (20 x 89), one picture per chosen tab.
  for (int tab = 1; tab <= 2; ++tab) {
    Picture strip(20, 89, 0xFFD2DCF0);
    strip.Fill(0, 44 * (tab - 1), 20, 45, 0xFFFFFFFF);
    strip.Frame(0xFF8C96B4);
    w.Bmp(basic + "tab_cmd_0" + std::to_string(tab) + ".bmp", strip);
  }
  static const char* const kPlainAb[3] = {".bmp", "_a.bmp", "_b.bmp"};
  w.Button("btn_view", "View", kPlainAb, 40, 18);
  Picture sheet(350, 375, 0xFFFAFAFA);
  sheet.Fill(0, 0, 350, 17, kHudTitleBar);
  sheet.Frame(0xFF8C96B4);
  w.Bmp(basic + "quest_window.bmp", sheet);
  w.Bmp(basic + "que_close_off.bmp", MarkFace(11, 11, 0, 0xFFC8D2E6, Mark::kCross));
  w.Bmp(basic + "que_close_on.bmp", MarkFace(11, 11, 0, 0xFFE6EBF5, Mark::kCross));
  for (const char* state : {"a", "b", "c"})
    w.Bmp(basic + "que_btn_" + state + ".bmp", MarkFace(14, 14, 0, 0xFFE6E6F0, Mark::kDown));
}

// The status window's title strip (shared with the chat room's make and
// settings windows, whose body is here too) and stat sheet, the equipment window's two
// sheets, its high-set overlay, slot highlight, release and merchant-item
// buttons, and the notice icons (level up, quest, quest shortcut).
void WriteStatusPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  Picture title(280, 17, kHudTitleBar);
  title.Fill(0, 16, 280, 1, kHudTitleBarEdge);
  w.Bmp(basic + "titlebar_fix.bmp", title);
  // The chat room's make and settings windows: their body under that strip.
  Picture chatRoom(280, 103, kHudBasicFace);
  chatRoom.Frame(kHudChipFrame);
  w.Bmp(basic + "chatwin0_bg.bmp", chatRoom);
  // The sheet carries the names of the values the window writes beside
  // them: the six stats on the left, their raise costs after the arrows;
  // the combat values in two columns. Each name stands in the cell where
  // the window shows its description on hover (from x 9, 112 and 194), clear
  // of the numbers the window writes right-aligned at x 103, 192 and 273.
  Picture stats(280, 103, kHudBasicFace);
  stats.Fill(kStatSheetDivider, 0, 1, 103, kHudChipFrame);
  stats.Frame(kHudChipFrame);
  constexpr uint32_t kLabel = 0xFF46506E;
  constexpr int kLabelHeight = 11;
  const char* const kStats[] = {"Str", "Agi", "Vit", "Int", "Dex", "Luk"};
  for (int row = 0; row < 6; ++row) DrawText(stats, kStats[row], 5, 7 + 16 * row, kLabelHeight, false, kLabel);
  const char* const kMiddleColumn[] = {"Atk", "Matk", "Hit", "Crit"};
  for (int row = 0; row < 4; ++row)
    DrawText(stats, kMiddleColumn[row], kStatSheetMiddleLabels, 6 + 16 * row, kLabelHeight, false, kLabel);
  const char* const kRightColumn[] = {"Def", "Mdef", "Flee", "Aspd", "Points", "Guild"};
  for (int row = 0; row < 6; ++row)
    DrawText(stats, kRightColumn[row], kStatSheetRightLabels, 6 + 16 * row, kLabelHeight, false, kLabel);
  w.Bmp(basic + "statwin_bg.bmp", stats);
  for (const char* sheet : {"equipwin_bg.bmp", "equipwin_bg2.bmp"}) {
    Picture face(280, 130, kHudBasicFace);
    face.Frame(kHudChipFrame);
    w.Bmp(basic + sheet, face);
  }
  Picture special(280, 133, 0xFFE6DCF0);
  special.Frame(kHudChipFrame);
  w.Bmp(basic + "equipwin_special.bmp", special);
  Picture invert(28, 14, 0xFF9CB4E6);
  w.Bmp(basic + "item_invert.bmp", invert);
  w.Bmp(basic + "btn_off.bmp", MarkFace(36, 16, 0, 0xFFE6E6F0, Mark::kDown));
  w.Bmp(basic + "btn_items_off.bmp", MarkFace(28, 16, 0, 0xFFE6E6F0, Mark::kSquare));
  w.Bmp(basic + "btn_items_on.bmp", MarkFace(28, 16, 1, 0xFFE6E6F0, Mark::kSquare));
  w.Bmp(basic + "lv_up_off.bmp", MarkFace(43, 43, 0, 0xFFF0C850, Mark::kUp));
  w.Bmp(basic + "lv_up_on.bmp", MarkFace(43, 43, 1, 0xFFF0C850, Mark::kUp));
  w.Bmp(basic + "quest_off.bmp", MarkFace(43, 43, 0, 0xFF7FA0D0, Mark::kPlus));
  w.Bmp(basic + "quest_on.bmp", MarkFace(43, 43, 1, 0xFF7FA0D0, Mark::kPlus));
  w.Bmp(basic + "zt_quest_On.bmp", MarkFace(43, 43, 0, 0xFF7FA0D0, Mark::kRight));
}

// The roulette board: its background, buttons and stage arrow, and the
// animated sprites that stand over them in sprite mode (the option's usual
// value).
void WriteRoulettePictures(Writer& w, const std::string& dataFolder) {
  const std::string folder = "basic_interface/roullette/";
  Picture back(640, 480, kHudChipBody);
  back.Frame(kHudChipFrame);
  w.Bmp(folder + "roulletteBG.bmp", back);
  w.Bmp(folder + "stageArrow.bmp", Picture(24, 20, kHudTitleBar));
  for (const char* stem : {"StartRoullette", "GetWinPrize"}) {
    w.Bmp(folder + stem + "_a.bmp", Picture(99, 40, 0xFFB8C8E8));
    w.Bmp(folder + stem + "_b.bmp", Picture(99, 40, 0xFFF0D890));
  }
  w.ok = WriteSimpleSprite(dataFolder, "sprite/roullette/Start", {Frame(99, 99, 1)}, 1) &&
         WriteSimpleSprite(dataFolder, "sprite/roullette/GetWinPrize", {Frame(99, 99, 1)}, 1) &&
         WriteSimpleSprite(dataFolder, "sprite/roullette/stageArrow", {Frame(35, 40, 3)}, 1) && w.ok;
}

// The tip box: the picture area's backdrop and its three stand-in pictures
// (no picture, no search results, loading), the right half's backdrop, the
// bottom bar, the search, close and page-arrow buttons, the open-at-start
// check box and the effect icons its pages may name (1 to 6; 6 is the
// blinking light); the fixed title bar it shares with other wide windows.
void WriteTipBoxPictures(Writer& w) {
  const std::string tip = "tipbox/";
  const char* const kNormalOverPress[3] = {"_normal.bmp", "_over.bmp", "_press.bmp"};
  w.Bmp("basic_interface/titlebar_fix3.bmp", [] {
    Picture bar(480, 17, kHudTitleBar);
    bar.Fill(0, 16, 480, 1, kHudTitleBarEdge);
    return bar;
  }());
  Picture pictureArea(240, 320, 0xFFF4F1E8);
  pictureArea.Frame(0xFFB4AA96);
  w.Bmp(tip + "TipboxBG.bmp", pictureArea);
  const std::pair<const char*, const char*> standIns[] = {
      {"img_noImage.bmp", "No picture"}, {"img_NoSearchResults.bmp", "Nothing found"}, {"img_loading.bmp", "Loading"}};
  for (const auto& [name, words] : standIns) {
    Picture standIn(238, 318, 0xFFE8E4D8);
    DrawLabel(standIn, words, 0, 140, 238, 30, 14, true, 0xFF8C826E, 0);
    w.Bmp(tip + name, standIn);
  }
  Picture page(239, 320, 0xFFFFFFFF);
  page.Frame(0xFFB4AA96);
  w.Bmp(tip + "bg_tipbox.bmp", page);
  w.Bmp(tip + "btnbar_bottom.bmp", Picture(480, 28, kHudTitleBar));
  w.Button(tip + "btn_searchbar", Mark::kDot, kNormalOverPress, 24, 18);
  // The window writes the close button's caption over the face itself.
  w.Button(tip + "btn_close", "", kNormalOverPress, 46, 20);
  const char* const kOffOnly[3] = {"_off.bmp", nullptr, nullptr};
  const char* const kOnOnly[3] = {"_on.bmp", nullptr, nullptr};
  for (const auto& [stem, mark] : {std::pair{"bt_arrowL", Mark::kLeft}, std::pair{"bt_arrowR", Mark::kRight}}) {
    w.Button(tip + stem, mark, kOnOnly, 13, 13, 0xFFC8D2E6);
    w.Button(tip + stem, mark, kOffOnly, 13, 13, 0xFF9AA0AA);
  }
  Picture checked(11, 11, 0xFFFFFFFF), unchecked(11, 11, 0xFFFFFFFF);
  checked.Frame(0xFF404040);
  unchecked.Frame(0xFF404040);
  checked.Fill(3, 3, 5, 5, 0xFF203050);
  w.Bmp(tip + "checkBox_check.bmp", checked);
  w.Bmp(tip + "checkBox.bmp", unchecked);
  // The welcome page's picture: the page arrows the page's text speaks of.
  Picture welcome(200, 120, 0xFFF8F6F0);
  welcome.Frame(0xFFB4AA96);
  for (const auto& [x, mark] : {std::pair{24, Mark::kLeft}, std::pair{136, Mark::kRight}}) {
    const Picture arrow = MarkFace(40, 40, 0, 0xFF8CA0C8, mark);
    for (int y = 0; y < arrow.height; ++y)
      for (int ax = 0; ax < arrow.width; ++ax)
        welcome.pixels[static_cast<size_t>(30 + y) * welcome.width + x + ax] = arrow.At(ax, y);
  }
  DrawLabel(welcome, "1/1", 64, 30, 72, 40, 20, true, 0xFF404858, 0);
  w.Bmp(tip + "tip_welcome.bmp", welcome);
  const uint32_t effectColours[6] = {0xFFE04040, 0xFF40A040, 0xFF4060E0, 0xFFE0A020, 0xFFA040C0, 0xFFFFF080};
  for (int i = 0; i < 6; ++i) {
    Picture icon(12, 12, kKey);
    icon.Fill(2, 2, 8, 8, effectColours[i]);
    w.Bmp(tip + "ico_effect" + std::to_string(i + 1) + ".bmp", icon);
  }
}

// The captcha windows' get button and the bot report's pick box and
// disabled OK; the screenshot-sharing window's capture and send buttons,
// its two decorations, the caution icon and its message's scroll thumb.
void WriteCaptchaAndSharingPictures(Writer& w) {
  const char* const kAb[3] = {".bmp", "_a.bmp", "_b.bmp"};
  w.Button("btn_get", "Get", kAb, 42, 20, 0xFF8CA0C8);
  w.Bmp("btn_ok_c.bmp", w.Face("btn_ok_c", "OK", 42, 20, 0, 0xFF909090));
  Picture picked(12, 12, 0xFFFFFFFF), unpicked(12, 12, 0xFFFFFFFF);
  picked.Frame(0xFF404040);
  unpicked.Frame(0xFF404040);
  picked.Fill(3, 3, 6, 6, 0xFFC03030);
  w.Bmp("btn_q_active_a.bmp", picked);
  w.Bmp("btn_q_active.bmp", unpicked);

  const std::string sns = "sns/";
  const char* const kPressEndings[3] = {"_normal.bmp", "_over.bmp", "_press.bmp"};
  w.ButtonRow({{sns + "btn_capture", "Screen", kPressEndings},
               {sns + "btn_capturePart", "Part", kPressEndings},
               {sns + "btn_send", "Send", kPressEndings}},
              56, 20, 0xFF5AA0DC);
  Picture wave(80, 12, kKey);
  wave.Fill(0, 8, 80, 4, 0xFF5AA0DC);
  w.Bmp(sns + "img_rurure2.bmp", wave);
  Picture corner(40, 20, kKey);
  corner.Fill(0, 16, 40, 4, 0xFF5AA0DC);
  w.Bmp(sns + "img_rurure1.bmp", corner);
  Picture caution(14, 14, kKey);
  caution.Fill(6, 2, 2, 7, 0xFFD6673A);
  caution.Fill(6, 11, 2, 2, 0xFFD6673A);
  w.Bmp(sns + "ico_caution.bmp", caution);
  w.Bmp(sns + "scrollBar.bmp", Picture(5, 20, 0xFF8C9AAE));
}

// The battle-field queue window's join and help buttons, the stand-by
// notice's leave button and the pictures of the default data's two battles.
void WriteEntryQueuePictures(Writer& w) {
  const std::string field = "battle_field/";
  const char* const kAb[3] = {".bmp", "_a.bmp", "_b.bmp"};
  const int labelHeight = ButtonLabelHeight(88, 20, {"Join alone", "Join party", "Join guild"});
  for (const auto& [stem, label] : {std::pair{"apply_individual", "Join alone"}, std::pair{"apply_party", "Join party"},
                                    std::pair{"apply_guild", "Join guild"}})
    w.Button(field + stem, label, kAb, 88, 20, 0xFF8CA0C8, labelHeight);
  w.Button(field + "btn_help", "Help", kAb, 54, 20, 0xFF8CA0C8);
  w.Button("cancel_waiting", "Leave", kAb, 70, 20, 0xFFD08070);
  // Two banners facing each other over the battle's field.
  for (const auto& [name, title, ground] :
       {std::tuple{"meadow_duel.bmp", "Duel", 0xFF6FA85Au}, std::tuple{"meadow_siege.bmp", "Siege", 0xFF8C9A5Au}}) {
    Picture picture(180, 130, 0xFF9CC4E8);
    picture.Fill(0, 70, 180, 60, ground);
    picture.Fill(30, 40, 4, 60, 0xFF5A4632);
    picture.Fill(34, 40, 26, 18, 0xFFC83C3C);
    picture.Fill(146, 40, 4, 60, 0xFF5A4632);
    picture.Fill(120, 40, 26, 18, 0xFF3C5AC8);
    picture.Frame(0xFF46506E);
    DrawLabel(picture, title, 40, 96, 100, 26, 18, true, 0xFFFFFFFF, 0xFF203020);
    w.Bmp(field + name, picture);
  }
}

// The chat room's setup and leave buttons and the recording control's
// start and stop buttons.
void WriteChatRoomAndRecordingPictures(Writer& w) {
  const char* const kAb[3] = {".bmp", "_a.bmp", "_b.bmp"};
  w.Button("chatroom/btn_setup", "Setup", kAb, 44, 18);
  w.Button("chatroom/btn_leave", "Leave", kAb, 40, 18, 0xFFD08070);
  w.Button("replay_interface/btn_rec_start", "Start", kAb, 44, 18, 0xFFD08070);
  w.Button("replay_interface/btn_rec_stop", "Stop", kAb, 44, 18);
}

bool WriteHudDefaultData(const std::string& dataFolder, std::string* error) {
  Writer w(dataFolder, error, kHudButton);
  WriteFramePictures(w);
  WriteHotKeyPictures(w);
  WriteHotKeyGuidePictures(w);
  WriteMenuIconPictures(w);
  WriteGuildPictures(w);
  WriteClanPictures(w);
  WriteMailPictures(w);
  WriteMessengerPictures(w);
  WriteBasicWindowPictures(w);
  WriteChatPictures(w);
  WriteSystemBoxPictures(w);
  WriteItemWindowPictures(w);
  WriteStoragePictures(w);
  WriteAchievementPictures(w);
  WriteCashShopPictures(w);
  WriteEquipPictures(w);
  WriteMiniMapPictures(w);
  WriteNavigationPictures(w);
  WriteWorldMapPictures(w);
  WriteShortcutPictures(w);
  WriteNpcPictures(w);
  WriteSkillPictures(w);
  WriteControlPictures(w);
  WriteCompanionWindowPictures(w);
  WriteQuestPictures(w);
  WriteStatusPictures(w);
  WriteRoulettePictures(w, dataFolder);
  WriteTipBoxPictures(w);
  WriteEntryQueuePictures(w);
  WriteCaptchaAndSharingPictures(w);
  WriteChatRoomAndRecordingPictures(w);
  w.Text("LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo.lua", kDefaultLayout);
  w.Text("LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo_F.lua", kLayoutReader);
  w.Text("LuaFiles514/Lua Files/wndInfo.lua", kWindowInfo);
  return w.ok;
}

}  // namespace tools
