#include "ui/replay_drag_record.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "ui/frame_wnd.h"
#include "ui/replay_hooks.h"
#include "ui/ui_window.h"

namespace {

constexpr size_t kDragText = 100;

}  // namespace

void WriteReplayDragRecord(const DragState& drag, std::vector<uint8_t>* out) {
  if (!out) return;
  plat::ByteWriter w(*out);
  for (int32_t v : {static_cast<int32_t>(drag.sourceKind), drag.indexOrSkillId, drag.count, drag.slot,
                    drag.isSkill ? 0 : 1, drag.skillLevel, drag.type, drag.refine})
    w.I32(v);
  w.U8(drag.identified);
  for (const std::string* text : {&drag.spriteName, &drag.itemId, &drag.skillName}) {
    // Cut so that a terminating zero always fits.
    std::string field = text->substr(0, std::min(text->find('\0'), kDragText - 1));
    field.resize(kDragText, '\0');
    w.Bytes(field.data(), field.size());
  }
  w.I32(drag.basePrice);
  w.I32(drag.price);
  for (int i = 0; i < 3; ++i) w.I32(drag.cards[i]);
  w.U8(0);
  const uint32_t count =
      static_cast<uint32_t>(std::clamp(drag.optionCount, 0, static_cast<int>(kReplayDragMaxOptions)));
  w.U32(count);
  for (uint32_t i = 0; i < count; ++i) {
    w.U32(static_cast<uint32_t>(drag.options[i].id) | static_cast<uint32_t>(drag.options[i].value) << 16);
    w.U8(drag.options[i].param);
  }
}

bool ReadReplayDragRecord(plat::ByteReader& r, DragState* drag, bool* item) {
  DragState d;
  d.sourceKind = static_cast<uint8_t>(r.U32());
  d.indexOrSkillId = r.I32();
  d.count = r.I32();
  d.slot = r.I32();
  const bool isItem = r.U32() == 1;
  d.isSkill = !isItem;  // so that a skill dropped on the shortcut bar plays back as a skill
  d.skillLevel = r.I32();
  d.type = r.I32();
  d.refine = r.I32();
  d.identified = r.U8();
  auto text = [&r] {
    const std::span<const uint8_t> b = r.Bytes(kDragText);
    return r.Ok() ? std::string(plat::FixedTextView(b.data(), b.size())) : std::string();
  };
  d.spriteName = text();
  d.itemId = text();
  d.skillName = text();
  d.basePrice = r.I32();
  d.price = r.I32();
  for (int i = 0; i < 3; ++i) d.cards[i] = r.I32();
  r.U8();  // a flag this client keeps no use for
  uint32_t count = r.U32();
  if (count > kReplayDragMaxOptions) count = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t word = r.U32();
    d.options[i] = {static_cast<uint16_t>(word & 0xFFFF), static_cast<uint16_t>(word >> 16), r.U8()};
  }
  d.optionCount = static_cast<int>(count);
  if (!r.Ok()) return false;
  *drag = std::move(d);
  if (item) *item = isItem;
  return true;
}

void RecordReplayDrop(int windowId, int x, int y, const DragState& drag) {
  UIReplaySink& sink = GetUIReplaySink();
  if (!sink.IsRecording()) return;
  std::vector<uint8_t> bytes;
  plat::ByteWriter w(bytes);
  w.U16(kReplayEventPacketId);
  w.U16(kReplayDropSubId);
  w.U16(0);  // the length, once known
  w.U32(static_cast<uint32_t>(windowId));
  w.I32(x);
  w.I32(y);
  WriteReplayDragRecord(drag, &bytes);
  if (bytes.size() > 0xFFFF) return;
  bytes[4] = static_cast<uint8_t>(bytes.size() & 0xFF);
  bytes[5] = static_cast<uint8_t>(bytes.size() >> 8);
  sink.Record(bytes);
}
