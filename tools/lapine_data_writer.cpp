#include "tools/lapine_data_writer.h"

#include <cstdio>
#include <initializer_list>

#include "tools/data_writer.h"
#include "tools/label_painter.h"
#include "tools/ui_bitmap_writer.h"

namespace tools {

namespace {

// A box table's readers. Each answers for the box item id it is asked about;
// an id the table does not know names nothing, needs nothing and says nothing.
struct Field {
  const char* function;
  const char* field;
  const char* fallback;
};

std::string Readers(const std::string& table, const std::string& list, const std::string& add,
                    std::initializer_list<Field> fields) {
  const std::string box = "  local box = " + table + ".boxes[id]\n";
  std::string out = "\nfunction " + table + ".set_resource_item_list(id)\n" + box +
                    "  if type(box) ~= \"table\" then return end\n" + "  for _, entry in ipairs(box." + list + ") do " +
                    add + " end\nend\n";
  for (const Field& f : fields) {
    out += "function " + table + "." + f.function + "(id)\n" + box + "  return type(box) == \"table\" and box." +
           f.field + " or " + f.fallback + "\nend\n";
  }
  return out;
}

std::string SynthesisScript() {
  char rows[512];
  std::snprintf(rows, sizeof rows,
                "-- Synthesis boxes by box item id: the ingredient kinds (item id, how many\n"
                "-- one placement takes), the lowest refine level of an ingredient, the\n"
                "-- placements the box needs and the line that tells the player.\n"
                "tblLapineDdukddakBox = {\n"
                "  boxes = {\n"
                "    [%d] = { ingredients = { { %d, %d }, { %d, %d } }, refine = 0, need = %d,\n"
                "             text = \"%s\" },\n"
                "  },\n"
                "}\n",
                kLapineSynthesisBoxId, kLapineIngredientA, kLapineIngredientACount, kLapineIngredientB,
                kLapineIngredientBCount, kLapineSynthesisNeed, kLapineSynthesisText);
  return rows + Readers("tblLapineDdukddakBox", "ingredients", "add_ingredient(entry[1], entry[2])",
                        {{"get_min_need_refine", "refine", "0"},
                         {"get_need_item_count", "need", "0"},
                         {"get_need_source_string", "text", "\"\""}});
}

std::string UpgradeScript() {
  char rows[512];
  std::snprintf(rows, sizeof rows,
                "-- Upgrade boxes by box item id: the item kinds a target may be, the lowest\n"
                "-- refine level and option count of a target and the line that tells the\n"
                "-- player.\n"
                "tblLapineUpgradeBox = {\n"
                "  boxes = {\n"
                "    [%d] = { targets = { %d, %d }, refine = 0, options = 0, text = \"%s\" },\n"
                "  },\n"
                "}\n",
                kLapineUpgradeBoxId, kLapineUpgradeTargetA, kLapineUpgradeTargetB, kLapineUpgradeText);
  return rows + Readers("tblLapineUpgradeBox", "targets", "add_ingredient_lapine_upgrade_box(entry)",
                        {{"get_min_need_refine", "refine", "0"},
                         {"get_min_need_option_num", "options", "0"},
                         {"get_need_source_string", "text", "\"\""}});
}

constexpr uint32_t kPaper = 0xFFF4E8D8;      // the boxes' body
constexpr uint32_t kBark = 0xFF8A5A3C;       // their frame and the title strip
constexpr uint32_t kSlotShade = 0xFFB89880;  // the shadow under an item
constexpr uint32_t kButton = 0xFFC07850;
constexpr uint32_t kButtonOff = 0xFF909090;
constexpr uint32_t kTrack = 0xFFE8D8C8;
constexpr uint32_t kThumb = 0xFFB07850;

void WriteBackground(UiBitmapWriter& w, const char* name, bool upgrade) {
  ArgbPicture bg(400, 250, kPaper);
  bg.Frame(kBark);
  bg.Fill(0, 0, 400, 17, kBark);
  bg.Fill(241, 17, 150, 204, 0xFFFFF7F7);  // under the list
  if (upgrade) {
    bg.Fill(97, 161, 33, 33, kSlotShade);  // the target slot
  } else {
    for (int i = 0; i < 10; ++i) bg.Fill(25 + 34 * (i % 5), 152 + 31 * (i / 5), 25, 25, 0xFFE8D0C0);
  }
  w.Bmp(std::string("lapine/") + name, bg);
}

}  // namespace

bool WriteLapineDefaultData(const std::string& dataFolder, std::string* error) {
  const std::string synthesis = SynthesisScript();
  const std::string upgrade = UpgradeScript();
  const LuaScript scripts[] = {{"Lua Files/datainfo/LapineDdukDDakBox.lua", synthesis.c_str()},
                               {"Lua Files/datainfo/LapineUpgradeBox.lua", upgrade.c_str()}};
  if (!WriteLuaScripts(dataFolder, "LuaFiles514/", scripts, error)) return false;

  UiBitmapWriter w(dataFolder, error, kButton);
  WriteBackground(w, "bg_lapine.bmp", false);
  WriteBackground(w, "bg_lapineUpgrade.bmp", true);
  const char* const kEndings[3] = {"_out.bmp", "_over.bmp", "_press.bmp"};
  w.Button("lapine/btn_cancel", "Cancel", kEndings, 56, 20);
  w.Button("lapine/btn_make", "Make", kEndings, 56, 20);
  w.Button("lapine/btn_moveitem", Mark::kLeft, kEndings, 24, 24);
  w.Bmp("lapine/btn_cancel_dis.bmp", w.Face("lapine/btn_cancel_dis", "Cancel", 56, 20, 0, kButtonOff));
  w.Bmp("lapine/btn_make_dis.bmp", w.Face("lapine/btn_make_dis", "Make", 56, 20, 0, kButtonOff));
  w.Bmp("lapine/btn_moveitem_dis.bmp", MarkFace(24, 24, 0, kButtonOff, Mark::kLeft));
  w.Bmp("lapine/shadow_item_off.bmp", ArgbPicture(32, 8, kSlotShade));
  ArgbPicture notify(14, 14, 0xFFFF00FF);
  notify.Fill(2, 2, 10, 10, 0xFFE04030);
  notify.Fill(6, 4, 2, 5, 0xFFFFFFFF);
  notify.Fill(6, 10, 2, 1, 0xFFFFFFFF);
  w.Bmp("lapine/icon_notify.bmp", notify);
  w.Bmp("lapine/list_selected_item.bmp", ArgbPicture(104, 30, 0xFFF0D8B0));
  // The list's bar: a track of three pieces and a thumb of three per look.
  w.Bmp("lapine/scrollbar_bg_top.bmp", ArgbPicture(9, 4, kBark));
  w.Bmp("lapine/scrollbar_bg_mid.bmp", ArgbPicture(9, 4, kTrack));
  w.Bmp("lapine/scrollbar_bg_btm.bmp", ArgbPicture(9, 4, kBark));
  for (const auto& [look, colour] :
       {std::pair{"out", kThumb}, std::pair{"over", 0xFFC89068u}, std::pair{"press", 0xFF905838u}}) {
    for (const char* piece : {"top", "mid", "btm"}) {
      w.Bmp(std::string("lapine/scrollbar_thumb_") + look + "_" + piece + ".bmp", ArgbPicture(9, 3, colour));
    }
  }
  return w.ok;
}

}  // namespace tools
