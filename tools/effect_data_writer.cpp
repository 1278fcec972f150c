#include "tools/effect_data_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/data_writer.h"
#include "tools/map_writers.h"
#include "tools/picture_writer.h"
#include "tools/pixel_painter.h"
#include "tools/sprite_pair_writer.h"

namespace tools {

namespace {

constexpr LuaScript kScripts[] = {
    {"Lua Files/EffectTool/effectfunc.lua",
     R"(-- What the client asks about the Lua state's globals: whether one exists,
-- its whole-number value, and the size of a table (the head-gear table).
function IsExistValue(name)
  return _G[name] ~= nil
end
function GetValue(name)
  local v = _G[name]
  if type(v) ~= "number" then return 0 end
  return v
end
function GetTableSizeForC(name)
  local t = _G[name]
  if type(t) ~= "table" then return 0 end
  return #t
end
)"},
    {"Lua Files/EffectTool/EffectToolUtil_ver_2.lua",
     R"(-- A map's effect-tool tables are lists of records { index, property,
-- value, ... }: the index of the effect among the map's effects of that
-- kind, the property number and its values. Each reader hands the records of
-- its table, in order, to the client's setter.
local function ReadRecords(name, setter)
  local t = _G[name]
  if type(t) ~= "table" then return end
  for _, record in ipairs(t) do setter(unpack(record)) end
end
function ReadEmitterInfoz_ver_1_0(name) ReadRecords(name, SetEmitterInfo) end
function ReadEmitterInfoz(name) ReadRecords(name, SetEmitterInfo) end
function ReadMagicFloorInfoz(name) ReadRecords(name, SetMagicFloorInfo) end
function ReadEvilsPawInfoz(name) ReadRecords(name, SetEvilsPawInfo) end
function ReadAnimatedEmitterInfoz(name) ReadRecords(name, SetAnimatedEmitterInfo) end
-- Records of the other effects start with the effect id.
function ReadEffectInfoz(name) ReadRecords(name, SetOtherEffectInfo) end
)"},
    {"Lua Files/EffectTool/meadow.lua",
     R"(-- The meadow's tuned effects: the sparkling emitter east of the start
-- (slow, small pale-blue sparks) and the paw to the west (smaller, lower,
-- slower).
_meadow_effect_version = 2
_meadow_animatedEmitterInfo = {
  { 0, 7, 1, 2 },
  { 0, 8, 5, 8 },
  { 0, 6, 150, 200, 255, 255 },
  { 0, 0 },
}
_meadow_evilsPawInfo = {
  { 0, 8, 4 },
  { 0, 11, 7 },
  { 0, 44, 0, -6, 0 },
  { 0, 0 },
}
)"},
    {"Lua Files/HatEffectInfo/HatEffectInfo.lua",
     R"(-- The head-gear effects: entry i is effect 1195 + i. Each entry names its
-- animation and may move it on the head: posX to the right, pos upward,
-- ignoreRiding keeps it at the unmounted height, beforeCharacter draws it
-- before the characters.
hatEffectTable = hatEffectTable or {}
local function Entry(i) return hatEffectTable[i] or {} end
function GetHatEfResName(i) return Entry(i).res or "" end
function GetHatEfPosX(i) return Entry(i).posX or 0 end
function GetHatEfPos(i) return Entry(i).pos or 0 end
function IsIgnoredRidingState(i) return Entry(i).ignoreRiding == true end
function IsRenderBeforeCharacter(i) return Entry(i).beforeCharacter == true end
-- The effect an entry launches (0: its animation only), and the head-gear
-- items with an effect of their own.
function GetHatEffectID(i) return Entry(i).effect or 0 end
hatEffectItems = hatEffectItems or {}
function IsEffectHatItem(item) return hatEffectItems[item] == true end
)"},
};

// A square picture of size x size whose pixels shade(dx, dy) gives from the
// pixel centre's place in -1..1 on both axes.
template <class Shade>
std::vector<uint32_t> ShadePixels(int size, Shade shade) {
  std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
  const auto side = static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / side * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / side * 2 - 1;
      pixels[static_cast<size_t>(y * size + x)] = shade(dx, dy);
    }
  }
  return pixels;
}

// A soft white puff: opaque at the centre, fading to black at the edge (the
// emitter adds it onto the scene).
std::vector<uint8_t> SmokePicture() {
  constexpr int kSize = 32;
  return WriteBmp24(kSize, kSize, ShadePixels(kSize, [](float dx, float dy) {
                      const float d = std::sqrt(dx * dx + dy * dy);
                      const auto level = static_cast<uint32_t>(d >= 1 ? 0 : (1 - d) * (1 - d) * 255);
                      return 0xFF000000u | (level << 16) | (level << 8) | level;
                    }));
}

// The target circle painted under an area skill while it is cast: a white
// ring, its edges fading out, on a transparent square.
std::vector<uint8_t> TargetCirclePicture() {
  constexpr int kSize = 64;
  return WriteTga(kSize, kSize,
                  ShadePixels(kSize,
                              [](float dx, float dy) {
                                const float ring = 1 - std::fabs(std::sqrt(dx * dx + dy * dy) - 0.8f) / 0.15f;
                                const auto alpha = static_cast<uint32_t>(ring <= 0 ? 0 : ring * 255);
                                return (alpha << 24) | 0x00FFFFFFu;
                              }),
                  32, false);
}

// A ground decal square: shade(dx, dy) gives each pixel's white level and
// alpha packed as 0xAARRGGBB from the pixel's place in -1..1.
template <class Shade>
std::vector<uint8_t> DecalPicture(Shade shade) {
  constexpr int kSize = 64;
  return WriteTga(kSize, kSize, ShadePixels(kSize, shade), 32, false);
}

uint32_t Grey(float level) {
  const auto v = static_cast<uint32_t>(std::clamp(level, 0.0f, 1.0f) * 255);
  return (v << 24) | (v << 16) | (v << 8) | v;
}

// The warning square: white with a brighter frame, tinted red by the effect.
uint32_t WarningShade(float dx, float dy) {
  const float edge = std::max(std::fabs(dx), std::fabs(dy));
  return Grey(edge > 0.85f ? 1.0f : 0.6f);
}

// The trap circle: a solid ring with a cross inside.
uint32_t TrapShade(float dx, float dy) {
  const float r = std::sqrt(dx * dx + dy * dy);
  const bool ring = std::fabs(r - 0.85f) < 0.08f;
  const bool cross = r < 0.8f && (std::fabs(dx) < 0.05f || std::fabs(dy) < 0.05f);
  return ring || cross ? Grey(1.0f) : 0u;
}

// The floor pattern: four spokes fading outward, so the spin shows.
uint32_t FloorShade(float dx, float dy) {
  const float r = std::sqrt(dx * dx + dy * dy);
  const bool spoke = std::fabs(dx) < 0.1f || std::fabs(dy) < 0.1f;
  return r < 1.0f && spoke ? Grey(1.0f - r) : 0u;
}

// A round glow for the additive light pictures (bitmaps): white at the
// centre, black at the rim, so it adds nothing at its edges.
std::vector<uint8_t> GlowPicture() {
  constexpr int kSize = 32;
  return WriteBmp24(kSize, kSize, ShadePixels(kSize, [](float dx, float dy) {
                      const float d = std::sqrt(dx * dx + dy * dy);
                      const float level = d >= 1 ? 0 : (1 - d) * (1 - d);
                      return Grey(level) | 0xFF000000u;
                    }));
}

// A soft puff for the light and cloud pictures with alpha.
uint32_t PuffShade(float dx, float dy) {
  const float d = std::sqrt(dx * dx + dy * dy);
  return Grey(d >= 1 ? 0 : 1 - d);
}

// A band picture: bright along its middle row, fading to clear at the top and
// bottom edges, the same all along its length (u), so a chained band of
// segments shows no seams.
uint32_t BandShade(float, float dy) { return Grey(1 - std::fabs(dy)); }

// The flat rune layers of the magic floor: a ring with spokes.
uint32_t RuneShade(float dx, float dy) {
  const float r = std::sqrt(dx * dx + dy * dy);
  const bool ring = std::fabs(r - 0.8f) < 0.06f || std::fabs(r - 0.55f) < 0.04f;
  const bool spoke = r < 0.8f && (std::fabs(dx - dy) < 0.06f || std::fabs(dx + dy) < 0.06f);
  return ring || spoke ? Grey(1.0f) : 0u;
}

// The square range marker: an outline with a faint fill.
uint32_t SquareShade(float dx, float dy) { return Grey(std::max(std::fabs(dx), std::fabs(dy)) > 0.9f ? 1.0f : 0.3f); }

// The pictures of the orb, ribbon, aura, range, floor and ring-band effects,
// under texture/.
constexpr const char* kGlowBitmaps[] = {
    "effect/thunder_center.bmp",
    "effect/FireOrb.bmp",
    "effect/LightningOrb.bmp",
    "effect/WaterOrb.bmp",
    "effect/StoneOrb.bmp",
    "effect/pikapika2.bmp",
    "effect/번개3.bmp",
    "effect/freezing_circle.bmp",
    "effect/cherry_circle.bmp",
    "effect/torch_violet08.bmp",
    "effect/makibishi.bmp",
    "effect/blue_ivy.bmp",
    "effect/fire_ivy.bmp",
    "effect/coin_a.bmp",
    "유저인터페이스/item/쿠나이_독.bmp",
    "유저인터페이스/item/쿠나이_화.bmp",
    "유저인터페이스/item/빈병.bmp",
    "유저인터페이스/item/빈포션병.bmp",
    "유저인터페이스/item/버서크포션.bmp",
    "유저인터페이스/item/폭탄버섯포자.bmp",
    "유저인터페이스/item/돌.bmp",
    "유저인터페이스/item/화염병.bmp",
    "유저인터페이스/item/염산병.bmp",
    "유저인터페이스/item/베넘나이프.bmp",
    "유저인터페이스/item/수리검.bmp",
    "유저인터페이스/item/풍마_열화.bmp",
};
constexpr const char* kPuffPictures[] = {
    "effect/fog1.tga",    "effect/pok1.tga",      "effect/pok3.tga",   "effect/whitelight.tga",   "effect/cloud11.tga",
    "effect/cir0002.tga", "effect/emp shock.tga", "effect/storm2.tga", "effect/alpha_center.tga",
};
constexpr const char* kBandPictures[] = {"effect/ring_white.tga",  "effect/alpha_down.tga",  "effect/ring_blue.tga",
                                         "effect/ring_red.tga",    "effect/ring_yellow.tga", "effect/ring_black.tga",
                                         "effect/ring_purple.tga", "effect/ring_brown.tga",  "effect/magic_green.tga",
                                         "effect/ice.tga"};
constexpr const char* kRunePictures[] = {"effect/hero_001.tga", "effect/hero_002.tga", "effect/hero_003.tga",
                                         "effect/hero_005.tga", "effect/hero_021.tga", "effect/hero_031.tga",
                                         "effect/mjin.tga",     "effect/mjin2.tga"};
constexpr int kBubbleFrames = 27;
// The pictures the object-effect scripts name: glows, lenses, rings, ice
// and stone, the arrows and the frames of the burning arrow and the blast.
constexpr const char* kScriptPictures[] = {
    "effect/ac_center2.tga", "effect/magic_green.tga", "effect/lens1.tga",          "effect/lens2.tga",
    "effect/icearrow.tga",   "effect/불화살1.tga",     "effect/불화살2.tga",        "effect/불화살3.tga",
    "effect/불화살4.tga",    "effect/불화살5.tga",     "effect/불화살6.tga",        "effect/ice.tga",
    "effect/smoke.tga",      "effect/endure.tga",      "effect/fashasha.tga",       "effect/magic_violet.tga",
    "effect/대폭발.tga",     "effect/FireRing.tga",    "effect/magic_red.tga",      "effect/폭발1.tga",
    "effect/폭발2.tga",      "effect/폭발3.tga",       "effect/폭발4.tga",          "effect/폭발5.tga",
    "effect/폭발6.tga",      "effect/폭발7.tga",       "effect/폭발8.tga",          "effect/ring_liner.tga",
    "effect/LockOn128.tga",  "effect/party.tga",       "effect/lg_kings_grace.tga",
};
constexpr const char* kScriptBitmaps[] = {
    "effect/stone.bmp",
    "effect/curse.bmp",
    "effect/slow.bmp",
    "effect/agi_up.bmp",
    "effect/dex_agi_up.bmp",
    "effect/sand1.bmp",
    "effect/pond_water.bmp",
    "effect/twirl_soft.bmp",
    "effect/thunder_ball_a.bmp",
    "effect/thunder_ball_b.bmp",
    "effect/thunder_ball_c.bmp",
    "effect/thunder_ball_d.bmp",
    "effect/thunder_ball_e.bmp",
    "effect/thunder_ball_f.bmp",
    "effect/pokjuk_d.bmp",
    "effect/thunder_pang.bmp",
    "effect/water_out_a.bmp",
    "effect/water_out_b.bmp",
    "effect/water_out_c.bmp",
    "effect/thunder_plazma_blast_a.bmp",
    "effect/thunder_plazma_blast_b.bmp",
};

// The pictures the object effects' ring, disc, layer, arc, burst, column and
// weather handlers name: .bmp pictures as glows (drawn additively, black is
// clear), .tga ones as bands (rings) or puffs.
std::vector<std::string> HandlerPictures() {
  std::vector<std::string> names = {
      "effect/twirl.bmp",
      "effect/slash01.tga",
      "effect/썬더스톰파티클.tga",
      "effect/ring_purple.tga",
      "effect/white02.bmp",
      "effect/fullb.tga",
      "effect/freeze_a.bmp",
      "effect/aaa copy.bmp",
      "effect/spiderweb.tga",
      "effect/구체15.bmp",
      "effect/bbbb.bmp",
      "effect/foot_l_b.tga",
      "effect/foot_r_b.tga",
      "effect/foot_l2.tga",
      "effect/foot_r2.tga",
      "effect/explosive_1_128.bmp",
      "effect/a01.bmp",
      "effect/성체강복.tga",
      "effect/guardK.tga",
      "effect/guardK2.tga",
      "effect/zz.bmp",
      "effect/pocket.bmp",
      "effect/melody_a.bmp",
      "effect/melody_b.bmp",
      "effect/idun_apple.bmp",
      "effect/kiss.bmp",
      "effect/cross_old.bmp",
      "effect/레드젬스톤.bmp",
      "effect/블루젬스톤.bmp",
      "effect/옐로우젬스톤.bmp",
      "effect/safeline.bmp",
      "effect/success.bmp",
      "effect/failed.bmp",
      "effect/blast_mine##clock.bmp",
      "effect/구체2.bmp",
      "effect/구체3.bmp",
      "effect/구체4.bmp",
      "effect/구체5.bmp",
      "effect/구체12.bmp",
      "effect/구체14.bmp",
      "effect/glow01.bmp",
      "effect/glow02.bmp",
      "effect/glow03.bmp",
      "effect/glow11.bmp",
      "effect/glow12b .bmp",
      "effect/b.bmp",
      "effect/마법진1-3.bmp",
      "effect/target3.bmp",
      "effect/베놈_상태.bmp",
      "effect/빙결_상태.bmp",
      "effect/발화_상태.bmp",
      "effect/얼음결정체1.tga",
      "effect/line3.tga",
      "effect/line3y.tga",
      "effect/E9_snow.tga",
      "effect/E9_snow01.tga",
      "effect/E9_snow02.tga",
      "effect/E9_snow03.tga",
      "effect/elec1.tga",
      "effect/shockwave_c.bmp",
      "effect/RL_richs_coin_B/rcoin1.bmp",
      "effect/fire-1.bmp",
      "effect/lightning-1.bmp",
      "effect/water-1.bmp",
      "effect/stone-1.bmp",
      "effect/waterfall11.tga",
      "effect/waterfall12.tga",
      "effect/waterfall13.tga",
      "effect/alpha_upper.tga",
      "effect/fog2.tga",
      "effect/fog3.tga",
      "effect/cloud1.tga",
      "effect/cloud2.tga",
      "effect/cloud4.tga",
      // The ring-band, particle, ground-point, flipbook, throw and shockwave handlers'.
      "effect/waterfall31.tga",
      "effect/waterfall32.tga",
      "effect/waterfall33.tga",
      "effect/waterp1.tga",
      "effect/freeze_a_small.bmp",
      "effect/cir0002.bmp",
      "effect/W_Comp_00.tga",
      "effect/W_Comp_24.tga",
      "effect/priest_spell.bmp",
      "effect/kiss2.bmp",
      "effect/ef_epitree.tga",
      "effect/freezing_stick.bmp",
      "effect/white01.bmp",
      "effect/번개1.bmp",
      "effect/stone_part.bmp",
      "effect/throw.bmp",
      "유저인터페이스/item/스패너.bmp",
      "유저인터페이스/item/하얀허브.bmp",
      "유저인터페이스/item/화이트슬림포션.bmp",
      "유저인터페이스/item/알코올.bmp",
  };
  auto numbered = [&](const char* prefix, int from, int to, const char* suffix, bool twoDigits) {
    for (int i = from; i <= to; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, twoDigits ? "%s%02d%s" : "%s%d%s", prefix, i, suffix);
      names.push_back(name);
    }
  };
  // The animated emitter's two sequences and the fireworks' second spark
  // (the paw's twenty pictures are its own, below).
  for (const char* letter : {"a", "b", "d", "e"}) names.push_back(std::string("effect/shockwave_") + letter + ".bmp");
  for (const char* letter : {"a", "b", "c"}) names.push_back(std::string("effect/plazma_") + letter + ".bmp");
  names.push_back("effect/pok2.tga");
  numbered("effect/hanmoon", 1, 7, ".tga", false);
  numbered("effect/thunder_ball_000", 1, 6, ".bmp", false);
  numbered("effect/spell_", 1, 8, ".bmp", true);
  numbered("effect/Tarot", 1, 14, ".tga", true);
  numbered("effect/dust", 1, 9, ".bmp", true);
  numbered("effect/torch_red", 1, 13, ".bmp", true);
  numbered("effect/torch_green", 1, 13, ".bmp", true);
  numbered("effect/torch_violet", 1, 7, ".bmp", true);
  numbered("effect/torch_violet", 9, 13, ".bmp", true);
  numbered("effect/super", 1, 5, ".bmp", false);
  numbered("effect/asura", 1, 6, ".tga", false);
  numbered("effect/asura", 11, 16, ".tga", false);
  numbered("effect/star", 1, 6, ".bmp", true);
  numbered("effect/tv-", 1, 8, ".bmp", false);
  numbered("effect/YBfire_", 1, 4, ".bmp", true);
  numbered("effect/W_c_", 0, 50, ".tga", true);
  numbered("effect/W_A_water_", 0, 29, ".tga", true);
  numbered("effect/W_B_water_", 0, 29, ".tga", true);
  numbered("effect/W_C_water_", 0, 29, ".tga", true);
  numbered("effect/회전카운터", 1, 10, ".tga", false);
  for (const char* letter : {"l", "u", "o", "s", "k", "n", "i"})
    names.push_back(std::string("effect/soul_") + letter + ".tga");
  return names;
}

// The paw's twenty pictures ("effect/1-1.tga" to "effect/2-10.tga", flipped
// on one quad): a dusky violet paw with its pads and pale claws on a clear
// ground, its toes spreading and closing again over each set of ten. It is
// drawn blended by its alpha over the scene, so only the paw itself shows;
// a soft white puff in its place read as a bright glow hanging in the sky.
std::vector<uint8_t> PawPicture(int set, int picture) {
  constexpr int kSize = 64;
  IndexCanvas c(kSize, kSize);
  const float phase = static_cast<float>((set - 1) * 10 + picture - 1) / 20.0f * 6.2831853f;
  const float spread = 3.0f * std::sin(phase);
  const float reach = 2.0f * std::sin(phase * 2.0f);
  c.Ellipse(14, 28, 36, 30, 1);  // the main pad
  // Four toes over the pad, each with a claw above it.
  const float toes[4][2] = {{-19, 18}, {-7, 10}, {7, 10}, {19, 18}};
  for (const auto& toe : toes) {
    const float dx = toe[0] < 0 ? -spread : spread;
    const float x = 32 + toe[0] + dx, y = toe[1] - reach;
    c.Polygon({{x - 2.5f, y - 5}, {x, y - 12 - reach}, {x + 2.5f, y - 5}}, 4);
    c.Ellipse(static_cast<int>(x) - 6, static_cast<int>(y) - 6, 12, 14, 1);
  }
  c.Outline(2);
  c.Ellipse(22, 36, 20, 14, 3);  // the lighter inner pad
  const std::vector<uint32_t> palette = {0, 0x4A2058, 0x24102C, 0x7A3C8C, 0xC8B4D2};
  return WriteTga(kSize, kSize, ToArgb(c, palette, 0x00000000u), 32, false);
}

template <class Write>
bool WritePawPictures(const Write& write) {
  for (int set = 1; set <= 2; ++set) {
    for (int picture = 1; picture <= 10; ++picture) {
      const std::string name = "effect/" + std::to_string(set) + "-" + std::to_string(picture) + ".tga";
      if (!write(name, PawPicture(set, picture))) return false;
    }
  }
  return true;
}

// The animated emitter's two sequences, which the meadow's sparkle by the
// sign plays: a ring that widens over five pictures and a small flickering
// core. They are added onto the scene, up to four over one another, right
// over the guide and the jelly beside him: faint, so that even four of them
// add less than half of full white and what stands behind shows through.
constexpr float kSparklePeak = 0.12f;

template <class Write>
bool WriteSparklePictures(const Write& write) {
  constexpr int kSize = 32;
  const char* const rings[] = {"a", "b", "c", "d", "e"};
  for (int i = 0; i < 5; ++i) {
    const float radius = 0.3f + 0.15f * static_cast<float>(i);
    const auto ring = WriteBmp24(kSize, kSize, ShadePixels(kSize, [radius](float dx, float dy) {
                                   const float d = std::fabs(std::sqrt(dx * dx + dy * dy) - radius);
                                   return Grey(kSparklePeak * std::max(0.0f, 1 - d / 0.12f)) | 0xFF000000u;
                                 }));
    if (!write(std::string("effect/shockwave_") + rings[i] + ".bmp", ring)) return false;
  }
  const struct {
    const char* letter;
    float radius;
  } cores[] = {{"a", 0.35f}, {"b", 0.5f}, {"c", 0.42f}};
  for (const auto& core : cores) {
    const float radius = core.radius;
    const auto picture = WriteBmp24(kSize, kSize, ShadePixels(kSize, [radius](float dx, float dy) {
                                      const float d = std::sqrt(dx * dx + dy * dy);
                                      return Grey(kSparklePeak * std::max(0.0f, 1 - d / radius)) | 0xFF000000u;
                                    }));
    if (!write(std::string("effect/plazma_") + core.letter + ".bmp", picture)) return false;
  }
  return true;
}

bool WriteEffectPictures(const std::string& dataFolder, std::string* error) {
  auto write = [&](const std::string& path, const std::vector<uint8_t>& bytes) {
    if (WriteHostFile(dataFolder, "texture/" + path, bytes.data(), bytes.size())) return true;
    if (error) *error = "cannot write texture/" + path;
    return false;
  };
  const std::vector<uint8_t> glow = GlowPicture();
  for (const char* path : kGlowBitmaps)
    if (!write(path, glow)) return false;
  const std::vector<uint8_t> puff = DecalPicture(PuffShade);
  for (const char* path : kPuffPictures)
    if (!write(path, puff)) return false;
  const std::vector<uint8_t> band = DecalPicture(BandShade);
  for (const char* path : kBandPictures)
    if (!write(path, band)) return false;
  const std::vector<uint8_t> rune = DecalPicture(RuneShade);
  for (const char* path : kRunePictures)
    if (!write(path, rune)) return false;
  if (!write("effect/SquareRange.tga", DecalPicture(SquareShade))) return false;
  // The bubble animation: a band whose brightness moves with the frame.
  for (int frame = 1; frame <= kBubbleFrames; ++frame) {
    const float shift = static_cast<float>(frame) / kBubbleFrames;
    const auto bubble = DecalPicture([shift](float dx, float dy) {
      const float wave = 0.5f + 0.5f * std::sin((dx + shift) * 6.2831853f);
      return Grey((1 - std::fabs(dy)) * wave);
    });
    char name[40];
    std::snprintf(name, sizeof name, "effect/W_bubble%02d.tga", frame);
    if (!write(name, bubble)) return false;
  }
  for (const std::string& path : HandlerPictures()) {
    const bool bitmap = path.size() > 4 && path.compare(path.size() - 4, 4, ".bmp") == 0;
    const bool ring = path.find("ring_") != std::string::npos || path.find("line3") != std::string::npos;
    if (!write(path, bitmap ? glow : ring ? band : puff)) return false;
  }
  for (const char* path : kScriptPictures)
    if (!write(path, puff)) return false;
  for (const char* path : kScriptBitmaps)
    if (!write(path, glow)) return false;
  return WriteSparklePictures(write) && WritePawPictures(write);
}

// The sprites of the object effects' sprite animations and act-sprite
// scripts (under sprite/): each a round spark of eight actions of four motions,
// enough for every action and frame the scripts pick.
constexpr const char* kEffectSprites[] = {
    "몬스터/geographer",
    "몬스터/워그",
    "몬스터/violy",
    "몬스터/succubus",
    "몬스터/mineral",
    "몬스터/ktullanux",
    "몬스터/garm",
    "몬스터/miyabi_ningyo",
    "몬스터/garden_keeper",
    "몬스터/ifrit",
    "몬스터/ginseng_bullet",
    "몬스터/nepenthes2_bullet",
    "몬스터/imp",
    "몬스터/mavka",
    "이팩트/fireball",
    "이팩트/남_로켓트펀치",
    "이팩트/vallentine",
    "이팩트/05vallentine",
    "이팩트/fast",
    "이팩트/tq2effect",
    "이팩트/charEffect",
    "이팩트/particle1",
    "몬스터/Ancient_tree",
    "몬스터/breeze",
    "몬스터/mavka_bullet",
    "몬스터/stapo",
    "이팩트/RK_DRAGONBREATH_WATER",
    "이팩트/burnt",
    "이팩트/icemine",
    "이팩트/icemine_",
    "이팩트/item_cloud",
    "이팩트/item_curse",
    "이팩트/item_rain",
    "이팩트/item_thunder",
    "이팩트/item_zzz",
    "이팩트/m_ef01",
    "이팩트/m_ef02",
    "이팩트/m_ef03",
    "이팩트/m_ef04",
    "이팩트/m_ef05",
    "이팩트/m_ef06",
    "이팩트/m_ef07",
    "이팩트/magma_flow",
    "이팩트/mashofa",
    "이팩트/mobile_ef04",
    "이팩트/silent_brz",
    "이팩트/soule",
    "이팩트/wideweb",
    "이팩트/거스트",
    "이팩트/그라운드드리프트",
    "이팩트/그림자베기",
    "이팩트/기본트랩",
    "이팩트/다다미",
    "이팩트/담황색트랩",
    "이팩트/데스페라도",
    "이팩트/라이트닝스피어",
    "이팩트/래피드샤워",
    "이팩트/매지컬불릿",
    "이팩트/블라인드스피어",
    "이팩트/블래스트",
    "이팩트/블러드러스트",
    "이팩트/스프레드",
    "이팩트/아쿠아플레이",
    "이팩트/안개베기",
    "이팩트/암청색트랩",
    "이팩트/어스퀘이크",
    "이팩트/업히벌",
    "이팩트/와일드스톰",
    "이팩트/일섬",
    "이팩트/자홍색트랩",
    "이팩트/청록색트랩",
    "이팩트/칠리에어",
    "이팩트/캐슬링",
    "이팩트/커즈드소일",
    "이팩트/쿨러",
    "이팩트/트래킹",
    "이팩트/트로픽",
    "이팩트/트리플액션",
    "이팩트/파이로테크닉",
    "이팩트/페트롤로지",
    "이팩트/포이즌스피어",
    "이팩트/폭죽_러브",
    "이팩트/폭죽_발렌타인",
    "이팩트/폭죽_생일",
    "이팩트/폭죽_크리스마스",
    "이팩트/폭죽_화이트데이",
    "이팩트/프리징스피어",
    "이팩트/플레어스피어",
    "이팩트/합격_",
    "이팩트/화염진",
    "이팩트/히터",
    "이팩트/침투경_",
    "이팩트/wink",
    "이팩트/fvoice",
    "이팩트/헌드레드스피어",
    "이팩트/데몬스트레이션",
    "이팩트/유령",
    "이팩트/박쥐",
    "이팩트/bakuretsu_hadou/bakuretsu_hadou",
    "이팩트/EF_POPCORN/EF_POPCORN",
    "이팩트/EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_NOTHING",
    "이팩트/EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_WATER",
    "이팩트/EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_GROUND",
    "이팩트/EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_FIRE",
    "이팩트/EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_WIND",
    "이팩트/EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_POISON",
    "이팩트/EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_SAINT",
    "이팩트/EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_DARKNESS",
    "이팩트/EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_TELEKINESIS",
    "이팩트/EF_IMMUNE_PROPERTY/EF_IMMUNE_PROPERTY_UNDEAD",
    "이팩트/굴뚝연기",
    "이팩트/sakura01",
    "이팩트/particle4",
    "이팩트/particle5",
    "이팩트/동전",
    "이팩트/Sight",
    "이팩트/particle2",
    "이팩트/particle3",
    "이팩트/particle6",
    "이팩트/DarkBreath",
    "이팩트/성수뜨기",
    "이팩트/축복",
    "이팩트/크리스마스",
    "이팩트/PoisonHit",
    "이팩트/torch_01",
    "이팩트/particle7",
    "이팩트/창",
    "이팩트/ef_snow",
    "이팩트/Waterball",
    "이팩트/썬더스톰",
};
constexpr int kEffectSpriteActions = 8;
constexpr int kEffectSpriteMotions = 4;

// The graffiti letters: 5 x 7 dots per glyph, A to Z, 0 to 9 and '?'.
constexpr const char* kGlyphDots[37][7] = {
    {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // A
    {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "},  // B
    {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "},  // C
    {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "},  // D
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"},  // E
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "},  // F
    {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"},  // G
    {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // H
    {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},  // I
    {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "},  // J
    {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"},  // K
    {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"},  // L
    {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"},  // M
    {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"},  // N
    {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // O
    {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "},  // P
    {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"},  // Q
    {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"},  // R
    {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "},  // S
    {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "},  // T
    {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // U
    {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "},  // V
    {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "},  // W
    {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"},  // X
    {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "},  // Y
    {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"},  // Z
    {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "},  // 0
    {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},  // 1
    {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},  // 2
    {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "},  // 3
    {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},  // 4
    {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},  // 5
    {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "},  // 6
    {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},  // 7
    {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},  // 8
    {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "},  // 9
    {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "},  // ?
};

// The graffiti atlas: 8 x 8 cells of 32 pixels on the colour key (clear
// once loaded). Cells 0-25 hold the capitals, 26-51 the small letters (the
// capitals drawn smaller), 53 the question mark and 54-63 the digits.
std::vector<uint8_t> GlyphAtlasPicture() {
  constexpr int kCell = 32, kColumns = 8, kSize = kCell * kColumns;
  std::vector<uint32_t> pixels(static_cast<size_t>(kSize) * kSize, 0xFFFF00FFu);
  const auto draw = [&](int cell, int glyph, int dot) {
    const int width = 5 * dot, height = 7 * dot;
    const int left = cell % kColumns * kCell + (kCell - width) / 2;
    const int top = cell / kColumns * kCell + kCell - 2 - height;  // on one base line
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (kGlyphDots[glyph][row][col] == '#')
          for (int y = 0; y < dot; ++y)
            for (int x = 0; x < dot; ++x)
              pixels[static_cast<size_t>(top + row * dot + y) * kSize + left + col * dot + x] = 0xFFF0E8D0u;
  };
  for (int letter = 0; letter < 26; ++letter) {
    draw(letter, letter, 4);
    draw(26 + letter, letter, 3);
  }
  draw(53, 36, 4);
  for (int digit = 0; digit < 10; ++digit) draw(54 + digit, 26 + digit, 4);
  return WriteBmp24(kSize, kSize, pixels);
}

// A white spark with a grey rim on a clear ground.
SprPaletteFrame SparkFrame() {
  constexpr int kSize = 12;
  SprPaletteFrame frame = Frame(kSize, kSize, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kSize / 2.0f;
      const float dy = static_cast<float>(y) + 0.5f - kSize / 2.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d < kSize / 2.0f) frame.pixels[static_cast<size_t>(y * kSize + x)] = d < kSize / 3.0f ? 1 : 3;
    }
  }
  return frame;
}

// The key-frame animations of the object effects that have a script: a
// soft glow over the owner that rises and fades over a second.
constexpr const char* kScriptAnimations[] = {"effect/Aspersio.str"};

std::vector<uint8_t> GlowAnimation() {
  constexpr int kLast = 60;
  auto base = [](int frame, float alpha) {
    StrKeyFrame k;
    k.frame = frame;
    k.x = 320;
    k.y = 240;
    k.us = k.vs = 1;
    const float ax[4] = {-40, 40, 40, -40}, ay[4] = {-40, -40, 40, 40};
    for (int i = 0; i < 4; ++i) k.ax[i] = ax[i], k.ay[i] = ay[i];
    k.color[0] = k.color[1] = k.color[2] = 255;
    k.color[3] = alpha;
    k.srcAlpha = 5;
    k.destAlpha = 2;
    return k;
  };
  StrKeyFrame rise;
  rise.frame = 1;
  rise.type = 1;
  rise.y = -1;
  rise.color[3] = -160.0f / kLast;
  StrLayerSpec background;
  background.textures = {"alpha_down.tga"};
  background.keys = {base(0, 0), base(kLast, 0)};
  StrLayerSpec glow;
  glow.textures = {"alpha_down.tga"};
  glow.keys = {base(0, 160), rise, base(kLast, 0)};
  return WriteStr({background, glow});
}

}  // namespace

bool WriteEffectDefaultData(const std::string& dataFolder, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!WriteLuaScripts(dataFolder, "LuaFiles514/", kScripts, error)) return false;
  const std::vector<uint8_t> smoke = SmokePicture();
  if (!WriteHostFile(dataFolder, "texture/smoke2.bmp", smoke.data(), smoke.size()))
    return fail("cannot write texture/smoke2.bmp");
  const std::vector<uint8_t> circle = TargetCirclePicture();
  if (!WriteHostFile(dataFolder, "texture/effect/magic_target.tga", circle.data(), circle.size()))
    return fail("cannot write texture/effect/magic_target.tga");
  const struct {
    const char* path;
    std::vector<uint8_t> bytes;
  } decals[] = {
      {"texture/warning_plane.tga", DecalPicture(WarningShade)},
      {"texture/effect/hero_011.tga", DecalPicture(TrapShade)},
      {"texture/effect/ra_unlimit.tga", DecalPicture(FloorShade)},
  };
  for (const auto& decal : decals) {
    if (!WriteHostFile(dataFolder, decal.path, decal.bytes.data(), decal.bytes.size()))
      return fail(std::string("cannot write ") + decal.path);
  }
  if (!WriteEffectPictures(dataFolder, error)) return false;
  const std::vector<uint8_t> glyphs = GlyphAtlasPicture();
  if (!WriteHostFile(dataFolder, "texture/effect/alpabet.bmp", glyphs.data(), glyphs.size()))
    return fail("cannot write texture/effect/alpabet.bmp");
  const std::vector<uint8_t> glowAnimation = GlowAnimation();
  for (const char* path : kScriptAnimations) {
    if (!WriteHostFile(dataFolder, std::string("texture/") + path, glowAnimation.data(), glowAnimation.size()))
      return fail(std::string("cannot write texture/") + path);
  }
  const std::vector<SprPaletteFrame> spark = {SparkFrame()};
  for (const char* stem : kEffectSprites) {
    if (!WriteSimpleSprite(dataFolder, std::string("sprite/") + stem, spark, kEffectSpriteActions,
                           kEffectSpriteMotions))
      return fail(std::string("cannot write the sprite ") + stem);
  }
  return true;
}

}  // namespace tools
