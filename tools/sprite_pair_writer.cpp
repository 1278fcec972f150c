#include "tools/sprite_pair_writer.h"

#include "tools/act_writer.h"
#include "tools/data_writer.h"

namespace tools {

bool WriteSimpleSprite(const std::string& dataFolder, const std::string& stem,
                       const std::vector<SprPaletteFrame>& frames, int actions, int motions) {
  SprFile spr;
  spr.version = 0x0201;
  spr.paletteFrames = frames;
  spr.palette[4] = spr.palette[5] = spr.palette[6] = 255;
  spr.palette[12] = spr.palette[13] = spr.palette[14] = 96;
  const std::vector<uint8_t> sprBytes = WriteSpr(spr);
  ActFile act;
  act.version = 0x0205;
  for (int i = 0; i < actions; ++i) {
    ActMotion motion;
    ActLayer layer;
    layer.sprIndex = 0;
    layer.width = frames.front().width;
    layer.height = frames.front().height;
    motion.layers.push_back(layer);
    act.actions.push_back(std::vector<ActMotion>(static_cast<size_t>(motions), motion));
    act.delays.push_back(4.0f);
  }
  const std::vector<uint8_t> actBytes = WriteAct(act);
  return WriteHostFile(dataFolder, stem + ".spr", sprBytes.data(), sprBytes.size()) &&
         WriteHostFile(dataFolder, stem + ".act", actBytes.data(), actBytes.size());
}

SprPaletteFrame Frame(int w, int h, uint8_t index) {
  SprPaletteFrame frame;
  frame.width = static_cast<uint16_t>(w);
  frame.height = static_cast<uint16_t>(h);
  frame.pixels.assign(static_cast<size_t>(w) * h, index);
  return frame;
}

}  // namespace tools
