#pragma once
// The colours of chat lines, one name for each colour the game shows there.

#include <cstdint>

// A chat line carries its colour in the window system's byte order,
// 0x00BBGGRR: red in the lowest byte, blue in the third. Each name is the
// colour the player sees, so kChatCyan is 0xFFFF00 (green and blue full) and
// kChatYellow is 0x00FFFF (red and green full). The chat window takes 0 as
// white.
enum ChatColour : uint32_t {
  kChatWhite = 0xFFFFFF,
  kChatOffWhite = 0xFAFAFA,
  kChatDarkGrey = 0x222222,
  kChatRed = 0x0000FF,
  kChatSoftRed = 0x3232FF,
  kChatCrimson = 0x1E1EF5,
  kChatLightRed = 0xB4B4FF,
  kChatCoral = 0x6464FF,
  kChatPink = 0xC8C8FF,
  kChatRose = 0x9B00FF,
  kChatSalmon = 0x6E96FF,
  kChatOrange = 0x1D8DFF,
  kChatLightOrange = 0x62B0FF,
  kChatGold = 0x00C8FF,
  kChatYellow = 0x00FFFF,
  kChatLemon = 0x1EFFFF,
  kChatLightYellow = 0x64FFFF,
  kChatPaleYellow = 0x6EFFFF,
  kChatGreen = 0x00FF00,
  kChatDarkGreen = 0x007800,
  kChatLightGreen = 0xB4FFB4,
  kChatLime = 0x6EFA9B,
  kChatAquamarine = 0xC8FF00,
  kChatCyan = 0xFFFF00,
  kChatLightCyan = 0xFFFF64,
  kChatTeal = 0xCDCD00,
  kChatDarkTeal = 0x808000,
  kChatMaroon = 0x000080,
  kChatPaleSalmon = 0x9B9BFF,
  kChatOrangeRed = 0x0032FF,
  kChatScarlet = 0x2323FA,
  kChatLavender = 0xFFCDCD,
  kChatPurple = 0xBE58BE,
  kChatCream = 0x80FFFF,
  kChatSpringGreen = 0x00FF37,
};
