#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "session/session.h"
#include "session/session_fixture.h"
#include "session/session_lua_helper.h"

namespace {

struct IconCase {
  int job;
  int type;
  int status;
  const char* file;  // null: none
};

TEST(SessionEfst, BuiltInFilesWhenTheScriptHasNone) {
  SessionFolder folder;
  auto session = std::make_unique<CSession>();
  ASSERT_TRUE(GiveSessionLua(*session, R"(
    function GetEFSTImgFileName(id, t) if id == 1 and t == 2 then return "custom.tga" end return "" end
  )"));
  const IconCase cases[] = {
      {0, 0, 764, "effect\\GOLDENMACECLAN.TGA"},
      {0, 0, 765, "effect\\CROSSBOWCLAN.TGA"},
      {0, 0, 766, nullptr},
      {4049, 1, 90, "effect\\i_p_FIRE.tga"},
      {4050, 1, 90, "effect\\\xC7\xC1\xB7\xB9\xC0\xD3\xB7\xB1\xC3\xC4.tga"},  // 프레임런쳐
      {0, 2, 220, "effect\\\xB1\xDB\xB7\xCE\xB8\xAE\xBE\xC6.tga"},            // 글로리아
      {4238, 4, 64, "effect\\i_p_SAINT.tga"},
      {0, 4, 64, "effect\\\xBE\xC6\xBD\xBA\xC6\xE4\xB8\xA3\xBD\xC3\xBF\xC0.tga"},  // 아스페르시오
      {0, 3, 40, "effect\\\xB0\xF8\xBC\xD3\xB9\xB0\xBE\xE0.tga"},                  // 공속물약
      {0, 2, 2, "effect\\\xC5\xF5\xC7\xDA\xB5\xE5\xC4\xFB\xC5\xAB.tga"},           // 투핸드퀴큰
      {0, 2, 700, "effect\\EXP.tga"},
      {0, 5, 10, nullptr},
      {0, -1, 10, nullptr},
      {0, 2, 1, "custom.tga"},
  };
  for (const IconCase& c : cases) {
    session->m_job = c.job;
    const char* file = session->GetEFSTImgFileName(c.status, c.type);
    if (!c.file) {
      EXPECT_EQ(file, nullptr) << c.type << "/" << c.status;
    } else {
      ASSERT_NE(file, nullptr) << c.type << "/" << c.status;
      EXPECT_STREQ(file, c.file) << c.type << "/" << c.status;
    }
  }
}

}  // namespace
