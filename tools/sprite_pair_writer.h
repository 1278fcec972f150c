#pragma once
// Small sprite and action file pairs for the default data: palette frames
// (index 0 clear, 1 white, 2 black, 3 grey) and actions that show frame 0
// centred.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/spr_writer.h"

namespace tools {

// Writes stem.spr and stem.act under the data folder: the frames, and
// `actions` actions of `motions` motions each, every one showing frame 0.
// colours, when given, replace the palette from index 1 on (0xRRGGBB each).
bool WriteSimpleSprite(const std::string& dataFolder, const std::string& stem,
                       const std::vector<SprPaletteFrame>& frames, int actions, int motions = 1,
                       const std::vector<uint32_t>& colours = {});

// The same with `actions` actions of one motion per frame: motion i shows
// frame i (a set of glyphs picked by motion, as the damage digits are).
bool WriteSequenceSprite(const std::string& dataFolder, const std::string& stem,
                         const std::vector<SprPaletteFrame>& frames, int actions);

// A w x h frame of one palette index.
SprPaletteFrame Frame(int w, int h, uint8_t index);

}  // namespace tools
