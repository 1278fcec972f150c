#pragma once
// One row of the entry-queue table: a plain structure, zero-filled before it
// is filled. Texts are zero-terminated narrow strings in the service code page.

#include <cstdint>

struct EntryQueueInfo {
  static constexpr int kTextSize = 260;

  int32_t id;
  char name[kTextSize];
  char textColumn2[kTextSize];
  int32_t intColumn3;
  int32_t intColumn4;
  uint8_t byteColumn5;
  uint8_t byteColumn6;
  uint8_t byteColumn7;
  uint8_t byteColumn8;
  uint8_t byteColumn9;
  int32_t intColumn10;
  int32_t intColumn11;
  char textColumn12[kTextSize];
  char textColumn13[kTextSize];
  char textColumn14[kTextSize];
  char textColumn15[kTextSize];
  char textColumn16[kTextSize];
};
