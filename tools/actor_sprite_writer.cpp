#include "tools/actor_sprite_writer.h"

#include <array>
#include <functional>
#include <iterator>
#include <vector>

#include "tools/act_writer.h"
#include "tools/data_writer.h"
#include "tools/map_writers.h"
#include "tools/picture_writer.h"
#include "tools/pixel_painter.h"
#include "tools/spr_writer.h"

namespace tools {

namespace {

// Palette indexes of every figure: 0 is clear.
enum Ink : uint8_t {
  kOutline = 1,
  kSkin,
  kCloth,       // tunic, robe, or a monster's body
  kClothShade,  // the sleeves, the robe's trim, a monster's underside
  kLegwear,     // skirt or trousers
  kShoes,
  kHair,  // hair, or the guide's hat
  kHairShade,
  kEye,
  kWhite,
  kBelt,
  kInkCount
};

using Colours = std::array<uint32_t, kInkCount>;  // 0x00RRGGBB by ink

constexpr Colours kVisitorColours = {0,        0x1C1820, 0xF2CCA6, 0x4E8A3C, 0x3A6A2C, 0x8A5A32,
                                     0x4A3020, 0x6A4626, 0x4A2E16, 0x1E2448, 0xFFFFFF, 0xD0A848};
// Hair colour 1: auburn.
constexpr uint32_t kAuburn = 0xB04A28, kAuburnShade = 0x7A2E16;
constexpr Colours kGuideColours = {0,        0x1C1820, 0xE8BE98, 0x3C4EA8, 0xD8B040, 0x3C4EA8,
                                   0x3A2A20, 0x5C3A8C, 0x3E2466, 0x1E2448, 0xFFFFFF, 0xD8B040};
constexpr Colours kBlobColours = {0, 0x3A1830, 0, 0xF08CB4, 0xC8608C, 0, 0, 0, 0, 0x2A1420, 0xFFFFFF, 0};
constexpr Colours kDropletColours = {0, 0x102040, 0, 0x64AAEA, 0x3C78BE, 0, 0, 0, 0, 0x102040, 0xFFFFFF, 0};

std::array<uint8_t, 1024> PaletteBytes(const Colours& colours) {
  std::array<uint8_t, 1024> bytes{};
  // Index 0 is the colour key.
  bytes[0] = 255, bytes[1] = 0, bytes[2] = 255;
  for (size_t i = 1; i < colours.size(); ++i) {
    bytes[i * 4] = static_cast<uint8_t>(colours[i] >> 16);
    bytes[i * 4 + 1] = static_cast<uint8_t>(colours[i] >> 8);
    bytes[i * 4 + 2] = static_cast<uint8_t>(colours[i]);
  }
  return bytes;
}

// --- Drawing -------------------------------------------------------------------

enum class View { kFront, kBack, kSide };   // the side view faces left
enum class Step { kStand, kLeft, kRight };  // which foot is forward

constexpr int kBodyW = 32, kBodyH = 48;
constexpr int kHeadW = 28, kHeadH = 28;
// The neck on the body's frame and on the head's (from the frames' centres).
constexpr int kBodyNeckX = 0, kBodyNeckY = -16;
constexpr int kHeadNeckX = 0, kHeadNeckY = 12;

// A body from the neck down: legs and shoes, skirt, tunic with its belt, and
// the arms, swinging against the legs.
IndexCanvas DrawBody(View view, Step step) {
  IndexCanvas c(kBodyW, kBodyH);
  const int lift = step == Step::kStand ? 0 : 2;
  const int leftLift = step == Step::kLeft ? lift : 0, rightLift = step == Step::kRight ? lift : 0;
  if (view == View::kSide) {
    // Profile: the legs part in the step, one arm swings.
    const int reach = step == Step::kStand ? 0 : 3;
    c.Polygon({{14.0f - reach, 36}, {17.0f - reach, 36}, {17.0f - reach, 44}, {14.0f - reach, 44}}, kSkin);
    c.Polygon({{15.0f + reach, 36}, {18.0f + reach, 36}, {18.0f + reach, 44}, {15.0f + reach, 44}}, kSkin);
    c.Rect(12 - reach, 44, 6, 3, kShoes);
    c.Rect(14 + reach, 44, 6, 3, kShoes);
    c.Polygon({{11, 27}, {21, 27}, {23, 38}, {9, 38}}, kLegwear);
    c.Rect(12, 11, 9, 18, kCloth);
    c.Rect(12, 26, 9, 2, kBelt);
    c.Rect(14, 6, 4, 6, kSkin);
    const int swing = step == Step::kLeft ? -2 : step == Step::kRight ? 2 : 0;
    c.Rect(14 + swing, 13, 4, 8, kClothShade);
    c.Rect(14 + swing, 21, 4, 6, kSkin);
  } else {
    c.Rect(11, 36, 4, 8 - leftLift, kSkin);
    c.Rect(17, 36, 4, 8 - rightLift, kSkin);
    c.Rect(10, 44 - leftLift, 6, 3, kShoes);
    c.Rect(16, 44 - rightLift, 6, 3, kShoes);
    c.Polygon({{9, 27}, {23, 27}, {26, 38}, {6, 38}}, kLegwear);
    c.Rect(10, 11, 12, 18, kCloth);
    c.Rect(10, 26, 12, 2, kBelt);
    c.Rect(14, 6, 4, 6, kSkin);
    const int leftArm = step == Step::kRight ? -1 : step == Step::kLeft ? 1 : 0;
    for (int side = 0; side < 2; ++side) {
      const int x = side == 0 ? 6 : 22, dy = side == 0 ? leftArm : -leftArm;
      c.Rect(x, 12 + dy, 4, 9, kClothShade);
      c.Rect(x, 21 + dy, 4, 6, kSkin);
    }
    if (view == View::kFront) c.Rect(14, 26, 4, 2, kWhite);  // the buckle
  }
  c.Outline(kOutline);
  return c;
}

// A head: face and hair (long at the sides), eyes by the view.
IndexCanvas DrawHead(View view) {
  IndexCanvas c(kHeadW, kHeadH);
  switch (view) {
    case View::kFront:
      c.Ellipse(3, 1, 22, 22, kHair);
      c.Rect(3, 11, 4, 14, kHair);
      c.Rect(21, 11, 4, 14, kHair);
      c.Ellipse(6, 6, 16, 19, kSkin);
      c.Rect(7, 5, 14, 4, kHair);
      c.Rect(10, 14, 2, 3, kEye);
      c.Rect(16, 14, 2, 3, kEye);
      c.Rect(13, 21, 2, 1, kHairShade);
      break;
    case View::kBack:
      c.Ellipse(3, 1, 22, 24, kHair);
      c.Rect(4, 12, 20, 14, kHair);
      c.Rect(8, 8, 12, 2, kHairShade);
      break;
    case View::kSide:
      c.Ellipse(5, 1, 21, 22, kHair);
      c.Rect(14, 10, 10, 15, kHair);
      c.Ellipse(4, 7, 14, 18, kSkin);
      c.Rect(5, 5, 11, 4, kHair);
      c.Rect(7, 14, 2, 3, kEye);
      break;
  }
  c.Outline(kOutline);
  return c;
}

// The guide: a robed figure with a pointed hat, whole in one frame.
IndexCanvas DrawGuide(View view, Step step) {
  constexpr int w = 34, h = 64;
  IndexCanvas c(w, h);
  const int lift = step == Step::kStand ? 0 : 2;
  c.Rect(11, 58 - (step == Step::kLeft ? lift : 0), 5, 4, kShoes);
  c.Rect(18, 58 - (step == Step::kRight ? lift : 0), 5, 4, kShoes);
  c.Polygon({{11, 22}, {23, 22}, {28, 59}, {6, 59}}, kCloth);
  c.Rect(6, 55, 22, 3, kClothShade);
  if (view != View::kBack) c.Rect(16, 23, 2, 32, kClothShade);
  const int swing = step == Step::kLeft ? -1 : step == Step::kRight ? 1 : 0;
  if (view == View::kSide) {
    c.Rect(14 + swing, 25, 5, 14, kCloth);
    c.Rect(14 + swing, 39, 5, 3, kSkin);
  } else {
    c.Rect(6, 24 + swing, 5, 15, kCloth);
    c.Rect(23, 24 - swing, 5, 15, kCloth);
    c.Rect(6, 39 + swing, 5, 3, kSkin);
    c.Rect(23, 39 - swing, 5, 3, kSkin);
  }
  // The head under a wide-brimmed, pointed hat.
  if (view == View::kBack) {
    c.Ellipse(10, 10, 14, 14, kHairShade);
  } else {
    c.Ellipse(10, 10, 14, 14, kSkin);
    if (view == View::kFront) {
      c.Rect(13, 16, 2, 2, kEye);
      c.Rect(19, 16, 2, 2, kEye);
      c.Polygon({{13, 20}, {21, 20}, {17, 27}}, kWhite);  // a beard
    } else {
      c.Rect(11, 16, 2, 2, kEye);
      c.Polygon({{10, 20}, {16, 20}, {12, 26}}, kWhite);
    }
  }
  c.Rect(4, 10, 26, 3, kHair);
  c.Polygon({{9, 11}, {25, 11}, {19, 0}}, kHair);
  c.Rect(10, 9, 14, 2, kBelt);
  c.Outline(kOutline);
  return c;
}

// A jelly: a dome with a shine and two eyes; a step squashes it.
IndexCanvas DrawBlob(View view, Step step) {
  constexpr int w = 36, h = 30;
  IndexCanvas c(w, h);
  const int squash = step == Step::kStand ? 0 : step == Step::kLeft ? 3 : -2;
  c.Ellipse(2 - squash, 6 + squash, w - 4 + 2 * squash, h - 6 - squash, kCloth);
  c.Rect(2 - squash, h - 5, w - 4 + 2 * squash, 4, kCloth);
  c.Ellipse(6, h - 8, w - 12, 6, kClothShade);
  c.Ellipse(9, 10 + squash, 6, 4, kWhite);
  if (view != View::kBack) {
    const int shift = view == View::kSide ? -5 : 0;
    c.Rect(13 + shift, 15 + squash, 3, 5, kEye);
    c.Rect(21 + shift, 15 + squash, 3, 5, kEye);
  }
  c.Outline(kOutline);
  return c;
}

// A droplet: a pointed drop leaning with the step, with two eyes.
IndexCanvas DrawDroplet(View view, Step step) {
  constexpr int w = 30, h = 36;
  IndexCanvas c(w, h);
  const float lean = step == Step::kStand ? 0.0f : step == Step::kLeft ? -3.0f : 3.0f;
  c.Polygon({{15.0f + lean, 0}, {26, 18}, {4, 18}}, kCloth);
  c.Ellipse(3, 10, 24, 25, kCloth);
  c.Ellipse(7, 27, 16, 6, kClothShade);
  c.Ellipse(8, 15, 4, 6, kWhite);
  if (view != View::kBack) {
    const int shift = view == View::kSide ? -4 : 0;
    c.Rect(11 + shift, 20, 2, 4, kEye);
    c.Rect(17 + shift, 20, 2, 4, kEye);
  }
  c.Outline(kOutline);
  return c;
}

// --- Sheets and actions -----------------------------------------------------------

// Directions 0..7 from facing the camera round by the left: the front for
// 0, the back for 4, the profile facing left for 1 to 3 and, mirrored,
// facing right for 5 to 7.
View ViewOf(int direction) {
  if (direction == 0) return View::kFront;
  if (direction == 4) return View::kBack;
  return View::kSide;
}
bool Mirrored(int direction) { return direction >= 5; }

constexpr View kViews[] = {View::kFront, View::kBack, View::kSide};
constexpr Step kSteps[] = {Step::kStand, Step::kLeft, Step::kRight};
// A walk: stand, left foot, stand, right foot.
constexpr Step kWalk[] = {Step::kStand, Step::kLeft, Step::kStand, Step::kRight};

// Frames by view and step, in the order of kViews x kSteps.
int FrameIndex(View view, Step step) {
  return static_cast<int>(view) * static_cast<int>(std::size(kSteps)) + static_cast<int>(step);
}

SprPaletteFrame ToFrame(const IndexCanvas& canvas) {
  SprPaletteFrame frame;
  frame.width = static_cast<uint16_t>(canvas.Width());
  frame.height = static_cast<uint16_t>(canvas.Height());
  frame.pixels = canvas.Pixels();
  return frame;
}

SprFile MakeSheet(const std::function<IndexCanvas(View, Step)>& draw, const Colours& colours) {
  SprFile spr;
  spr.version = 0x0201;
  for (View view : kViews)
    for (Step step : kSteps) spr.paletteFrames.push_back(ToFrame(draw(view, step)));
  spr.palette = PaletteBytes(colours);
  return spr;
}

// One drawn layer of a motion: the frame of (view, step) centred at (x, y)
// from the actor's feet.
ActLayer Layer(const SprFile& sheet, int direction, Step step, int x, int y) {
  const int index = FrameIndex(ViewOf(direction), step);
  const SprPaletteFrame& frame = sheet.paletteFrames[static_cast<size_t>(index)];
  ActLayer layer;
  layer.sprIndex = index;
  layer.x = Mirrored(direction) ? -x : x;
  layer.y = y;
  layer.flags = Mirrored(direction) ? 1u : 0u;
  layer.width = frame.width;
  layer.height = frame.height;
  return layer;
}

struct ActionShape {
  int motions;
  bool walks;
  float delay;
};

// Actions of `baseActions` kinds in eight directions; the second kind
// walks, every other stands still. makeMotion gives each motion's layers
// and attach point.
ActFile MakeActions(int baseActions, const std::function<ActionShape(int)>& shapeOf,
                    const std::function<ActMotion(int direction, Step step)>& makeMotion) {
  ActFile act;
  act.version = 0x0205;
  for (int base = 0; base < baseActions; ++base) {
    const ActionShape shape = shapeOf(base);
    for (int direction = 0; direction < 8; ++direction) {
      std::vector<ActMotion> motions;
      for (int m = 0; m < shape.motions; ++m)
        motions.push_back(makeMotion(direction, shape.walks ? kWalk[m % 4] : Step::kStand));
      act.actions.push_back(std::move(motions));
      act.delays.push_back(shape.delay);
    }
  }
  return act;
}

// Player characters: thirteen kinds of action; standing and sitting keep
// three motions (the head's three turns), walking four steps.
constexpr int kPcActions = 13;
ActionShape PcShape(int base) {
  if (base == 1) return {4, true, 3.0f};
  return {3, false, 4.0f};
}
// Monsters and the guide: stand, walk, attack, hurt, fall.
constexpr int kMobActions = 5;
ActionShape MobShape(int base) {
  if (base == 1) return {4, true, 3.0f};
  return {1, false, 4.0f};
}

bool Save(const std::string& dataFolder, const std::string& stem, const SprFile& spr, const ActFile& act) {
  const std::vector<uint8_t> sprBytes = WriteSpr(spr), actBytes = WriteAct(act);
  return WriteHostFile(dataFolder, stem + ".spr", sprBytes.data(), sprBytes.size()) &&
         WriteHostFile(dataFolder, stem + ".act", actBytes.data(), actBytes.size());
}

// A whole-figure sprite standing on its feet.
bool SaveFigure(const std::string& dataFolder, const std::string& stem,
                const std::function<IndexCanvas(View, Step)>& draw, const Colours& colours) {
  const SprFile sheet = MakeSheet(draw, colours);
  const int height = sheet.paletteFrames.front().height;
  const ActFile act = MakeActions(kMobActions, MobShape, [&](int direction, Step step) {
    ActMotion motion;
    motion.layers.push_back(Layer(sheet, direction, step, 0, -height / 2));
    return motion;
  });
  return Save(dataFolder, stem, sheet, act);
}

// The visitor's files. The names are those the client builds for a female
// novice (job 0, sex 0) with hair style 2 (head number 4) and hair colour 1.
constexpr char kBodyStem[] = "sprite/인간족/몸통/여/초보자_여";
constexpr char kHeadStem[] = "sprite/인간족/머리통/여/4_여";
constexpr char kHairPalette[] = "palette/머리/머리4_여_1.pal";
constexpr char kLayerOrder[] = "imf/초보자_여.imf";

// A novice's body: its neck is the attach point the head is hung on.
ActFile BodyActions(const SprFile& body) {
  return MakeActions(kPcActions, PcShape, [&](int direction, Step step) {
    ActMotion motion;
    const int bob = step == Step::kStand ? 0 : -1;
    motion.layers.push_back(Layer(body, direction, step, 0, -kBodyH / 2 + bob));
    motion.attaches.push_back(
        ActAttach{Mirrored(direction) ? -kBodyNeckX : kBodyNeckX, -kBodyH / 2 + kBodyNeckY + bob, 0});
    return motion;
  });
}

// A head: its frame is the motion's second layer; the first draws nothing.
ActFile HeadActions(const SprFile& head) {
  return MakeActions(kPcActions, PcShape, [&](int direction, Step) {
    ActMotion motion;
    motion.layers.push_back(ActLayer{});
    motion.layers.push_back(Layer(head, direction, Step::kStand, 0, 0));
    motion.attaches.push_back(ActAttach{Mirrored(direction) ? -kHeadNeckX : kHeadNeckX, kHeadNeckY, 0});
    return motion;
  });
}

bool SaveVisitor(const std::string& dataFolder) {
  const SprFile body = MakeSheet(DrawBody, kVisitorColours);
  const ActFile bodyAct = BodyActions(body);
  const SprFile head = MakeSheet([](View view, Step) { return DrawHead(view); }, kVisitorColours);
  const ActFile headAct = HeadActions(head);
  // The layer order: the body (layer 0) under the head (layer 1) in every
  // motion.
  std::vector<std::vector<ImfAction>> order(2);
  for (int layer = 0; layer < 2; ++layer) {
    for (const auto& action : bodyAct.actions) {
      ImfAction a;
      a.priority.assign(action.size(), layer);
      a.cx.assign(action.size(), 0);
      a.cy.assign(action.size(), 0);
      order[static_cast<size_t>(layer)].push_back(std::move(a));
    }
  }
  const std::vector<uint8_t> imf = WriteImf(order);
  Colours auburn = kVisitorColours;
  auburn[kHair] = kAuburn;
  auburn[kHairShade] = kAuburnShade;
  const std::vector<uint8_t> palette = WritePalette(PaletteBytes(auburn));
  return Save(dataFolder, kBodyStem, body, bodyAct) && Save(dataFolder, kHeadStem, head, headAct) &&
         WriteHostFile(dataFolder, kHairPalette, palette.data(), palette.size()) &&
         WriteHostFile(dataFolder, kLayerOrder, imf.data(), imf.size());
}

// The figures the character make window can show: a novice of either race
// and sex, with every hair style it offers, in every hair colour it offers.
// Every head is the visitor's drawn head; the hair colours are palettes of
// the visitor's colours with the hair inks changed. The visitor's own files
// are among them and come out the same.
struct MakeRace {
  const char* folder;      // the race folder under sprite/
  const char* body;        // the novice body's name
  int heads;               // head numbers 1 to heads
  const char* hairFolder;  // the hair palettes' folder under palette/
};
constexpr MakeRace kMakeRaces[] = {{"인간족", "초보자", 23, "머리/"}, {"도람족", "summoner", 6, "도람족/머리/"}};
constexpr const char* kSexes[] = {"여", "남"};
// Hair colours 1 to 8 (colour 0 is the sprite's own) as hair and shade.
constexpr std::array<std::array<uint32_t, 2>, 8> kHairColours = {{{kAuburn, kAuburnShade},
                                                                  {0xE0C060, 0xA88A30},
                                                                  {0x303038, 0x18181C},
                                                                  {0xC8C8D0, 0x8C8C98},
                                                                  {0x3C6AC8, 0x244490},
                                                                  {0xC8485C, 0x902C3C},
                                                                  {0x4A9A4A, 0x2E6A2E},
                                                                  {0x8A5AB8, 0x5E3A86}}};

bool SaveMakeWindowFigures(const std::string& dataFolder) {
  const SprFile body = MakeSheet(DrawBody, kVisitorColours);
  const ActFile bodyAct = BodyActions(body);
  const SprFile head = MakeSheet([](View view, Step) { return DrawHead(view); }, kVisitorColours);
  const ActFile headAct = HeadActions(head);
  // One palette per hair colour, whichever head wears it.
  std::vector<std::vector<uint8_t>> palettes;
  for (const auto& [hair, shade] : kHairColours) {
    Colours colours = kVisitorColours;
    colours[kHair] = hair;
    colours[kHairShade] = shade;
    palettes.push_back(WritePalette(PaletteBytes(colours)));
  }
  for (const MakeRace& race : kMakeRaces) {
    for (const char* sex : kSexes) {
      const std::string s = sex;
      if (!Save(dataFolder, std::string("sprite/") + race.folder + "/몸통/" + s + "/" + race.body + "_" + s, body,
                bodyAct))
        return false;
      for (int number = 1; number <= race.heads; ++number) {
        const std::string n = std::to_string(number);
        if (!Save(dataFolder, std::string("sprite/") + race.folder + "/머리통/" + s + "/" + n + "_" + s, head, headAct))
          return false;
        for (size_t colour = 0; colour < palettes.size(); ++colour) {
          const std::vector<uint8_t>& palette = palettes[colour];
          const std::string name = std::string("palette/") + race.hairFolder + "머리" + n + "_" + s + "_" +
                                   std::to_string(colour + 1) + ".pal";
          if (!WriteHostFile(dataFolder, name, palette.data(), palette.size())) return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

bool WriteActorSpriteDefaultData(const std::string& dataFolder, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!SaveVisitor(dataFolder)) return fail("cannot write the visitor's sprites");
  if (!SaveMakeWindowFigures(dataFolder)) return fail("cannot write the make window's figures");
  if (!SaveFigure(dataFolder, "sprite/몬스터/meadow_guide", DrawGuide, kGuideColours))
    return fail("cannot write the guide's sprite");
  if (!SaveFigure(dataFolder, "sprite/몬스터/meadow_blob", DrawBlob, kBlobColours) ||
      !SaveFigure(dataFolder, "sprite/몬스터/meadow_droplet", DrawDroplet, kDropletColours))
    return fail("cannot write the monster sprites");
  // The job-name table names the sprites of the classes (the job-name
  // functions look the classes up in it).
  const std::string table =
      "JobNameTable = JobNameTable or {}\n"
      "JobNameTable[" +
      std::to_string(kGuideClass) +
      "] = \"meadow_guide\"\n"
      "JobNameTable[" +
      std::to_string(kBlobClass) +
      "] = \"meadow_blob\"\n"
      "JobNameTable[" +
      std::to_string(kDropletClass) + "] = \"meadow_droplet\"\n";
  if (!WriteHostFile(dataFolder, "LuaFiles514/Lua Files/DataInfo/jobName.lua", table))
    return fail("cannot write the job-name table");
  return true;
}

}  // namespace tools
