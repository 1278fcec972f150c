// Inputs that once crashed or misbehaved, replayed by every run of their
// harness. The faults' own tests live with their libraries; these keep the
// harnesses honest about them too.

#include <cstdint>
#include <iterator>

#include "fuzz_seeds.h"
#include "net/packet_writer.h"
#include "tools/model_writers.h"

namespace fuzz {

NamedInputs RegressionInputs(const std::string& harness) {
  NamedInputs out;
  if (harness == "markup") {
    // Item links whose card blocks made hundreds of cards and wrote the
    // options past the field list.
    std::string manyCards = "000010", cardsThenOption = "000010";
    for (int i = 0; i < 70; ++i) manyCards += "(1(1(1(1)";
    for (int i = 0; i < 63; ++i) cardsThenOption += "(1(1(1(1)";
    cardsThenOption += "*1+2,3";
    out.emplace_back("regress-item-link-cards", TextBytes(0, manyCards));
    out.emplace_back("regress-item-link-option", TextBytes(0, cardsThenOption));
  }
  if (harness == "model") {
    // An animated model of one node without vertices asking for 20,000,000
    // frames: about 1 GB of frame records from a 190-byte file.
    tools::RsxFile rsx;
    rsx.minor = 1;
    rsx.frameCount = 20'000'000;
    rsx.nodes.emplace_back();
    out.emplace_back("regress-rsx-frames", WithSelector(1, tools::WriteRsx(rsx)));
  }
  if (harness == "game_packets") {
    // Found by this harness: an item received into the inventory whose id
    // the tables know only from another table's row (no resource name), then
    // a change of that record, which opens the item information window: its
    // picture's name was made from a null resource name.
    static const uint8_t kItemWithoutResourceName[] = {
        0x0c, 0x0a, 0x81, 0x84, 0x1e, 0x00, 0x09, 0x05, 0x01, 0x08, 0x04, 0x00, 0x07, 0x03, 0x01, 0x00,
        0x0a, 0x06, 0x02, 0x09, 0x05, 0x01, 0x08, 0x04, 0x00, 0x07, 0x03, 0x0a, 0x06, 0x02, 0x09, 0x05,
        0x01, 0x08, 0x04, 0x00, 0x07, 0x09, 0x05, 0x01, 0x08, 0x04, 0x00, 0x07, 0x03, 0x0a, 0x06, 0x02,
        0xb7, 0x0a, 0x81, 0x0a, 0xb8, 0x0a, 0xb8, 0x0a, 0xb9, 0x0a, 0x81, 0x84, 0x1e, 0x00, 0x09, 0x05,
        0x01, 0x00, 0x02, 0x00, 0xb2, 0xad, 0x01, 0x00, 0x57, 0x61, 0x6e, 0x64, 0x65, 0x72, 0x65, 0x72,
        0xfc, 0x3a, 0x39, 0x00, 0x30, 0x60, 0x00, 0x00, 0x07, 0x03, 0x05, 0x01, 0x08, 0x04, 0x00,
    };
    out.emplace_back("regress-item-without-resource-name",
                     Bytes(std::begin(kItemWithoutResourceName), std::end(kItemWithoutResourceName)));
    // Found by this harness: a status on the player whose total time lies
    // further below its remaining time than an int reaches; the time already
    // run was their difference, an overflow.
    static const uint8_t kStatusTimesFarApart[] = {
        0x84, 0x09, 0x81, 0x84, 0x1e, 0x00, 0x09, 0x05, 0x0e, 0x01, 0x81, 0x84, 0x01, 0x00,
        0x0a, 0x24, 0x00, 0x01, 0x00, 0x00, 0x07, 0x03, 0x0a, 0x08, 0x04, 0x84, 0x00, 0x09,
    };
    out.emplace_back("regress-status-times-far-apart",
                     Bytes(std::begin(kStatusTimesFarApart), std::end(kStatusTimesFarApart)));
    // Found by this harness: statuses of the player with the longest
    // remaining time a server can give (type 10 for the list, 46 for a
    // cool-down): its end was the clock plus that time, an overflow.
    Bytes longest;
    for (const uint16_t type : {10, 46}) {
      const Bytes status =
          PacketWriter(0x0984).I32(2000001).U16(type).I32(INT32_MAX).I32(INT32_MAX).U32(0).U32(0).U32(0).Finish();
      longest.insert(longest.end(), status.begin(), status.end());
    }
    out.emplace_back("regress-status-longest-time", longest);
  }
  if (harness == "game_frames") {
    // Found by the packet harnesses: a drawn frame after a rain unit (type
    // 246) of radius 92, which launched 34,225 object effects each period,
    // each of them searching the disk again for its missing file.
    static const uint8_t kWideRain[] = {
        0x01, 0xc7, 0x08, 0x13, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05,
        0x00, 0x00, 0x00, 0x18, 0x00, 0x18, 0x00, 0xf6, 0x5c, 0x01,
    };
    out.emplace_back("regress-wide-rain", Bytes(std::begin(kWideRain), std::end(kWideRain)));
    // Found by the packet harnesses: fifty rain units of the widest radius,
    // each with an id of its own, drawn: 84,050 object effects launched in
    // one frame (5.7 seconds, 1.8 GB).
    Bytes manyRains = {0x01};
    for (int32_t unit = 1; unit <= 50; ++unit) {
      const Bytes rain = PacketWriter::Variable(0x08C7).I32(unit).I32(5).U16(24).U16(24).U8(246).U8(20).U8(1).Finish();
      manyRains.insert(manyRains.end(), rain.begin(), rain.end());
    }
    out.emplace_back("regress-many-rains", manyRains);
  }
  if (harness == "login_packets") {
    // Found by this harness: shutdown notices from the account server (login
    // state 0), each of which stayed in the program's scheduler until its
    // target came near.
    Bytes notices = {0x00};
    for (int32_t i = 0; i < 1000; ++i) {
      const Bytes notice = PacketWriter(0x0986).I32(1700003600 + i).I32(1700000000).Finish();
      notices.insert(notices.end(), notice.begin(), notice.end());
    }
    out.emplace_back("regress-shutdown-notices", notices);
  }
  return out;
}

}  // namespace fuzz
