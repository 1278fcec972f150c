#pragma once
// The records of the workbook-globals substream, the BOF and EOF records that
// open and close every substream, and the globals object that holds them.

#include <cstdint>
#include <vector>

#include "tables/xls/record.h"

namespace YExcel {

struct BOF : FieldRecord {
  BOF();
  void Fields(FieldPass& pass) override;

  uint16_t biffVersion = 0;
  uint16_t substreamType = 0;
  uint16_t buildId = 0;
  uint16_t buildYear = 0;
  uint32_t historyFlags = 0;
  uint32_t lowestBiffVersion = 0;
};

struct YEOF : Record {
  YEOF();
};

struct Workbook {
  struct Window1 : FieldRecord {
    Window1();
    void Fields(FieldPass& pass) override;

    uint16_t left = 120;
    uint16_t top = 120;
    uint16_t width = 15135;
    uint16_t height = 9300;
    uint16_t options = 0x0038;
    uint16_t activeSheet = 0;
    uint16_t firstVisibleTab = 0;
    uint16_t selectedSheets = 1;
    uint16_t tabBarWidth = 600;
  };

  struct Font : FieldRecord {
    Font();
    void Fields(FieldPass& pass) override;
    uint32_t BodySize() override;

    uint16_t height = 200;
    uint16_t options = 0;
    uint16_t colourIndex = 0x7FFF;
    uint16_t weight = 400;
    uint16_t escapement = 0;
    uint8_t underline = 0;
    uint8_t family = 0;
    uint8_t characterSet = 0;
    uint8_t reserved = 0;
    ShortString name;
  };

  struct XF : FieldRecord {
    XF();
    void Fields(FieldPass& pass) override;

    uint16_t fontIndex = 0;
    uint16_t formatIndex = 0;
    uint16_t protection = 0xFFF5;
    uint8_t alignment = 0x20;
    uint8_t rotation = 0;
    uint8_t indentation = 0;
    uint8_t usedAttributes = 0;
    uint32_t borderLines = 0;
    uint32_t borderColours = 0;
    uint16_t patternColours = 0x20C0;
  };

  struct Style : FieldRecord {
    Style();
    int32_t Read(const uint8_t* data, size_t available) override;
    void Fields(FieldPass& pass) override;
    uint32_t BodySize() override;

    uint16_t xfIndex = 0x8000;
    uint8_t builtInStyle = 0;
    uint8_t outlineLevel = 0xFF;
    LongString name;
  };

  struct BoundSheet : FieldRecord {
    BoundSheet();
    void Fields(FieldPass& pass) override;
    uint32_t BodySize() override;

    uint32_t streamPosition = 0;
    uint8_t visibility = 0;
    uint8_t sheetType = 0;
    ShortString name;
  };

  struct SharedStringTable : Record {
    SharedStringTable();
    int32_t Read(const uint8_t* data, size_t available) override;
    int32_t Write(uint8_t* data, size_t room) override;
    // Lays the strings out over the record and its CONTINUE records and sets
    // continueOffsets to the cuts.
    uint32_t BodySize() override;
    int32_t StoredSize() override;

    uint32_t totalCount = 0;
    uint32_t uniqueCount = 0;
    std::vector<LongString> strings;
  };

  struct ExtSST : FieldRecord {
    ExtSST();
    void Fields(FieldPass& pass) override;
    uint32_t BodySize() override;

    uint16_t stringsPerBucket = 0;
    std::vector<uint32_t> positions;
    std::vector<uint16_t> offsets;
    std::vector<uint16_t> reserved;
  };

  Workbook();
  // The globals substream from its BOF record to its EOF record.
  int32_t Read(const uint8_t* data, size_t available);
  int32_t Write(uint8_t* data, size_t room);
  uint32_t BodySize();
  int32_t StoredSize();
  // Hands visit each record Write writes, in their order in the stream.
  template <typename Visit>
  void Parts(Visit&& visit);
  // Fills extSST from the string table as it will be written.
  void FillExtSST();

  BOF bof;
  Window1 window1;
  std::vector<Font> fonts;
  std::vector<XF> XFs;
  std::vector<Style> styles;
  std::vector<BoundSheet> boundSheets;
  SharedStringTable sharedStringTable;
  ExtSST extSST;
  YEOF eof;
};

}  // namespace YExcel
