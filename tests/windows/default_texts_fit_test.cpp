// Our own words in the places the windows give them: each text of the
// default data, drawn in the program's font at the height its window uses,
// fits the room the window's layout leaves it (a radio button's label
// beside its circle, the skill window's check box label on its bar, a skill
// name under its tree cell), so none runs into what stands beside it or is
// cut short.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3dlib/gdi_text.h"
#include "platform/font.h"
#include "tools/msg_string_texts.h"
#include "tools/skill_data_writer.h"

namespace {

// The width of a text as the windows draw it: font kind 0 at the height.
int Width(const std::string& text, int height, bool bold = false) {
  plat::Font* font = CFontCache::GetFont(0, height, 0, bold);
  if (!font) return -1;
  int width = 0, rowHeight = 0;
  font->Measure(plat::Utf8ToCodePoints(text), &width, &rowHeight);
  return width;
}

std::string Msg(int id) {
  const auto& texts = tools::MsgStringTexts();
  const auto found = texts.find(id);
  return found == texts.end() ? std::string() : found->second;
}

struct Room {
  const char* where;
  int msgId;
  int width;  // pixels the layout leaves the text
  int height;
};

TEST(DefaultTextsFit, MessageTextsFitTheRoomTheirWindowsLeaveThem) {
  const Room rooms[] = {
      // The chat room's radios: public 40 and private 52 wide, each label
      // 13 pixels right of its circle.
      {"chat room: public", 201, 40 - 13, 12},
      {"chat room: private", 200, 52 - 13, 12},
      // The skill window's check box, 95 wide, its label 3 pixels right of
      // the 11-pixel box.
      {"skill window: descriptions", 1376, 95 - 11 - 3, 12},
  };
  for (const Room& room : rooms) {
    const std::string text = Msg(room.msgId);
    ASSERT_FALSE(text.empty()) << room.where;
    const int width = Width(text, room.height);
    ASSERT_GT(width, 0) << room.where << ": no font";
    // Two pixels clear of what stands after it.
    EXPECT_LE(width, room.width - 2) << room.where << ": \"" << text << "\"";
  }
}

// The tree shows each skill's name in 48 pixels under its cell, cut with
// "..." when wider.
TEST(DefaultTextsFit, EverySkillNameFitsUnderItsTreeCell) {
  const std::vector<std::string> names = tools::DefaultSkillNames();
  ASSERT_GT(names.size(), 10u);
  for (const std::string& name : names) EXPECT_LE(Width(name, 11), 47) << name;
}

}  // namespace
