#include "tools/sprite_pair_writer.h"

#include "tools/act_writer.h"
#include "tools/data_writer.h"

namespace tools {

namespace {

std::vector<uint8_t> PaletteSpr(const std::vector<SprPaletteFrame>& frames, const std::vector<uint32_t>& colours) {
  SprFile spr;
  spr.version = 0x0201;
  spr.paletteFrames = frames;
  spr.palette[4] = spr.palette[5] = spr.palette[6] = 255;
  spr.palette[12] = spr.palette[13] = spr.palette[14] = 96;
  for (size_t i = 0; i < colours.size() && i < 255; ++i) {
    const size_t at = (i + 1) * 4;
    spr.palette[at] = static_cast<uint8_t>(colours[i] >> 16);
    spr.palette[at + 1] = static_cast<uint8_t>(colours[i] >> 8);
    spr.palette[at + 2] = static_cast<uint8_t>(colours[i]);
  }
  return WriteSpr(spr);
}

ActMotion ShowFrame(const SprPaletteFrame& frame, int index) {
  ActMotion motion;
  ActLayer layer;
  layer.sprIndex = index;
  layer.width = frame.width;
  layer.height = frame.height;
  motion.layers.push_back(layer);
  return motion;
}

bool WritePair(const std::string& dataFolder, const std::string& stem, const std::vector<uint8_t>& spr,
               const ActFile& act) {
  const std::vector<uint8_t> actBytes = WriteAct(act);
  return WriteHostFile(dataFolder, stem + ".spr", spr.data(), spr.size()) &&
         WriteHostFile(dataFolder, stem + ".act", actBytes.data(), actBytes.size());
}

}  // namespace

bool WriteSimpleSprite(const std::string& dataFolder, const std::string& stem,
                       const std::vector<SprPaletteFrame>& frames, int actions, int motions,
                       const std::vector<uint32_t>& colours) {
  ActFile act;
  act.version = 0x0205;
  for (int i = 0; i < actions; ++i) {
    act.actions.push_back(std::vector<ActMotion>(static_cast<size_t>(motions), ShowFrame(frames.front(), 0)));
    act.delays.push_back(4.0f);
  }
  return WritePair(dataFolder, stem, PaletteSpr(frames, colours), act);
}

bool WriteSequenceSprite(const std::string& dataFolder, const std::string& stem,
                         const std::vector<SprPaletteFrame>& frames, int actions) {
  ActFile act;
  act.version = 0x0205;
  std::vector<ActMotion> motions;
  for (size_t i = 0; i < frames.size(); ++i) motions.push_back(ShowFrame(frames[i], static_cast<int>(i)));
  for (int i = 0; i < actions; ++i) {
    act.actions.push_back(motions);
    act.delays.push_back(4.0f);
  }
  return WritePair(dataFolder, stem, PaletteSpr(frames, {}), act);
}

SprPaletteFrame Frame(int w, int h, uint8_t index) {
  SprPaletteFrame frame;
  frame.width = static_cast<uint16_t>(w);
  frame.height = static_cast<uint16_t>(h);
  frame.pixels.assign(static_cast<size_t>(w) * h, index);
  return frame;
}

}  // namespace tools
