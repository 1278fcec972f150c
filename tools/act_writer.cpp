#include "tools/act_writer.h"

#include "platform/byte_writer.h"
#include "tools/data_writer.h"

namespace tools {

std::vector<uint8_t> WriteAct(const ActFile& file) {
  plat::ByteWriter w;
  w.Text("AC");
  w.U16(file.version);
  w.U16(static_cast<uint16_t>(file.actions.size()));
  for (int i = 0; i < 10; ++i) w.U8(0);
  for (const std::vector<ActMotion>& action : file.actions) {
    w.I32(static_cast<int32_t>(action.size()));
    for (const ActMotion& motion : action) {
      for (int32_t v : motion.range) w.I32(v);
      w.I32(static_cast<int32_t>(motion.layers.size()));
      for (const ActLayer& layer : motion.layers) {
        w.I32(layer.x);
        w.I32(layer.y);
        w.I32(layer.sprIndex);
        w.U32(layer.flags);
        if (file.version < 0x0200) continue;
        w.Bytes(layer.rgba, 4);
        w.F32(layer.scaleX);
        if (file.version >= 0x0204) w.F32(layer.scaleY);
        w.I32(layer.angle);
        w.I32(layer.kind);
        if (file.version >= 0x0205) {
          w.I32(layer.width);
          w.I32(layer.height);
        }
      }
      if (file.version >= 0x0200) w.I32(motion.event);
      if (file.version >= 0x0203) {
        w.I32(static_cast<int32_t>(motion.attaches.size()));
        for (const ActAttach& a : motion.attaches) {
          w.U32(0);
          w.I32(a.x);
          w.I32(a.y);
          w.I32(a.attr);
        }
      }
    }
  }
  if (file.version >= 0x0201) {
    w.I32(static_cast<int32_t>(file.events.size()));
    for (const std::string& e : file.events) w.FixedText(e, 40);
  }
  if (file.version >= 0x0202) {
    for (size_t i = 0; i < file.actions.size(); ++i) w.F32(i < file.delays.size() ? file.delays[i] : 4.0f);
  }
  return w.Data();
}

}  // namespace tools
