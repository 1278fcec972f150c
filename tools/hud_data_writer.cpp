#include "tools/hud_data_writer.h"

#include <algorithm>
#include <vector>

#include "tools/data_writer.h"
#include "tools/picture_writer.h"

namespace tools {

namespace {

// "유저인터페이스/" as the host folder name (UTF-8).
const std::string kUiFolder =
    "texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC\x8A\xA4/";
constexpr uint32_t kKey = 0xFFFF00FF;  // the colour key: transparent in the windows

struct Picture {
  int width, height;
  std::vector<uint32_t> pixels;
  Picture(int w, int h, uint32_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  void Fill(int x, int y, int w, int h, uint32_t colour) {
    for (int row = y; row < y + h && row < height; ++row)
      for (int col = x; col < x + w && col < width; ++col)
        if (row >= 0 && col >= 0) pixels[static_cast<size_t>(row) * width + col] = colour;
  }
  void Frame(uint32_t colour) {
    Fill(0, 0, width, 1, colour);
    Fill(0, height - 1, width, 1, colour);
    Fill(0, 0, 1, height, colour);
    Fill(width - 1, 0, 1, height, colour);
  }
};

// A button face: a fill in a darker frame, lighter for the "over" state and
// darker for "pressed", with a small mark in the middle.
Picture ButtonFace(int w, int h, int state, uint32_t base) {
  const auto shade = [](uint32_t c, int delta) {
    const auto ch = [&](int shift) {
      const int v = static_cast<int>((c >> shift) & 0xFF) + delta;
      return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v) << shift;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
  };
  Picture p(w, h, shade(base, state == 1 ? 24 : state == 2 ? -24 : 0));
  p.Frame(shade(base, -60));
  p.Fill(w / 2 - 1, h / 2 - 1, 3, 3, 0xFF203050);
  return p;
}

class Writer {
 public:
  Writer(const std::string& folder, std::string* error) : m_folder(folder), m_error(error) {}
  bool ok = true;

  void Bmp(const std::string& path, const Picture& p) {
    const std::vector<uint8_t> bytes = WriteBmp24(p.width, p.height, p.pixels);
    Put(kUiFolder + path, bytes);
  }
  // The three state faces of a button: stem + endings[0..2].
  void Button(const std::string& stem, const char* const (&endings)[3], int w, int h, uint32_t base = kHudButton) {
    for (int state = 0; state < 3; ++state) Bmp(stem + endings[state], ButtonFace(w, h, state, base));
  }
  void Text(const std::string& path, const char* text) {
    if (ok && !WriteHostFile(m_folder, path, text)) Fail("cannot write " + path);
  }

 private:
  void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (ok && !WriteHostFile(m_folder, path, bytes.data(), bytes.size())) Fail("cannot write " + path);
  }
  void Fail(const std::string& why) {
    if (ok && m_error) *m_error = why;
    ok = false;
  }
  std::string m_folder;
  std::string* m_error;
};

const char* const kNumbered[3] = {"1.bmp", "2.bmp", "3.bmp"};
const char* const kLettered[3] = {"_a.bmp", "_b.bmp", "_c.bmp"};
const char* const kUnderNumbered[3] = {"_1.bmp", "_2.bmp", "_3.bmp"};
const char* const kAbc[3] = {"a.bmp", "b.bmp", "c.bmp"};
const char* const kOffOnOn[3] = {"_off.bmp", "_on.bmp", "_on.bmp"};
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
  for (const char* stem : {"sys_base", "sys_close", "sys_mini"}) {
    for (int state = 0; state < 2; ++state) {
      Picture face = ButtonFace(11, 11, state, 0xFFC8D2E6);
      if (std::string(stem) == "sys_close") face.Fill(3, 5, 5, 1, 0xFF202020);
      w.Bmp(basic + stem + (state == 0 ? "_off.bmp" : "_on.bmp"), face);
    }
  }
  for (const char* part : {"left", "mid", "right"}) {
    w.Bmp(basic + "btnbar_" + part + ".bmp", Picture(part == std::string("mid") ? 8 : 12, 21, kHudTitleBar));
  }

  Picture chip(32, 8, 0xFFFFFFFF);
  chip.Fill(14, 6, 1, 1, kHudChipFrame);
  chip.Fill(2, 2, 1, 1, kHudChipBody);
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
  for (const char* stem :
       {"info", "skill", "item", "map", "party", "guild", "quest", "option", "booking", "btn_battle_field"}) {
    w.Button(basic + stem, kNumbered, 27, 20);
  }
  w.Button("replay_interface/rec", kNumbered, 27, 20);
  w.Button("navigation_interface/btn_Navigation", kLettered, 27, 20);
  w.Button(basic + "btn_bank", kLettered, 27, 20);
  w.Button(basic + "btn_status", kLettered, 27, 20);
  w.Button(basic + "tqdexsystem/renewal/mail", kUnderNumbered, 27, 20);
  w.Button("TQ_menu_icon/achievement", kUnderNumbered, 27, 20);
}

void WriteChatPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  Picture grip(5, 24, 0xFFB4BECF);
  grip.Fill(2, 4, 1, 16, 0xFF6E7C96);
  w.Bmp(basic + "dialog_mid.bmp", grip);
  Picture input(600, 24, kHudInputRow);
  input.Fill(0, 0, 600, 1, 0xFF8E8E8E);
  w.Bmp(basic + "dialog_bg.bmp", input);
  for (int i = 0; i < 3; ++i)
    w.Bmp(basic + "dialog_btn" + std::to_string(i) + ".bmp", ButtonFace(12, 16, i, kHudButton));
  for (const char* stem : {"stickoff", "battle_option", "battle_option2", "wnd_mini"}) {
    w.Bmp(basic + stem + "_a.bmp", ButtonFace(11, 11, 0, 0xFFC8D2E6));
    w.Bmp(basic + stem + "_b.bmp", ButtonFace(11, 11, 1, 0xFFC8D2E6));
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
  const std::pair<const char*, uint32_t> escButtons[] = {
      {"esc_01", 0xFF7FA0D0}, {"esc_001", 0xFF9FB0D8}, {"esc_02", 0xFFB0B0B0},
      {"esc_03", 0xFFD08070}, {"esc_04", 0xFF80C090},  {"esc_05", 0xFFD0C070},
      {"esc_08", 0xFFA090D0}, {"esc_09", 0xFFD08070},  {"esc_10", 0xFF80C0C0}};
  for (const auto& [stem, colour] : escButtons) w.Button(stem, kAbc, 222, 20, colour);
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
  for (const char* part : {"left", "mid", "right"})
    w.Bmp(basic + "btnbar_" + part + "2.bmp", Picture(part == std::string("mid") ? 8 : 12, 21, kHudTitleBar));
  Picture grip(16, 16, kKey);
  for (int i = 0; i < 4; ++i) grip.Fill(12 - 3 * i, 13, 2, 2, kHudChipFrame);
  w.Bmp("btn_resize.bmp", grip);

  for (const char* stem : {"item_drop_lock", "item_compare"}) {
    const int size = std::string(stem) == "item_compare" ? 12 : 14;
    w.Bmp(inventory + stem + "_on.bmp", ButtonFace(size, 11, 2, kHudButton));
    w.Bmp(inventory + stem + "_off.bmp", ButtonFace(size, 11, 0, kHudButton));
  }
  w.Bmp(inventory + "icon_num.bmp", ButtonFace(10, 10, 0, 0xFFC8D2E6));
  w.Bmp(inventory + "bt_close.bmp", ButtonFace(11, 11, 0, 0xFFC8D2E6));
  const char* const kDealLock[] = {"bt_itemDeal_lock_off.bmp",     "bt_itemDeal_lock_over.bmp",
                                   "bt_itemDeal_lock_press.bmp",   "bt_itemDeal_lock_on.bmp",
                                   "bt_itemDeal_lock_on_over.bmp", "bt_itemDeal_lock_on_press.bmp"};
  for (int i = 0; i < 6; ++i)
    w.Bmp(inventory + kDealLock[i], ButtonFace(30, 16, i % 3, i < 3 ? kHudButton : 0xFFD08070));
  w.Button(inventory + "bt_sort", kSortEndings, 30, 16);
  Picture notice(242, 26, 0xFF404858);
  notice.Frame(kHudChipFrame);
  w.Bmp(inventory + "popup_itemDeal_lock.bmp", notice);

  for (const char* stem : {"btn_buy", "btn_sell", "btn_exchange"}) w.Button(stem, kBasketEndings, 42, 20);
  // The trade window's ok and exchange buttons while they cannot be pressed.
  for (const char* name : {"btn_ok_dis.bmp", "btn_exchange_dis.bmp"}) w.Bmp(name, ButtonFace(42, 20, 0, 0xFF909090));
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

// The equipment preview's backgrounds and turning arrows, and the swap-set
// panel's faces (ordinary and high set) and change button.
void WriteEquipPictures(Writer& w) {
  const std::string preview = "equip_preview/";
  w.Bmp(preview + "bg_mounting.bmp", Picture(140, 224, kHudBasicFace));
  w.Bmp(preview + "bg_mounting2.bmp", Picture(280, 260, kHudBasicFace));
  const char* const kArrowStates[3] = {"_out.bmp", "_over.bmp", "_press.bmp"};
  w.Button(preview + "chr_arrow_rotate_l", kArrowStates, 16, 16);
  w.Button(preview + "chr_arrow_rotate_r", kArrowStates, 16, 16);
  const std::string swap = "swap_equipment/";
  for (const char* face : {"equipwin_bg2_change.bmp", "equipwin_special_change.bmp"}) {
    Picture panel(280, 179, kHudChipBody);
    panel.Fill(0, 0, 280, 17, kHudTitleBar);
    panel.Frame(kHudChipFrame);
    w.Bmp(swap + face, panel);
  }
  const char* const kChangeStates[3] = {"_normal.bmp", "_over.bmp", "_press.bmp"};
  w.Button(swap + "btn_change2", kChangeStates, 60, 20);
  w.Bmp(swap + "btn_change2_disable.bmp", ButtonFace(60, 20, 0, 0xFFB0B0B0));
}

// The NPC conversation's answer buttons and the system box tiles its windows
// are framed with.
void WriteNpcPictures(Writer& w) {
  const char* const kDialogEndings[3] = {".bmp", "_a.bmp", "_b.bmp"};
  w.Button("btn_next", kDialogEndings, 42, 20, 0xFF7FA0D0);
  w.Button("btn_close", kDialogEndings, 42, 20, 0xFFD08070);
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
// x, y, width, height by window id.
const char kWindowInfo[] = R"(WindowInfoTable = {
  [156] = { 292, 169, 440, 430 },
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
  w.Button(folder + "memopoint", kUnderNumbered, 12, 12, 0xFFE6C864);
  w.Button(folder + "memo_ready", kUnderNumbered, 40, 16);
  w.Button(folder + "memo_ok", kUnderNumbered, 40, 16);
  w.Button(folder + "boss", kUnderNumbered, 24, 24, 0xFFDC3C3C);
  w.Bmp(folder + "warp.bmp", Picture(12, 12, 0xFF3C78DC));
  w.Bmp(folder + "guild.bmp", Picture(12, 12, 0xFF3CB43C));
  w.Bmp(folder + "Party.bmp", Picture(12, 12, 0xFFDC8C3C));
}

// The shortcut bar: one row's frame (nine icon cells) and the row buttons;
// the quick-slot window's background.
void WriteShortcutPictures(Writer& w) {
  const std::string folder = "Shortcut/";
  Picture frame(290, 33, kHudChipBody);
  frame.Frame(kHudChipFrame);
  w.Bmp(folder + "shortcut_frame.bmp", frame);
  const char* const kStates[3] = {"_normal.bmp", "_over.bmp", "_press.bmp"};
  w.Button(folder + "btn_minus", kStates, 11, 11);
  w.Button(folder + "btn_plus", kStates, 11, 11);
  w.Bmp(folder + "btn_plus_disable.bmp", ButtonFace(11, 11, 0, 0xFFB4B4B4));
  Picture quick(60, 34, kHudChipBody);
  quick.Frame(kHudChipFrame);
  w.Bmp("basic_interface/quickslot.bmp", quick);
}

// The hot-key editor: its reset button and page arrows.
void WriteHotKeyPictures(Writer& w) {
  const char* const kAb[3] = {".bmp", "_a.bmp", "_b.bmp"};
  w.Button("btn_reset", kAb, 42, 20, 0xFF8CA0C8);
  const std::string basic = "basic_interface/";
  Picture left(12, 12, kKey), right(12, 12, kKey);
  for (int i = 0; i < 5; ++i) {
    left.Fill(8 - i, 1 + i, 1, 10 - 2 * i, 0xFF404860);
    right.Fill(3 + i, 1 + i, 1, 10 - 2 * i, 0xFF404860);
  }
  w.Bmp(basic + "arw_left.bmp", left);
  w.Bmp(basic + "arw_right.bmp", right);
}

// The messenger window: its bottom buttons and strip, the title bar's
// maximise button, the party rows' icons and the resize grip.
void WriteMessengerPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  static const char* const kFaces[3] = {".bmp", "_a.bmp", "_b.bmp"};
  for (int i = 1; i <= 10; ++i) {
    const std::string stem = basic + "mesbtn_0" + std::to_string(i);
    w.Button(stem, kFaces, 24, 20);
    if (i == 1 || i == 3) w.Bmp(stem + "_disable.bmp", Picture(24, 20, 0xFF9A9A9A));
  }
  w.Bmp(basic + "mesbtn_left.bmp", Picture(7, 40, kHudTitleBar));
  w.Bmp(basic + "mesbtn_mid.bmp", Picture(7, 40, kHudTitleBar));
  w.Bmp(basic + "mesbtn_right.bmp", Picture(7, 40, kHudTitleBar));
  const std::string party = "renewalparty/";
  static const char* const kTitleFaces[3] = {"_out.bmp", "_over.bmp", "_press.bmp"};
  w.Button(party + "btn_titlebar_maximum", kTitleFaces, 11, 11, 0xFFC8D2E6);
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
  for (const char* tab : {"btn_listtab_admin", "btn_listtab_default", "btn_listtab_return", "btn_listtab_search"})
    w.Button(mail + tab, kOutOverPress, 68, 20);
  for (const char* stem : {"btn_refresh", "btn_write", "btn_prev", "btn_next"}) w.Button(mail + stem, kOutOverPress, 20, 20);
  for (const char* stem : {"btn_delete", "btn_reply", "btn_receive", "btn_send", "btn_search", "btn_confirm_id"})
    w.Button(mail + stem, kOutOverPress, 40, 18);
  w.Bmp(mail + "btn_reply_disable.bmp", ButtonFace(40, 18, 2, 0xFF9A9A9A));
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
    w.Bmp(mail + icon + ".bmp", ButtonFace(24, 24, 0, 0xFFD8C890));
  w.Bmp(mail + "shadow_item_on.bmp", Picture(32, 8, 0xFF9090A0));
  w.Bmp(mail + "shadow_item_off.bmp", Picture(32, 8, 0xFFC8C8D0));
  w.Bmp(mail + "img_notice.bmp", ButtonFace(248, 70, 0, 0xFFE0D8C8));
  w.Bmp(mail + "bg_id_balloon.bmp", Picture(130, 44, 0xFFFFF8E0));
  w.Bmp(mail + "bg_weight.bmp", Picture(90, 20, 0xFFE8E8E8));
  w.Bmp(mail + "bg_tax.bmp", Picture(100, 16, 0xFFE8E8E8));
  for (const char* arrow : {"scrollbar_arrow_upper", "scrollbar_arrow_down"}) w.Bmp(mail + arrow + ".bmp", Picture(5, 5, 0xFF808080));
}

void WriteGuildPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  for (const char* part : {"left", "mid", "right"})
    w.Bmp(basic + "btnbar_" + part + "2.bmp", Picture(part == std::string("mid") ? 8 : 12, 21, kHudTitleBar));
  w.Button(basic + "txtbox_btn", kLettered, 13, 13);
  Picture up(7, 4, 0xFFFF00FF), down(7, 4, 0xFFFF00FF);
  for (int row = 0; row < 4; ++row) {
    up.Fill(3 - row, row, 1 + 2 * row, 1, 0xFF203050);
    down.Fill(row, row, 7 - 2 * row, 1, 0xFF203050);
  }
  w.Bmp("guild/guild_arrow_up.bmp", up);
  w.Bmp("guild/guild_arrow_down.bmp", down);
  // The information page: the emblem and disband buttons, the connected mark.
  static const char* const kPlainAb[3] = {".bmp", "_a.bmp", "_b.bmp"};
  w.Button("btn_edit", kPlainAb, 40, 18);
  w.Button("btn_disBand", kPlainAb, 60, 18);
  w.Button("btn_send", kPlainAb, 40, 18);
  w.Button(basic + "skill_up", kLettered, 12, 12);
  w.Button("btn_use", kPlainAb, 40, 18);
  w.Button("btn_close", kPlainAb, 40, 18);
  w.Bmp(basic + "grp_online.bmp", Picture(8, 8, 0xFF40C040));
  // The storage log: its page buttons, close button and in/out icons.
  w.Button(basic + "stickon", kPlainAb, 11, 11);
  w.Bmp(basic + "stickoff.bmp", ButtonFace(11, 11, 0, 0xFFC8D2E6));
  w.Button(basic + "btn_close", kPlainAb, 40, 18);
  for (const auto& [icon, colour] : {std::pair{"in.bmp", 0xFF40A040u}, std::pair{"out.bmp", 0xFFC04040u}}) {
    Picture p(12, 12, kKey);
    p.Fill(2, 2, 8, 8, colour);
    w.Bmp(basic + icon, p);
  }
  // The guild guide's buttons.
  for (const char* stem : {"btn_help", "create_guild", "btn_ok"})
    w.Button("guild_helper/" + std::string(stem), kPlainAb, 40, 18);
}

// The skill window: its bars, the empty tree cell, the casting-level arrows,
// apply and reset, and the icon shown for a skill without a picture.
void WriteSkillPictures(Writer& w) {
  const std::string basic = "basic_interface/";
  for (const char* bar : {"skill_upbar_", "skill_botbar_"}) {
    const int height = bar == std::string("skill_upbar_") ? 17 : 30;
    w.Bmp(basic + bar + "left.bmp", Picture(12, height, kHudTitleBar));
    w.Bmp(basic + bar + "mid.bmp", Picture(5, height, kHudTitleBar));
    w.Bmp(basic + bar + "right.bmp", Picture(12, height, kHudTitleBar));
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
  w.Button("btn_apply", kPlainAb, 42, 20);
  w.Button("btn_reset", kPlainAb, 42, 20);
  Picture icon(24, 24, 0xFF8060A0);
  icon.Frame(0xFF402060);
  w.Bmp("item/am_berserkpitcher.bmp", icon);
}

bool WriteHudDefaultData(const std::string& dataFolder, std::string* error) {
  Writer w(dataFolder, error);
  WriteFramePictures(w);
  WriteHotKeyPictures(w);
  WriteGuildPictures(w);
  WriteMailPictures(w);
  WriteMessengerPictures(w);
  WriteBasicWindowPictures(w);
  WriteChatPictures(w);
  WriteSystemBoxPictures(w);
  WriteItemWindowPictures(w);
  WriteEquipPictures(w);
  WriteMiniMapPictures(w);
  WriteShortcutPictures(w);
  WriteNpcPictures(w);
  WriteSkillPictures(w);
  w.Text("LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo.lua", kDefaultLayout);
  w.Text("LuaFiles514/Lua Files/ChatWndInfo/ChatWndInfo_F.lua", kLayoutReader);
  w.Text("LuaFiles514/Lua Files/wndInfo.lua", kWindowInfo);
  return w.ok;
}

}  // namespace tools
