#pragma once
// The compiled-in rows of the body-sprite action tables. The arrays behind
// these spans are written at build time by gen_sprite_tables from
// src/tables/data/sprite_tables.txt; keys are code page 949 bytes.

#include <cstdint>
#include <span>
#include <string_view>

namespace tables {

struct SpriteIntRow {
  std::string_view key;
  std::span<const std::int32_t> values;  // frame count per action index
};

struct SpriteFloatRow {
  std::string_view key;
  std::span<const float> values;  // frame delay per action index, in 24-ms ticks
};

// Static storage, valid for the whole run; in the order of the text.
std::span<const SpriteIntRow> SpriteIntRows();
std::span<const SpriteFloatRow> SpriteFloatRows();

}  // namespace tables
