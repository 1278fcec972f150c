#include "mode/packets/packet_util.h"

#include <span>

#include "mode/game_mode_hosts.h"
#include "platform/byte_reader.h"
#include "ui/forbidden_word_filter.h"

int ListRecordCount(const uint8_t* packet, size_t length, size_t header, size_t recordSize) {
  if (!packet || recordSize == 0) return -1;
  const std::span<const uint8_t> body = VariableBody(std::span<const uint8_t>(packet, length), header);
  if (body.empty()) return -1;
  return static_cast<int>((body.size() - header) / recordSize);
}

std::string MaskedFixedText(const uint8_t* p, size_t width) {
  std::string text(plat::FixedTextView(p, width));
  if (g_forbiddenWordFilter.HasForbiddenWord(text)) g_forbiddenWordFilter.MaskText(text);
  return text;
}
namespace {
ItemWindowHooks g_itemWindowHooks;
}  // namespace

void SetItemWindowHooks(const ItemWindowHooks& hooks) { g_itemWindowHooks = hooks; }
const ItemWindowHooks& GetItemWindowHooks() { return g_itemWindowHooks; }
