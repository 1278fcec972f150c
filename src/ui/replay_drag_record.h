#pragma once
// The drag record of a replay drop event (0x08AE event 901): what a drop
// carried, written while a replay is recorded and read back when it plays.
// Little-endian, no gaps: eight words (source kind, index or skill id, count,
// slot, item flag (1 for an item), skill level, item type, refine), the
// identified byte, three 100-byte texts (sprite name, item id, skill name),
// five words (base price, price, three cards), a byte, then the option count
// and that many 5-byte options (a word: id | value << 16, and a byte).

#include <cstdint>
#include <vector>

namespace plat {
class ByteReader;
}
struct DragState;

inline constexpr uint16_t kReplayDropSubId = 901;
inline constexpr uint32_t kReplayDragMaxOptions = 5;

// Appends the record of the drag to out.
void WriteReplayDragRecord(const DragState& drag, std::vector<uint8_t>* out);
// Reads a record into *drag and whether it is an item drag (one that is not
// is a skill drag); false (and *drag untouched) when the record is cut short. A count above five options
// is read as none.
bool ReadReplayDragRecord(plat::ByteReader& r, DragState* drag, bool* item);
// While a replay is recorded: the drop of the drag on window windowId at
// (x, y), as the event {u16 0x08AE, u16 901, u16 length, u32 window id, u32 x,
// u32 y, the drag record}, so that playback repeats it; nothing otherwise.
void RecordReplayDrop(int windowId, int x, int y, const DragState& drag);
