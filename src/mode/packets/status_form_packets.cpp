#include "mode/packets/status_form_packets.h"

#include <algorithm>
#include <iterator>

#include "mode/status_change.h"
#include "platform/byte_reader.h"

namespace {

// Where each form keeps its fields (-1: the on flag is always 1; the total
// time absent, passed as 0).
struct StatusForm {
  uint16_t id;
  size_t length;
  size_t typeAt, idAt;
  int onAt;
  size_t valuesAt;  // four 4-byte values
  int flag;
  int totalAt;
};
constexpr StatusForm kForms[] = {
    {0x0983, 29, 2, 4, 8, 13, 0, 9},
    {0x0984, 28, 6, 2, -1, 12, 1, 8},
    {0x08FF, 24, 6, 2, -1, 8, 1, -1},
    {0x043F, 25, 2, 4, 8, 9, 0, -1},
};

constexpr size_t kValueListFirst = 9;
constexpr size_t kValueListEntry = 2;
constexpr int kValueKeyedStatus = 895;

}  // namespace

std::span<const PacketRoute<CStatusFormPackets>> CStatusFormPackets::Routes() {
  using C = CStatusFormPackets;
  static constexpr PacketRoute<C> kRoutes[] = {{0x0983, &C::OnStatusForm},
                                               {0x0984, &C::OnStatusForm},
                                               {0x08FF, &C::OnStatusForm},
                                               {0x043F, &C::OnStatusForm},
                                               {0x0A3B, &C::OnStatusValueList}};
  return kRoutes;
}

void CStatusFormPackets::OnStatusForm(const uint8_t* p, size_t length) {
  if (length < 2) return;
  const uint16_t id = plat::LoadLeU16(p);
  const auto form =
      std::find_if(std::begin(kForms), std::end(kForms), [id](const StatusForm& f) { return f.id == id; });
  if (form == std::end(kForms) || length < form->length) return;
  StatusChange c;
  c.id = plat::LoadLeI32(p + form->idAt);
  c.on = form->onAt < 0 || p[form->onAt] != 0;
  c.type = plat::LoadLeI16(p + form->typeAt);
  c.value1 = plat::LoadLeI32(p + form->valuesAt);
  c.value2 = plat::LoadLeI32(p + form->valuesAt + 4);
  c.value3 = plat::LoadLeI32(p + form->valuesAt + 8);
  c.value4 = plat::LoadLeI32(p + form->valuesAt + 12);
  c.flag = form->flag;
  c.total = form->totalAt < 0 ? 0 : plat::LoadLeI32(p + form->totalAt);
  ApplyStatusChange(m_game, c);
}

// Whole entries only: a length that leaves half an entry drops that half.
void CStatusFormPackets::OnStatusValueList(const uint8_t* p, size_t length) {
  if (length < kValueListFirst) return;
  const size_t held = std::min<size_t>(plat::LoadLeU16(p + 2), length);
  if (held < kValueListFirst) return;
  StatusChange c;
  c.id = plat::LoadLeI32(p + 4);
  c.on = p[8] != 0;
  c.type = kValueKeyedStatus;
  for (size_t at = kValueListFirst; at + kValueListEntry <= held; at += kValueListEntry) {
    c.value2 = plat::LoadLeU16(p + at);
    ApplyStatusChange(m_game, c);
  }
}
