#pragma once
// The actor sprites of the default data: simple drawn figures for the
// characters the default replay shows. The visitor (a female novice) gets a
// body, a head with its own hair and a hair-colour palette; the meadow's
// guide and its two kinds of monster get whole-figure sprites, named for
// their classes in the job-name table. Every figure faces the camera, turns
// its back, or stands in profile (mirrored for the other side) by direction,
// and walks in four steps.

#include <string>

namespace tools {

// The classes of the default replay's actors and the sprite names the
// job-name table gives them. The guide walks: it is of a class outside the
// standing NPCs' ranges, so its sprite lies with the monsters'.
inline constexpr int kGuideClass = 3300;
inline constexpr int kBlobClass = 1002;
inline constexpr int kDropletClass = 1113;

// The visitor's look: hair style and colour (the palette drawn for colour 1).
inline constexpr int kVisitorHairStyle = 2;
inline constexpr int kVisitorHairColour = 1;

// Writes the sprites, the palette and the job-name table under dataFolder.
bool WriteActorSpriteDefaultData(const std::string& dataFolder, std::string* error);

}  // namespace tools
