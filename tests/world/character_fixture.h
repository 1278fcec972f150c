#pragma once
// Player-like characters on the recording device: the draw fixture with the
// sprite path builder installed, the session's sprite-name tables loaded,
// and writers of a character's sprite pairs and layer-order files under
// their game names (code page 949, backslashes).

#include <algorithm>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "resource/imf_res.h"
#include "session/session_name_tables.h"
#include "session/sprite_path_builder.h"
#include "tools/map_writers.h"
#include "world/ui_resource_mgr.h"
#include "world_fixture.h"

// The code page 949 bytes of a UTF-8 text.
inline std::string Cp(const char* utf8) { return plat::FromUtf8(utf8, 949); }

class CharacterFixture : public DrawFixture {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    ASSERT_TRUE(CUIResourceMgr::CreateInstance());
    SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return CUIResourceMgr::GetInstance(); });
    SessionNameTables().LoadSpriteNameTables();
  }
  void TearDown() override {
    SetSpritePathBuilderSource(nullptr);
    CUIResourceMgr::DestroyInstance();
    DrawFixture::TearDown();
  }

  // Writes a sprite pair under its game name: one palette frame of the width
  // w and height 8, drawn at (-w/2, -8) in every motion of 104 actions of
  // `motions` motions; the head's frame is its act's second clip.
  void WritePair(const std::string& cp949Name, uint16_t w, bool head = false, int motions = 2) {
    tools::ActFile act = MakeAct(104, motions, 4.0f);
    for (auto& action : act.actions)
      for (auto& motion : action) {
        motion.layers[0].x = -w / 2;
        motion.layers[0].y = -8;
        if (head) motion.layers.insert(motion.layers.begin(), tools::ActLayer{});  // clip 0 empty
      }
    WriteActByName(cp949Name, act);
    WriteSpr(HostName(cp949Name) + ".spr", MakeSpr(w, 8));
  }
  void WriteActByName(const std::string& cp949Name, const tools::ActFile& act) {
    WriteAct(HostName(cp949Name) + ".act", act);
  }
  static std::string HostName(const std::string& cp949Name) {
    std::string host = plat::ToUtf8(cp949Name, 949);
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
  }
  // A layer-order file: layer 0 (body) and 1 (head) with these priorities in
  // every frame of 104 actions.
  void WriteImf(const std::string& cp949Name, int bodyPriority, int headPriority) {
    std::vector<std::vector<ImfAction>> layers(2);
    for (int a = 0; a < 104; ++a) {
      layers[0].push_back(ImfAction{{bodyPriority, bodyPriority}, {0, 0}, {0, 0}});
      layers[1].push_back(ImfAction{{headPriority, headPriority}, {0, 0}, {0, 0}});
    }
    const std::vector<uint8_t> bytes = tools::WriteImf(layers);
    plat::CreateDirectory("data/imf");
    testsupport::WriteHostFile(m_dir.File("data/imf/" + plat::ToUtf8(cp949Name, 949)),
                               std::string(bytes.begin(), bytes.end()));
  }
};
