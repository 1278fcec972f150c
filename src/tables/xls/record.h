#pragma once
// BIFF8 record framing and the two text fields of record bodies.
//
// A record is a 4-byte header (code, body length) and its body; a body longer
// than 8224 bytes goes on in CONTINUE records (code 0x003C). Read joins them
// into one body and remembers where each began; Write cuts the body again,
// at those places when it has them, else every 8224 bytes.
//
// Reading is bounded: Read is given the bytes that are left in the stream and
// answers 0 (nothing taken) when the header or the body does not fit, so a
// truncated stream stops the readers above instead of being overread. Write
// is given the room it may fill and writes nothing (answers 0) when the record
// does not fit. Field decoding goes through the bounds-safe helpers of
// byte_order.h, so a body shorter than its fields decodes as zeros.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace YExcel {

constexpr uint16_t kContinueCode = 0x003C;
constexpr uint32_t kMaxPiece = 8224;

struct Record {
  Record() = default;
  // A record of that code whose body is length bytes, before any is read.
  Record(uint16_t recordCode, uint32_t length)
      : code(recordCode), bodySize(length), storedSize(static_cast<int32_t>(length + 4)) {}
  Record(const Record&) = default;
  Record& operator=(const Record&) = default;
  virtual ~Record() = default;

  // data: the record's header; available: bytes from there to the stream's end.
  virtual int32_t Read(const uint8_t* data, size_t available);
  virtual int32_t Write(uint8_t* data, size_t room);
  virtual uint32_t BodySize();
  virtual int32_t StoredSize();

  uint16_t code = 0;
  std::vector<uint8_t> body;
  uint32_t bodySize = 0;
  int32_t storedSize = 4;
  std::vector<uint32_t> continueOffsets;

 protected:
  // The stored length Write gives a body of `length` bytes: cut at
  // continueOffsets when they fit that body, else every 8224 bytes. Classes
  // that compute their size use it, so the size they report is always the
  // size they write.
  int32_t FramedSize(uint32_t length) const;
  bool OffsetsFit(size_t length) const;
};

class FieldPass;

// A record whose body is a list of fields. Fields names every field and its
// place once, and that one list serves both directions: Read decodes the body
// through it, Write encodes the body through it.
struct FieldRecord : Record {
  int32_t Read(const uint8_t* data, size_t available) override;
  int32_t Write(uint8_t* data, size_t room) override;
  int32_t StoredSize() override;
  virtual void Fields(FieldPass& pass) = 0;

 protected:
  // A record of fixed fields keeps its body length as read, so bytes behind
  // its fields are written back unchanged. A record whose length follows
  // from its contents computes it in BodySize and is laid out afresh.
  enum class Length { Fixed, Computed };
  FieldRecord(uint16_t recordCode, uint32_t length, Length kind = Length::Fixed);
  // Sizes the body as the length kind says and encodes the fields into it.
  void EncodeBody();

 private:
  Length kind_;
};

// 8-bit character count; 8-bit or 16-bit characters as the option byte says.
struct ShortString {
  // Decodes at offset of body; characters past the body's end are not read.
  size_t Read(const std::vector<uint8_t>& body, size_t offset);
  size_t Write(std::vector<uint8_t>& body, size_t offset) const;
  size_t Size() const;
  size_t Length() const;
  void AssignNarrow(std::string_view text);
  void AssignWide(std::u16string_view text);

  std::optional<std::u16string> wide;
  std::optional<std::string> narrow;
  uint8_t options = 0;
};

// 16-bit character count, optional rich-text runs and extension data.
struct LongString {
  size_t Read(const std::vector<uint8_t>& body, size_t offset);
  // offset: the segment's option byte; count: its characters.
  size_t ReadSegment(const std::vector<uint8_t>& body, size_t offset, size_t count);
  size_t Write(std::vector<uint8_t>& body, size_t offset);
  size_t Size() const;
  size_t StoredSize() const { return Size(); }
  size_t CharacterBytes() const;
  void AssignNarrow(std::string_view text);
  void AssignWide(std::u16string_view text);

  std::u16string wide;
  std::string narrow;
  uint8_t options = 0xFF;
  uint16_t runCount = 0;
  uint32_t extSize = 0;

  // Appends count characters found at start, in the width segmentOptions
  // gives, converted to the width the string is held in; returns the bytes
  // the characters take. Characters past the body's end read as 0.
  size_t AppendCharacters(const std::vector<uint8_t>& body, size_t start, size_t count, uint8_t segmentOptions);
};

}  // namespace YExcel
