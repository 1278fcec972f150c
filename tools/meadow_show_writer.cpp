#include "tools/meadow_show_writer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/byte_writer.h"
#include "tools/data_writer.h"
#include "tools/map_writers.h"
#include "tools/picture_writer.h"
#include "tools/pixel_painter.h"
#include "tools/sprite_pair_writer.h"

namespace tools {

namespace {

constexpr uint16_t kHealSkill = 28;
constexpr uint16_t kPillarSkill = 12;  // its unit stands as a pillar of light
constexpr uint8_t kPillarUnitType = 126;
constexpr uint32_t kFirstUnitId = 130000;
constexpr uint32_t kFirstGroundItemId = 140000;
constexpr int32_t kStrikeDamage[kShowStrikes] = {13, 21, 34};
constexpr uint32_t kAttackMotionMs = 480, kDamageMotionMs = 288;
constexpr uint8_t kActionHit = 0, kActionPickUp = 1;
constexpr uint8_t kVanishDied = 1;
// The status variables of the visitor's own updates: hit and spell points,
// their maximums, status points and base level (0x00B0), experience and
// what the next level needs (0x00B1).
constexpr uint16_t kVarHp = 5, kVarMaxHp = 6, kVarSp = 7, kVarMaxSp = 8, kVarStatusPoints = 9, kVarBaseLevel = 11;
constexpr uint16_t kVarBaseExp = 1, kVarBaseExpNext = 22;

void PutPosition(plat::ByteWriter& w, int x, int y, int dir) {
  w.U8(static_cast<uint8_t>(x >> 2));
  w.U8(static_cast<uint8_t>((x << 6) | ((y >> 4) & 0x3F)));
  w.U8(static_cast<uint8_t>((y << 4) | (dir & 0x0F)));
}

// A skill whose outcome is no damage (0x011A): the heal.
std::vector<uint8_t> SkillUse(uint16_t skill, int16_t amount, uint32_t target, uint32_t source) {
  plat::ByteWriter w;
  w.U16(0x011A);
  w.U16(skill);
  w.I16(amount);
  w.U32(target);
  w.U32(source);
  w.U8(1);  // it worked
  return w.Data();
}

// A skill used on a cell (0x0117).
std::vector<uint8_t> GroundSkill(uint16_t skill, uint32_t source, int x, int y, uint32_t tick) {
  plat::ByteWriter w;
  w.U16(0x0117);
  w.U16(skill);
  w.U32(source);
  w.I16(1);  // level
  w.I16(static_cast<int16_t>(x));
  w.I16(static_cast<int16_t>(y));
  w.U32(tick);
  return w.Data();
}

// The skill unit that lies on the cell (0x011F), and its end (0x0120).
std::vector<uint8_t> UnitAppears(uint32_t unit, uint32_t creator, int x, int y, uint8_t type) {
  plat::ByteWriter w;
  w.U16(0x011F);
  w.U32(unit);
  w.U32(creator);
  w.I16(static_cast<int16_t>(x));
  w.I16(static_cast<int16_t>(y));
  w.U8(type);
  w.U8(1);
  return w.Data();
}

std::vector<uint8_t> UnitGone(uint32_t unit) {
  plat::ByteWriter w;
  w.U16(0x0120);
  w.U32(unit);
  return w.Data();
}

// The player's own walk from one cell to another (0x0087), started at the
// server's tick.
std::vector<uint8_t> PlayerMove(uint32_t tick, int fromX, int fromY, int toX, int toY) {
  plat::ByteWriter w;
  w.U16(0x0087);
  w.U32(tick);
  w.Bytes(PackWalkCells(fromX, fromY, toX, toY));
  return w.Data();
}

// The attack notice (0x08C8): a hit, or with kActionPickUp the pick-up motion.
std::vector<uint8_t> Attack(uint32_t source, uint32_t target, uint32_t tick, int32_t damage, uint8_t action) {
  plat::ByteWriter w;
  w.U16(0x08C8);
  w.U32(source);
  w.U32(target);
  w.U32(tick);
  w.U32(kAttackMotionMs);
  w.U32(kDamageMotionMs);
  w.I32(damage);
  w.U8(0);   // not a critical hit
  w.U16(1);  // one blow
  w.U8(action);
  w.I32(0);  // no second hand
  return w.Data();
}

std::vector<uint8_t> Vanish(uint32_t id, uint8_t kind) {
  plat::ByteWriter w;
  w.U16(0x0080);
  w.U32(id);
  w.U8(kind);
  return w.Data();
}

// An item falls to the ground (0x084B), is taken from it (0x00A1) and comes
// into the inventory (0x0A37, result 0: added).
std::vector<uint8_t> ItemFalls(uint32_t groundId, uint16_t item, int x, int y) {
  plat::ByteWriter w;
  w.U16(0x084B);
  w.U32(groundId);
  w.U16(item);
  w.U16(0);
  w.U8(1);  // identified
  w.I16(static_cast<int16_t>(x));
  w.I16(static_cast<int16_t>(y));
  w.U8(6);  // the middle of the cell
  w.U8(6);
  w.I16(1);
  return w.Data();
}

std::vector<uint8_t> ItemGone(uint32_t groundId) {
  plat::ByteWriter w;
  w.U16(0x00A1);
  w.U32(groundId);
  return w.Data();
}

std::vector<uint8_t> ItemGained(uint16_t index, uint16_t item) {
  plat::ByteWriter w;
  w.U16(0x0A37);
  w.U16(index);
  w.U16(1);  // amount
  w.U16(item);
  w.U8(1);      // identified
  w.U8(0);      // not damaged
  w.U8(0);      // refine level
  w.Zeros(8);   // no cards
  w.U32(0);     // worn nowhere
  w.U8(0);      // a healing item
  w.U8(0);      // result: added
  w.U32(0);     // no expiry
  w.U16(0);     // not bound
  w.Zeros(25);  // no options
  w.U8(0);      // tab flag
  w.U16(0);     // view number
  return w.Data();
}

// A status value of the player's own (0x00B0), or an experience figure (0x00B1).
std::vector<uint8_t> StatusValue(uint16_t packet, uint16_t variable, int32_t value) {
  plat::ByteWriter w;
  w.U16(packet);
  w.U16(variable);
  w.I32(value);
  return w.Data();
}

// --- files -----------------------------------------------------------------

// A key of a quad centred on (320 + x, 240 + y) in the animation's screen,
// of half width hw, reaching from top to bottom, in the colour given.
StrKeyFrame Quad(int frame, float x, float hw, float top, float bottom, uint32_t rgb, float alpha) {
  StrKeyFrame k;
  k.frame = frame;
  k.x = 320 + x;
  k.y = 240;
  k.us = k.vs = 1;
  const float ax[4] = {-hw, hw, hw, -hw}, ay[4] = {top, top, bottom, bottom};
  for (int i = 0; i < 4; ++i) k.ax[i] = ax[i], k.ay[i] = ay[i];
  k.color[0] = static_cast<float>((rgb >> 16) & 0xFF);
  k.color[1] = static_cast<float>((rgb >> 8) & 0xFF);
  k.color[2] = static_cast<float>(rgb & 0xFF);
  k.color[3] = alpha;
  k.srcAlpha = 5;  // drawn additively: light over the scene
  k.destAlpha = 2;
  return k;
}

// The ground spell's unit: a pale blue pillar that pulses, standing on its
// cell for as long as the unit lies there (the unit relaunches it).
std::vector<uint8_t> PillarAnimation() {
  constexpr uint32_t kPale = 0x8CC8FF, kCore = 0xDCF0FF;
  StrLayerSpec body;
  body.textures = {"alpha_down.tga"};
  body.keys = {Quad(0, 0, 22, -150, 0, kPale, 0), Quad(10, 0, 26, -170, 0, kPale, 230),
               Quad(30, 0, 24, -160, 0, kPale, 200), Quad(50, 0, 26, -170, 0, kPale, 230),
               Quad(60, 0, 22, -150, 0, kPale, 120)};
  StrLayerSpec core;
  core.textures = {"alpha_down.tga"};
  core.keys = {Quad(0, 0, 8, -140, 0, kCore, 0), Quad(10, 0, 10, -165, 0, kCore, 255),
               Quad(50, 0, 10, -165, 0, kCore, 255), Quad(60, 0, 8, -140, 0, kCore, 120)};
  return WriteStr({body, core});
}

// The base level aura: a golden ring that opens around the actor and a
// golden column that rises through it and fades.
std::vector<uint8_t> LevelAuraAnimation() {
  constexpr uint32_t kGold = 0xFFD24A, kLight = 0xFFF0A0;
  StrLayerSpec ring;
  ring.textures = {"ring_yellow.tga"};
  ring.keys = {Quad(0, 0, 20, -20, 20, kGold, 0), Quad(12, 0, 70, -45, 45, kGold, 255),
               Quad(70, 0, 95, -60, 60, kGold, 0)};
  StrLayerSpec column;
  column.textures = {"alpha_down.tga"};
  column.keys = {Quad(0, 0, 30, -60, 10, kLight, 0), Quad(15, 0, 34, -190, 10, kLight, 255),
                 Quad(55, 0, 34, -200, 10, kLight, 200), Quad(80, 0, 30, -210, 10, kLight, 0)};
  return WriteStr({ring, column});
}

// The red potion: a round flask with a cork and a shine, on the colour key
// (the inventory picture), larger on a light card (the collection picture),
// and as the sprite that lies on the ground.
IndexCanvas PotionCanvas(int w, int h) {
  IndexCanvas c(w, h);
  const int neckW = w / 4, neckH = h / 6;
  c.Rect((w - neckW) / 2, h / 10, neckW, neckH, 4);                  // cork
  c.Rect((w - neckW) / 2, h / 10 + neckH, neckW, neckH / 2 + 1, 2);  // neck
  c.Ellipse(w / 8, h / 3, w - w / 4, h - h / 3 - h / 12, 1);         // body
  c.Outline(2);
  c.Ellipse(w / 4, h / 3 + h / 10, w / 6, h / 6, 3);  // shine
  return c;
}

// Palette: 1 red, 2 dark red rim, 3 shine, 4 cork.
const std::vector<uint32_t> kPotionColours = {0xD8282C, 0x6E1014, 0xFFD2D2, 0xA87844};

bool WritePotionPictures(const std::string& dataFolder) {
  const std::string stem = "\xEB\xB9\xA8\xEA\xB0\x84\xED\x8F\xAC\xEC\x85\x98";  // the potion's resource name, UTF-8
  std::vector<uint32_t> palette = {0};
  palette.insert(palette.end(), kPotionColours.begin(), kPotionColours.end());
  const IndexCanvas icon = PotionCanvas(24, 24);
  const std::vector<uint8_t> iconBmp = WriteBmp24(24, 24, ToArgb(icon, palette, 0xFFFF00FF));
  IndexCanvas card(75, 100);
  card.Rect(0, 0, 75, 100, 5);
  card.Outline(6);
  const IndexCanvas big = PotionCanvas(55, 70);
  for (int y = 0; y < big.Height(); ++y)
    for (int x = 0; x < big.Width(); ++x)
      if (big.At(x, y)) card.Put(10 + x, 15 + y, big.At(x, y));
  std::vector<uint32_t> cardPalette = palette;
  cardPalette.push_back(0xF0E8D8);
  cardPalette.push_back(0x8C7A5A);
  const std::vector<uint8_t> cardBmp = WriteBmp24(75, 100, ToArgb(card, cardPalette, 0xFFFF00FF));
  const std::string ui = kUiHostFolder;
  if (!WriteHostFile(dataFolder, ui + "item/" + stem + ".bmp", iconBmp.data(), iconBmp.size()) ||
      !WriteHostFile(dataFolder, ui + "collection/" + stem + ".bmp", cardBmp.data(), cardBmp.size()))
    return false;
  const IndexCanvas ground = PotionCanvas(18, 20);
  SprPaletteFrame frame;
  frame.width = 18;
  frame.height = 20;
  frame.pixels = ground.Pixels();
  // The item sprites' folder ("아이템").
  const std::string sprite = "sprite/\xEC\x95\x84\xEC\x9D\xB4\xED\x85\x9C/" + stem;
  return WriteSimpleSprite(dataFolder, sprite, {frame}, 1, 1, kPotionColours);
}

}  // namespace

std::array<uint8_t, 6> PackWalkCells(int fromX, int fromY, int toX, int toY) {
  return {static_cast<uint8_t>(fromX >> 2),
          static_cast<uint8_t>((fromX << 6) | ((fromY >> 4) & 0x3F)),
          static_cast<uint8_t>((fromY << 4) | ((toX >> 6) & 0x0F)),
          static_cast<uint8_t>((toX << 2) | ((toY >> 8) & 0x03)),
          static_cast<uint8_t>(toY),
          0x88};  // the centres of the cells
}

std::vector<uint8_t> MeadowStandEntry(uint8_t type, uint32_t id, uint16_t job, int x, int y, const std::string& name) {
  plat::ByteWriter w;
  w.U16(0x09FF);
  w.U16(static_cast<uint16_t>(80 + name.size()));
  w.U8(type);
  w.U32(id);
  w.U32(0);    // character id
  w.U16(200);  // speed
  w.U16(0);    // body state
  w.U16(0);    // health state
  w.U32(0);    // option
  w.U16(job);
  w.U16(0);  // head
  w.U32(0);  // weapon
  w.U16(0);  // accessory bottom
  w.U16(0);  // accessory top
  w.U16(0);  // accessory middle
  w.U16(0);  // head palette
  w.U16(0);  // body palette
  w.U16(0);  // head direction
  w.U16(0);  // robe
  w.U32(0);  // guild id
  w.U16(0);  // emblem version
  w.U16(0);  // state value
  w.U32(0);  // effect state
  w.U8(0);   // pick value
  w.U8(0);   // sex
  PutPosition(w, x, y, 4);
  w.U8(5);     // size x
  w.U8(5);     // size y
  w.U8(0);     // state: standing
  w.U16(1);    // level
  w.U16(0);    // font code
  w.U32(100);  // maximum hit points
  w.U32(100);  // hit points
  w.U8(0);     // boss flag
  w.U16(0);    // body
  w.Text(name);
  return w.Data();
}

std::vector<ReplayRecordSpec> MeadowShowRecords(const MeadowShowCast& cast, uint32_t until) {
  std::vector<ReplayRecordSpec> out;
  auto at = [&out](uint32_t time, std::vector<uint8_t> packet) {
    out.push_back(ReplayRecordSpec{time / 16, time, std::move(packet)});
  };
  // What changes the visitor's numbers, in time order: the heals and level
  // ups of the rounds and the points that come back as she stands.
  enum class Change { kHeal, kLevelUp, kHpBack, kSpBack };
  std::vector<std::pair<uint32_t, Change>> changes;
  uint32_t round = 0;
  for (uint32_t start = kFirstShowRound; start < until; start += kShowRoundMs, ++round) {
    auto add = [&](uint32_t when, std::vector<uint8_t> packet) { at(start + when, std::move(packet)); };
    auto tick = [&](uint32_t when) { return cast.serverClockBase + start + when; };
    const uint32_t unit = kFirstUnitId + round;
    const uint32_t groundItem = kFirstGroundItemId + round;
    const int pillarX = cast.visitorX + kShowPillarDX, pillarY = cast.visitorY + kShowPillarDY;

    add(kShowHealAt, SkillUse(kHealSkill, kShowHealAmount, cast.visitor, cast.guide));
    changes.emplace_back(start + kShowHealAt + 100, Change::kHeal);
    add(kShowPillarAt, GroundSkill(kPillarSkill, cast.guide, pillarX, pillarY, tick(kShowPillarAt)));
    add(kShowPillarAt, UnitAppears(unit, cast.guide, pillarX, pillarY, kPillarUnitType));
    for (int i = 0; i < kShowStrikes; ++i) {
      const uint32_t when = kShowFirstStrikeAt + static_cast<uint32_t>(i) * kShowStrikeGapMs;
      add(when, Attack(cast.guide, cast.jelly, tick(when), kStrikeDamage[i], kActionHit));
    }
    add(kShowJellyFallsAt, Vanish(cast.jelly, kVanishDied));
    // The level itself brings the aura, through the game's own level up.
    changes.emplace_back(start + kShowLevelUpAt, Change::kLevelUp);
    add(kShowItemFallsAt, ItemFalls(groundItem, kShowItemId, cast.jellyX, cast.jellyY));
    add(kShowWalkToItemAt, PlayerMove(tick(kShowWalkToItemAt), cast.visitorX, cast.visitorY, cast.jellyX, cast.jellyY));
    add(kShowPickUpAt, Attack(cast.visitor, groundItem, tick(kShowPickUpAt), 0, kActionPickUp));
    add(kShowPickUpAt + 300, ItemGone(groundItem));
    add(kShowPickUpAt + 300, ItemGained(2, kShowItemId));
    add(kShowWalkBackAt, PlayerMove(tick(kShowWalkBackAt), cast.jellyX, cast.jellyY, cast.visitorX, cast.visitorY));
    add(kShowPillarGoneAt, UnitGone(unit));
    add(kShowJellyBackAt, MeadowStandEntry(5, cast.jelly, cast.jellyClass, cast.jellyX, cast.jellyY, "Jelly"));
  }
  for (uint32_t t = kShowHpRegenMs; t < until; t += kShowHpRegenMs) changes.emplace_back(t, Change::kHpBack);
  for (uint32_t t = kShowSpRegenMs; t < until; t += kShowSpRegenMs) changes.emplace_back(t, Change::kSpBack);
  std::stable_sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  // Her numbers as the server keeps them, from the snapshot's on; each
  // change goes out as the status packet that shows it.
  int32_t level = kShowStartLevel, hp = kShowStartHp, maxHp = kShowStartMaxHp, sp = kShowStartSp,
          maxSp = kShowStartMaxSp, next = kShowExpToLevel, points = kShowStartStatusPoints;
  for (const auto& [time, change] : changes) {
    switch (change) {
      case Change::kHeal:
        hp = maxHp;
        at(time, StatusValue(0x00B0, kVarHp, hp));
        break;
      case Change::kLevelUp:
        next += kShowExpStep;
        points += kShowStatusPointsPerLevel;
        maxHp += kShowMaxHpPerLevel;
        maxSp += kShowMaxSpPerLevel;
        at(time, StatusValue(0x00B0, kVarBaseLevel, ++level));
        at(time, StatusValue(0x00B1, kVarBaseExpNext, next));
        at(time, StatusValue(0x00B1, kVarBaseExp, kShowExpAfterLevel));
        at(time, StatusValue(0x00B0, kVarStatusPoints, points));
        at(time, StatusValue(0x00B0, kVarMaxHp, maxHp));
        at(time, StatusValue(0x00B0, kVarMaxSp, maxSp));
        break;
      case Change::kHpBack:
        if (hp < maxHp) at(time, StatusValue(0x00B0, kVarHp, ++hp));
        break;
      case Change::kSpBack:
        if (sp < maxSp) at(time, StatusValue(0x00B0, kVarSp, ++sp));
        break;
    }
  }
  return out;
}

bool WriteMeadowShowData(const std::string& dataFolder, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const struct {
    const char* path;
    std::vector<uint8_t> bytes;
  } animations[] = {
      {"texture/effect/SafetyWall.str", PillarAnimation()},
      {"texture/effect/angel.str", LevelAuraAnimation()},
  };
  for (const auto& animation : animations) {
    if (!WriteHostFile(dataFolder, animation.path, animation.bytes.data(), animation.bytes.size()))
      return fail(std::string("cannot write ") + animation.path);
  }
  if (!WritePotionPictures(dataFolder)) return fail("cannot write the red potion's pictures");
  return true;
}

}  // namespace tools
