#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "tables/xls/worksheet.h"

namespace {

using namespace YExcel;
using Bytes = std::vector<uint8_t>;
using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;
using RowBlock = Worksheet::CellTable::RowBlock;

Bytes WriteAll(Record& record) {
  Bytes out(static_cast<size_t>(record.StoredSize()), 0xEE);
  const int32_t written = record.Write(out.data(), out.size());
  EXPECT_EQ(written, static_cast<int32_t>(out.size()));
  out.resize(static_cast<size_t>(std::max(written, 0)));
  return out;
}

Bytes Rec(uint16_t code, Bytes body) {
  Bytes out = {static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(body.size()),
               static_cast<uint8_t>(body.size() >> 8)};
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

const std::vector<std::pair<const char*, std::function<std::unique_ptr<Record>()>>>& Factories() {
  static const std::vector<std::pair<const char*, std::function<std::unique_ptr<Record>()>>> list = {
      {"BOF", [] { return std::make_unique<BOF>(); }},
      {"EOF", [] { return std::make_unique<YEOF>(); }},
      {"Window1", [] { return std::make_unique<Workbook::Window1>(); }},
      {"Font", [] { return std::make_unique<Workbook::Font>(); }},
      {"XF", [] { return std::make_unique<Workbook::XF>(); }},
      {"Style", [] { return std::make_unique<Workbook::Style>(); }},
      {"BoundSheet", [] { return std::make_unique<Workbook::BoundSheet>(); }},
      {"SST", [] { return std::make_unique<Workbook::SharedStringTable>(); }},
      {"ExtSST", [] { return std::make_unique<Workbook::ExtSST>(); }},
      {"Index", [] { return std::make_unique<Worksheet::Index>(); }},
      {"Dimensions", [] { return std::make_unique<Worksheet::Dimensions>(); }},
      {"Window2", [] { return std::make_unique<Worksheet::Window2>(); }},
      {"Row", [] { return std::make_unique<RowBlock::Row>(); }},
      {"DBCell", [] { return std::make_unique<RowBlock::DBCell>(); }},
      {"Blank", [] { return std::make_unique<CellBlock::Blank>(); }},
      {"BoolErr", [] { return std::make_unique<CellBlock::BoolErr>(); }},
      {"LabelSST", [] { return std::make_unique<CellBlock::LabelSST>(); }},
      {"MulBlank", [] { return std::make_unique<CellBlock::MulBlank>(); }},
      {"MulRK", [] { return std::make_unique<CellBlock::MulRK>(); }},
      {"Number", [] { return std::make_unique<CellBlock::Number>(); }},
      {"RK", [] { return std::make_unique<CellBlock::RK>(); }},
      {"Formula", [] { return std::make_unique<CellBlock::Formula>(); }},
      {"Array", [] { return std::make_unique<CellBlock::Formula::Array>(); }},
      {"ShrFmla", [] { return std::make_unique<CellBlock::Formula::ShrFmla>(); }},
      {"Table", [] { return std::make_unique<CellBlock::Formula::Table>(); }},
      {"String", [] { return std::make_unique<CellBlock::Formula::String>(); }},
  };
  return list;
}

TEST(Records, NewRecordsHaveTheirStoredLengths) {
  const std::vector<std::pair<const char*, int32_t>> expected = {
      {"BOF", 20},        {"EOF", 4},     {"Window1", 22}, {"Font", 30},    {"XF", 24},         {"Style", 8},
      {"BoundSheet", 18}, {"SST", 12},    {"ExtSST", 6},   {"Index", 24},   {"Dimensions", 18}, {"Window2", 22},
      {"Row", 20},        {"DBCell", 8},  {"Blank", 10},   {"BoolErr", 12}, {"LabelSST", 14},   {"MulBlank", 10},
      {"MulRK", 10},      {"Number", 18}, {"RK", 14},      {"Formula", 22}, {"Array", 16},      {"ShrFmla", 12},
      {"Table", 20},      {"String", 4}};
  for (const auto& [name, size] : expected) {
    for (const auto& [factoryName, make] : Factories()) {
      if (std::string(factoryName) != name) continue;
      auto record = make();
      const Bytes out = WriteAll(*record);
      EXPECT_EQ(static_cast<int32_t>(out.size()), size) << name;
      auto back = make();
      EXPECT_EQ(back->Read(out.data(), out.size()), size) << name;
      EXPECT_EQ(WriteAll(*back), out) << name;
    }
  }
}

TEST(Records, FixedRecordsKeepBytesBehindTheirFields) {
  Bytes body(24);
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(i + 1);
  for (uint16_t code : {uint16_t{0x0809}, uint16_t{0x003D}, uint16_t{0x00E0}}) {
    const Bytes in = Rec(code, body);
    std::unique_ptr<Record> record;
    if (code == 0x0809) record = std::make_unique<BOF>();
    if (code == 0x003D) record = std::make_unique<Workbook::Window1>();
    if (code == 0x00E0) record = std::make_unique<Workbook::XF>();
    EXPECT_EQ(record->Read(in.data(), in.size()), 28);
    EXPECT_EQ(WriteAll(*record), in);
  }
  CellBlock::Blank blank;
  const Bytes ten = Rec(0x0201, {3, 0, 2, 0, 15, 0, 9, 9, 9, 9});
  EXPECT_EQ(blank.Read(ten.data(), ten.size()), 14);
  EXPECT_EQ(blank.row, 3);
  EXPECT_EQ(blank.XFRecordIndex, 15);
  EXPECT_EQ(WriteAll(blank), ten);
}

// Reading and writing share one list of fields per record, so a field at the
// wrong offset would still go round a trip unseen. Each body here holds its
// own offsets (byte i is i), so every field must hold the bytes of its place;
// then the fields alone, written into an empty body, give the body back.
TEST(Records, EveryFieldSitsAtItsOffset) {
  auto u16 = [](uint32_t at) { return static_cast<uint16_t>(at | (at + 1) << 8); };
  auto u32 = [&](uint32_t at) { return u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16; };
  struct Case {
    const char* name;
    uint16_t code;
    size_t length;
    std::function<std::unique_ptr<Record>()> make;
    std::function<void(Record&)> check;
  };
  using Formula = CellBlock::Formula;
  const std::vector<Case> cases = {
      {"Window1", 0x003D, 18, [] { return std::make_unique<Workbook::Window1>(); },
       [&](Record& r) {
         auto& w = static_cast<Workbook::Window1&>(r);
         EXPECT_EQ(w.left, u16(0));
         EXPECT_EQ(w.activeSheet, u16(10));
         EXPECT_EQ(w.tabBarWidth, u16(16));
       }},
      {"Font", 0x0031, 44, [] { return std::make_unique<Workbook::Font>(); },
       [&](Record& r) {
         auto& f = static_cast<Workbook::Font&>(r);
         EXPECT_EQ(f.escapement, u16(8));
         EXPECT_EQ(f.underline, 10);
         EXPECT_EQ(f.reserved, 13);
         ASSERT_TRUE(f.name.wide);
         EXPECT_EQ(f.name.wide->size(), 14u);
         EXPECT_EQ((*f.name.wide)[0], u16(16));
       }},
      {"XF", 0x00E0, 20, [] { return std::make_unique<Workbook::XF>(); },
       [&](Record& r) {
         auto& x = static_cast<Workbook::XF&>(r);
         EXPECT_EQ(x.protection, u16(4));
         EXPECT_EQ(x.usedAttributes, 9);
         EXPECT_EQ(x.borderLines, u32(10));
         EXPECT_EQ(x.patternColours, u16(18));
       }},
      {"BoundSheet", 0x0085, 20, [] { return std::make_unique<Workbook::BoundSheet>(); },
       [&](Record& r) {
         auto& b = static_cast<Workbook::BoundSheet&>(r);
         EXPECT_EQ(b.streamPosition, u32(0));
         EXPECT_EQ(b.sheetType, 5);
         ASSERT_TRUE(b.name.wide);
         EXPECT_EQ(b.name.wide->size(), 6u);
       }},
      {"ExtSST", 0x00FF, 18, [] { return std::make_unique<Workbook::ExtSST>(); },
       [&](Record& r) {
         auto& e = static_cast<Workbook::ExtSST&>(r);
         ASSERT_EQ(e.positions.size(), 2u);
         ASSERT_EQ(e.reserved.size(), 2u);
         EXPECT_EQ(e.positions[1], u32(10));
         EXPECT_EQ(e.offsets[1], u16(14));
         EXPECT_EQ(e.reserved[1], u16(16));
       }},
      {"Index", 0x020B, 24, [] { return std::make_unique<Worksheet::Index>(); },
       [&](Record& r) {
         auto& i = static_cast<Worksheet::Index&>(r);
         EXPECT_EQ(i.defColWidthPosition, u32(12));
         ASSERT_EQ(i.dbCellPositions.size(), 2u);
         EXPECT_EQ(i.dbCellPositions[1], u32(20));
       }},
      {"Dimensions", 0x0200, 14, [] { return std::make_unique<Worksheet::Dimensions>(); },
       [&](Record& r) {
         auto& d = static_cast<Worksheet::Dimensions&>(r);
         EXPECT_EQ(d.rowLimit, u32(4));
         EXPECT_EQ(d.firstColumn, u16(8));
         EXPECT_EQ(d.reserved, u16(12));
       }},
      {"Window2", 0x023E, 18, [] { return std::make_unique<Worksheet::Window2>(); },
       [&](Record& r) {
         auto& w = static_cast<Worksheet::Window2&>(r);
         EXPECT_EQ(w.gridColourIndex, u16(6));
         EXPECT_EQ(w.normalMagnification, u16(12));
         EXPECT_EQ(w.reserved2, u32(14));
       }},
      {"Row", 0x0208, 16, [] { return std::make_unique<RowBlock::Row>(); },
       [&](Record& r) {
         auto& w = static_cast<RowBlock::Row&>(r);
         EXPECT_EQ(w.height, u16(6));
         EXPECT_EQ(w.options, u32(12));
       }},
      {"DBCell", 0x00D7, 10, [] { return std::make_unique<RowBlock::DBCell>(); },
       [&](Record& r) {
         auto& d = static_cast<RowBlock::DBCell&>(r);
         EXPECT_EQ(d.firstRowOffset, u32(0));
         EXPECT_EQ(d.cellOffsets, (std::vector<uint16_t>{u16(4), u16(6), u16(8)}));
       }},
      {"LabelSST", 0x00FD, 10, [] { return std::make_unique<CellBlock::LabelSST>(); },
       [&](Record& r) {
         auto& l = static_cast<CellBlock::LabelSST&>(r);
         EXPECT_EQ(l.column, u16(2));
         EXPECT_EQ(l.XFRecordIndex, u16(4));
         EXPECT_EQ(l.SSTRecordIndex, u32(6));
       }},
      {"RK", 0x027E, 10, [] { return std::make_unique<CellBlock::RK>(); },
       [&](Record& r) { EXPECT_EQ(static_cast<CellBlock::RK&>(r).value, u32(6)); }},
      {"Array", 0x0221, 14, [] { return std::make_unique<Formula::Array>(); },
       [&](Record& r) {
         auto& a = static_cast<Formula::Array&>(r);
         EXPECT_EQ(a.lastRow, u16(2));
         EXPECT_EQ(a.lastColumn, 5);
         EXPECT_EQ(a.options, u16(6));
         EXPECT_EQ(a.unused, u32(8));
         EXPECT_EQ(a.formula, (Bytes{12, 13}));
       }},
      {"ShrFmla", 0x00BC, 10, [] { return std::make_unique<Formula::ShrFmla>(); },
       [&](Record& r) {
         auto& f = static_cast<Formula::ShrFmla&>(r);
         EXPECT_EQ(f.unused, u16(6));
         EXPECT_EQ(f.formula, (Bytes{8, 9}));
       }},
      {"Table", 0x0236, 16, [] { return std::make_unique<Formula::Table>(); },
       [&](Record& r) {
         auto& t = static_cast<Formula::Table&>(r);
         EXPECT_EQ(t.firstColumn, 4);
         EXPECT_EQ(t.inputCellRow1, u16(8));
         EXPECT_EQ(t.inputCellColumn2, u16(14));
       }},
      {"Formula", 0x0006, 20, [] { return std::make_unique<Formula>(); },
       [&](Record& r) {
         auto& f = static_cast<Formula&>(r);
         EXPECT_EQ(f.row, u16(0));
         EXPECT_EQ(f.result[7], 13);
         EXPECT_EQ(f.options, u16(14));
         EXPECT_EQ(f.unused, u16(16));
         EXPECT_EQ(f.formula, (Bytes{18, 19}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes body(c.length);
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(i);
    const Bytes in = Rec(c.code, body);
    auto record = c.make();
    ASSERT_EQ(record->Read(in.data(), in.size()), static_cast<int32_t>(in.size()));
    c.check(*record);
    record->body.clear();
    EXPECT_EQ(WriteAll(*record), in);
  }
  // A built-in style keeps its style number and level where a user style's
  // name would begin.
  Workbook::Style style;
  const Bytes builtIn = Rec(0x0293, {0x10, 0x80, 3, 1});
  style.Read(builtIn.data(), builtIn.size());
  EXPECT_EQ(style.xfIndex, 0x8010);
  EXPECT_EQ(style.builtInStyle, 3);
  EXPECT_EQ(style.outlineLevel, 1);
  style.body.clear();
  EXPECT_EQ(WriteAll(style), builtIn);
}

// A user style's name goes out as count, option byte 0 or 1 and characters,
// but its body keeps the room that the name's runs and extension data took.
TEST(Records, UserStyleKeepsTheRoomOfItsName) {
  struct Case {
    const char* name;
    Bytes nameBytes;  // as read, behind the XF index
    Bytes written;    // the whole record as written back
  };
  const Case cases[] = {
      {"plain", {4, 0, 0, 'd', 'a', 't', 'a'}, Rec(0x0293, {0x10, 0, 4, 0, 0, 'd', 'a', 't', 'a'})},
      {"runs",
       {3, 0, 0x08, 2, 0, 'a', 'b', 'c', 1, 2, 3, 4, 5, 6, 7, 8},
       Rec(0x0293, {0x10, 0, 3, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"extension",
       {2, 0, 0x05, 2, 0, 0, 0, 'a', 0, 'b', 0, 9, 9},
       Rec(0x0293, {0x10, 0, 2, 0, 1, 'a', 0, 'b', 0, 0, 0, 0, 0, 0, 0})},
      // An extension length past the end of the body counts for nothing.
      {"claimed extension", {1, 0, 0x04, 0xFF, 0xFF, 0xFF, 0x7F, 'x'}, Rec(0x0293, {0x10, 0, 1, 0, 0, 'x'})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes body = {0x10, 0};
    body.insert(body.end(), c.nameBytes.begin(), c.nameBytes.end());
    const Bytes in = Rec(0x0293, body);
    Workbook::Style style;
    EXPECT_EQ(style.Read(in.data(), in.size()), static_cast<int32_t>(in.size()));
    EXPECT_EQ(style.StoredSize(), static_cast<int32_t>(c.written.size()));
    EXPECT_EQ(WriteAll(style), c.written);
  }
}

TEST(Records, CellRecordLayouts) {
  CellBlock::Blank blank;
  blank.row = 3;
  blank.column = 2;
  blank.XFRecordIndex = 15;
  EXPECT_EQ(WriteAll(blank), (Bytes{0x01, 0x02, 0x06, 0x00, 0x03, 0x00, 0x02, 0x00, 0x0F, 0x00}));
  CellBlock::Number number;
  number.value = 1.0;
  const Bytes n = WriteAll(number);
  EXPECT_EQ(Bytes(n.begin() + 10, n.end()), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
  CellBlock::MulRK mulrk;
  mulrk.firstColumn = 1;
  mulrk.lastColumn = 3;
  mulrk.XFRK.resize(3);
  mulrk.XFRK[1].value = 0x11223344;
  EXPECT_EQ(mulrk.BodySize(), 24u);
  EXPECT_EQ(mulrk.StoredSize(), 28);
  const Bytes m = WriteAll(mulrk);
  EXPECT_EQ(m[4 + 22], 3);
  EXPECT_EQ(m[4 + 12], 0x44);
  CellBlock::BoolErr boolerr;
  const Bytes b = Rec(0x0205, {0, 0, 1, 0, 0x0F, 0, 7, 1});
  boolerr.Read(b.data(), b.size());
  EXPECT_EQ(boolerr.value, 7);
  EXPECT_EQ(boolerr.error, 1);
  // A run whose columns name more entries than the body holds takes only
  // those it holds; one whose last column is below the first takes none.
  CellBlock::MulRK longRun;
  const Bytes claim = Rec(0x00BD, {0, 0, 0, 0, 1, 0, 6, 0, 0, 0, 200, 0});
  longRun.Read(claim.data(), claim.size());
  EXPECT_EQ(longRun.XFRK.size(), 1u);
  CellBlock::MulBlank backwards;
  const Bytes down = Rec(0x00BE, {0, 0, 9, 0, 1, 0, 2, 0});
  backwards.Read(down.data(), down.size());
  EXPECT_TRUE(backwards.XFRecordIndices.empty());
}

TEST(Records, FormulaTakesItsGroup) {
  Bytes formula = Rec(0x0006, Bytes(30, 1));
  const Bytes shared = Rec(0x04BC, Bytes(12, 2));
  const Bytes text = Rec(0x0207, {3, 0, 0, 'a', 'b', 'c'});
  const Bytes number = Rec(0x0203, Bytes(14, 0));
  const Bytes eof = Rec(0x000A, {});
  auto join = [](std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  {
    const Bytes stream = join({formula, shared, text, eof});
    CellBlock::Formula f;
    EXPECT_EQ(f.Read(stream.data(), stream.size()), static_cast<int32_t>(stream.size() - 4));
    EXPECT_EQ(f.type, 0x04BC);
    EXPECT_EQ(f.formula.size(), 12u);
    EXPECT_EQ(WriteAll(f), Bytes(stream.begin(), stream.end() - 4));
  }
  {
    const Bytes stream = join({formula, text, shared});
    CellBlock::Formula f;
    EXPECT_EQ(f.Read(stream.data(), stream.size()), static_cast<int32_t>(formula.size() + text.size()));
    EXPECT_EQ(f.type, -1);
  }
  {
    const Bytes stream = join({formula, number});
    CellBlock::Formula f;
    EXPECT_EQ(f.Read(stream.data(), stream.size()), static_cast<int32_t>(formula.size()));
  }
  CellBlock::Formula::String longText;
  longText.text.assign(8225, 'x');
  EXPECT_EQ(longText.StoredSize(), 8225 + 8);
  EXPECT_EQ(WriteAll(longText).size(), 8233u);
}

Workbook::SharedStringTable Table(const std::vector<std::pair<size_t, bool>>& strings) {
  Workbook::SharedStringTable sst;
  char fill = 'a';
  for (const auto& [length, wide] : strings) {
    LongString s;
    if (wide)
      s.AssignWide(std::u16string(length, static_cast<char16_t>(0x4E00 + fill)));
    else
      s.AssignNarrow(std::string(length, fill));
    sst.strings.push_back(s);
    fill = static_cast<char>(fill == 'z' ? 'a' : fill + 1);
  }
  sst.uniqueCount = static_cast<uint32_t>(sst.strings.size());
  sst.totalCount = sst.uniqueCount + 5;
  return sst;
}

void ExpectRoundTrip(Workbook::SharedStringTable& sst) {
  const Bytes out = WriteAll(sst);
  Workbook::SharedStringTable back;
  EXPECT_EQ(back.Read(out.data(), out.size()), static_cast<int32_t>(out.size()));
  ASSERT_EQ(back.strings.size(), sst.strings.size());
  EXPECT_EQ(back.totalCount, sst.totalCount);
  for (size_t i = 0; i < sst.strings.size(); ++i) {
    EXPECT_EQ(back.strings[i].narrow, sst.strings[i].narrow) << i;
    EXPECT_EQ(back.strings[i].wide, sst.strings[i].wide) << i;
  }
}

// Strings from other writers: a CONTINUE record of length 0 inside a string,
// and a cut that leaves a stray byte behind a segment's last whole character.
// Every segment begins at a cut, and the strings behind stay in step.
TEST(Records, SharedStringTableSegmentsBeginAtTheirCuts) {
  struct Case {
    const char* name;
    std::vector<Bytes> pieces;  // the record's body, then each CONTINUE body
    std::u16string first;
  };
  const Bytes head = {2, 0, 0, 0, 2, 0, 0, 0};
  auto join = [](Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Bytes tail = {3, 0, 0, 'x', 'y', 'z'};
  const Case cases[] = {
      {"empty continue", {join(head, {6, 0, 0, 'A', 'B'}), {}, join({0, 'C', 'D', 'E', 'F'}, tail)}, u"ABCDEF"},
      {"stray byte",
       {join(head, {8, 0, 1, 'A', 0, 'B', 0}),
        {1, 'C', 0, 'D', 0, 0xEE},
        join({1, 'E', 0, 'F', 0, 'G', 0, 'H', 0}, tail)},
       u"ABCDEFGH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes in = Rec(0x00FC, c.pieces[0]);
    for (size_t i = 1; i < c.pieces.size(); ++i) in = join(in, Rec(0x003C, c.pieces[i]));
    Workbook::SharedStringTable sst;
    EXPECT_EQ(sst.Read(in.data(), in.size()), static_cast<int32_t>(in.size()));
    ASSERT_EQ(sst.strings.size(), 2u);
    EXPECT_EQ(sst.strings[0].options & 1, 1 & c.pieces[0][10]);
    const std::u16string first = (sst.strings[0].options & 1)
                                     ? sst.strings[0].wide
                                     : std::u16string(sst.strings[0].narrow.begin(), sst.strings[0].narrow.end());
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(sst.strings[1].narrow, "xyz");
  }
}

TEST(Records, SharedStringTableCutsAndJoins) {
  // 8 + 3 + 8213 ends exactly at 8224: no CONTINUE record.
  auto exact = Table({{8213, false}});
  EXPECT_EQ(exact.StoredSize(), 8228);
  ExpectRoundTrip(exact);
  // Then the next string begins a CONTINUE record without an extra byte.
  auto next = Table({{8213, false}, {5, false}});
  EXPECT_EQ(next.BodySize(), 8232u);
  EXPECT_EQ(next.continueOffsets, (std::vector<uint32_t>{8224}));
  ExpectRoundTrip(next);
  // 12 bytes left: the string is cut after its header and 9 characters.
  auto twelve = Table({{8201, false}, {20, false}});
  EXPECT_EQ(twelve.BodySize(), 8212u + 3 + 20 + 1);
  EXPECT_EQ(twelve.continueOffsets, (std::vector<uint32_t>{8224}));
  ExpectRoundTrip(twelve);
  // 11 bytes left: it moves whole.
  auto eleven = Table({{8202, false}, {20, false}});
  EXPECT_EQ(eleven.BodySize(), 8213u + 23);
  EXPECT_EQ(eleven.continueOffsets, (std::vector<uint32_t>{8213}));
  ExpectRoundTrip(eleven);
  // 16-bit characters with 12 bytes left: 4 characters before the cut, one
  // byte short of the limit.
  auto wide = Table({{8201, false}, {20, true}});
  wide.BodySize();
  EXPECT_EQ(wide.continueOffsets, (std::vector<uint32_t>{8223}));
  ExpectRoundTrip(wide);
  // 8223 character bytes after the first cut fill one CONTINUE record; 8224
  // reach into a second.
  auto fill = Table({{8201, false}, {9 + 8223, false}});
  fill.BodySize();
  EXPECT_EQ(fill.continueOffsets.size(), 1u);
  auto spill = Table({{8201, false}, {9 + 8224, false}});
  spill.BodySize();
  EXPECT_EQ(spill.continueOffsets.size(), 2u);
  ExpectRoundTrip(spill);
  auto many = Table({{3000, true}, {40000, true}, {7, false}, {65535, false}, {1, true}});
  ExpectRoundTrip(many);
}

// Every record type on every cut of a valid record and on random bytes: the
// reader stays inside, and what it took writes back at the size it reports.
TEST(Records, TruncatedAndRandomBytesNeverCrash) {
  std::mt19937 rng(99);
  for (const auto& [name, make] : Factories()) {
    SCOPED_TRACE(name);
    auto model = make();
    const Bytes good = WriteAll(*model);
    for (size_t cut = 0; cut <= good.size(); ++cut) {
      auto record = make();
      EXPECT_LE(static_cast<size_t>(record->Read(good.data(), cut)), cut);
    }
    for (int round = 0; round < 150; ++round) {
      Bytes bytes(4 + rng() % 80);
      for (auto& b : bytes) b = static_cast<uint8_t>(rng());
      bytes[0] = good[0];
      bytes[1] = good[1];
      bytes[2] = static_cast<uint8_t>(rng() % (bytes.size() - 3));
      bytes[3] = 0;
      auto record = make();
      const int32_t taken = record->Read(bytes.data(), bytes.size());
      ASSERT_LE(static_cast<size_t>(taken), bytes.size());
      if (taken > 0) WriteAll(*record);
    }
  }
}

}  // namespace
