#pragma once
// One pass over the fields of a record body, decoding them from it or
// encoding them into it, so that a record lists its fields once for both.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "tables/xls/byte_order.h"
#include "tables/xls/record.h"

namespace YExcel {

class FieldPass {
 public:
  enum Direction { Decode, Encode };
  static constexpr size_t kAsHeld = static_cast<size_t>(-1);

  FieldPass(std::vector<uint8_t>& body, Direction direction) : body_(body), decoding_(direction == Decode) {}

  // The body's length: as read when decoding, as sized for writing when
  // encoding.
  size_t BodyLength() const { return body_.size(); }

  // A number at an offset of the body; width 0 is the number's own width.
  template <typename T>
  requires std::is_arithmetic_v<T>
  void operator()(T& value, size_t at, size_t width = 0) {
    if (decoding_)
      ReadLittleEndian(body_, value, at, width);
    else
      WriteLittleEndian(body_, value, at, width);
  }

  // A text field; decoding starts from an empty string.
  template <typename Text>
  requires std::is_same_v<Text, ShortString> || std::is_same_v<Text, LongString>
  void operator()(Text& text, size_t at) {
    if (decoding_) {
      text = Text();
      text.Read(body_, at);
    } else {
      text.Write(body_, at);
    }
  }

  // Entries every stride bytes from at. Decoding takes count of them, by
  // default as many whole strides as the body holds from at; encoding writes
  // the entries held (those past the body's end are dropped).
  template <typename T>
  void Run(std::vector<T>& entries, size_t at, size_t stride, size_t count = kAsHeld) {
    if (decoding_) {
      if (count == kAsHeld) count = body_.size() > at ? (body_.size() - at) / stride : 0;
      entries.assign(count, T());
    }
    for (size_t i = 0; i < entries.size(); ++i) {
      if constexpr (std::is_arithmetic_v<T>)
        (*this)(entries[i], at + stride * i);
      else
        entries[i].Fields(*this, at + stride * i);
    }
  }

  // Everything from at to the body's end, held as raw bytes.
  void Rest(std::vector<uint8_t>& bytes, size_t at) {
    const size_t from = std::min(at, body_.size());
    if (decoding_) {
      bytes.assign(body_.begin() + static_cast<std::ptrdiff_t>(from), body_.end());
    } else {
      const size_t n = std::min(bytes.size(), body_.size() - from);
      std::copy_n(bytes.begin(), n, body_.begin() + static_cast<std::ptrdiff_t>(from));
    }
  }

 private:
  std::vector<uint8_t>& body_;
  bool decoding_;
};

}  // namespace YExcel
