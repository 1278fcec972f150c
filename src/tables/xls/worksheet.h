#pragma once
// One worksheet substream: the sheet layout records, the cell table of row
// blocks, and the cell and formula records inside them.

#include <array>
#include <cstdint>
#include <vector>

#include "tables/xls/record.h"
#include "tables/xls/workbook.h"

namespace YExcel {

// A cell record opens with its row, its column and its XF index.
struct CellRecord : FieldRecord {
  void Fields(FieldPass& pass) override;

  uint16_t row = 0;
  uint16_t column = 0;
  uint16_t XFRecordIndex = 0;

 protected:
  using FieldRecord::FieldRecord;
};

// A record trailing a formula opens with the range of cells it applies to.
struct RangeRecord : FieldRecord {
  void Fields(FieldPass& pass) override;

  uint16_t firstRow = 0;
  uint16_t lastRow = 0;
  uint8_t firstColumn = 0;
  uint8_t lastColumn = 0;

 protected:
  using FieldRecord::FieldRecord;
};

struct Worksheet {
  struct Index : FieldRecord {
    Index();
    void Fields(FieldPass& pass) override;
    uint32_t BodySize() override;

    uint32_t reserved = 0;
    uint32_t firstRow = 0;
    uint32_t rowLimit = 0;
    uint32_t defColWidthPosition = 0;
    std::vector<uint32_t> dbCellPositions{0};
  };

  struct Dimensions : FieldRecord {
    Dimensions();
    void Fields(FieldPass& pass) override;

    uint32_t firstRow = 0;
    uint32_t rowLimit = 0;
    uint16_t firstColumn = 0;
    uint16_t columnLimit = 0;
    uint16_t reserved = 0;
  };

  struct Window2 : FieldRecord {
    Window2();
    void Fields(FieldPass& pass) override;

    uint16_t options = 0x06B6;
    uint16_t firstVisibleRow = 0;
    uint16_t firstVisibleColumn = 0;
    uint16_t gridColourIndex = 64;
    uint16_t reserved1 = 0;
    uint16_t previewMagnification = 0;
    uint16_t normalMagnification = 0;
    uint32_t reserved2 = 0;
  };

  struct CellTable {
    struct RowBlock {
      struct Row : FieldRecord {
        Row();
        void Fields(FieldPass& pass) override;

        uint16_t rowIndex = 0;
        uint16_t firstColumn = 0;
        uint16_t columnLimit = 0;
        uint16_t height = 255;
        uint16_t reserved1 = 0;
        uint16_t reserved2 = 0;
        uint32_t options = 0;
      };

      struct DBCell : FieldRecord {
        DBCell();
        void Fields(FieldPass& pass) override;
        uint32_t BodySize() override;

        uint32_t firstRowOffset = 0;
        std::vector<uint16_t> cellOffsets;
      };

      struct CellBlock {
        struct Blank : CellRecord {
          Blank();
        };

        struct BoolErr : CellRecord {
          BoolErr();
          void Fields(FieldPass& pass) override;
          uint8_t value = 0;
          uint8_t error = 0;
        };

        struct LabelSST : CellRecord {
          LabelSST();
          void Fields(FieldPass& pass) override;
          uint32_t SSTRecordIndex = 0;
        };

        struct MulBlank : FieldRecord {
          MulBlank();
          void Fields(FieldPass& pass) override;
          uint32_t BodySize() override;
          uint16_t row = 0;
          uint16_t firstColumn = 0;
          std::vector<uint16_t> XFRecordIndices;
          uint16_t lastColumn = 0;
        };

        struct MulRK : FieldRecord {
          struct Entry {
            void Fields(FieldPass& pass, size_t at);
            uint16_t XFRecordIndex = 0;
            uint32_t value = 0;
          };
          MulRK();
          void Fields(FieldPass& pass) override;
          uint32_t BodySize() override;
          uint16_t row = 0;
          uint16_t firstColumn = 0;
          std::vector<Entry> XFRK;
          uint16_t lastColumn = 0;
        };

        struct Number : CellRecord {
          Number();
          void Fields(FieldPass& pass) override;
          double value = 0.0;
        };

        struct RK : CellRecord {
          RK();
          void Fields(FieldPass& pass) override;
          uint32_t value = 0;
        };

        struct Formula : CellRecord {
          // The range of cells a trailing record applies to, and its formula
          // bytes, held raw.
          struct Array : RangeRecord {
            Array();
            void Fields(FieldPass& pass) override;
            uint32_t BodySize() override;
            uint16_t options = 0;
            uint32_t unused = 0;
            std::vector<uint8_t> formula;
          };

          struct ShrFmla : RangeRecord {
            ShrFmla();
            void Fields(FieldPass& pass) override;
            uint32_t BodySize() override;
            uint16_t unused = 0;
            std::vector<uint8_t> formula;
          };

          struct ShrFmla1 : ShrFmla {
            ShrFmla1();
          };

          struct Table : RangeRecord {
            Table();
            void Fields(FieldPass& pass) override;
            uint16_t options = 0;
            uint16_t inputCellRow1 = 0;
            uint16_t inputCellColumn1 = 0;
            uint16_t inputCellRow2 = 0;
            uint16_t inputCellColumn2 = 0;
          };

          struct String : Record {
            String();
            int32_t Read(const uint8_t* data, size_t available) override;
            int32_t Write(uint8_t* data, size_t room) override;
            uint32_t BodySize() override;
            int32_t StoredSize() override;
            std::vector<uint8_t> text;
          };

          Formula();
          // Takes the FORMULA record and the trailing and STRING records that
          // belong to it; answers the bytes of the whole group.
          int32_t Read(const uint8_t* data, size_t available) override;
          int32_t Write(uint8_t* data, size_t room) override;
          void Fields(FieldPass& pass) override;
          uint32_t BodySize() override;
          int32_t StoredSize() override;

          std::array<uint8_t, 8> result{};
          uint16_t options = 0;
          uint32_t unused = 0;
          std::vector<uint8_t> formula;
          int16_t type = -1;  // record code of the trailing record, or -1
          Array array;
          ShrFmla shrfmla;
          ShrFmla1 shrfmla1;
          Table table;
          String string;

         private:
          Record* Trailing();
        };

        CellBlock();
        // One cell record; 0 when the code is not a cell code or the record
        // does not fit.
        int32_t Read(const uint8_t* data, size_t available);
        int32_t Write(uint8_t* data, size_t room);
        uint32_t BodySize();
        int32_t StoredSize();
        uint16_t RowNumber() const;
        uint16_t ColumnNumber() const;

        uint16_t type = 0xFFFF;
        Blank blank;
        BoolErr boolerr;
        LabelSST labelsst;
        MulBlank mulblank;
        MulRK mulrk;
        Number number;
        RK rk;
        Formula formula;

       private:
        Record* Selected();
      };

      RowBlock();
      int32_t Read(const uint8_t* data, size_t available);
      int32_t Write(uint8_t* data, size_t room);
      uint32_t BodySize();
      int32_t StoredSize();
      template <typename Visit>
      void Parts(Visit&& visit);

      std::vector<Row> rows;
      std::vector<CellBlock> cellBlocks;
      DBCell dbcell;
    };

    int32_t Read(const uint8_t* data, size_t available);
    int32_t Write(uint8_t* data, size_t room);
    uint32_t BodySize();
    int32_t StoredSize();
    template <typename Visit>
    void Parts(Visit&& visit);

    std::vector<RowBlock> rowBlocks;
  };

  Worksheet();
  int32_t Read(const uint8_t* data, size_t available);
  int32_t Write(uint8_t* data, size_t room);
  uint32_t BodySize();
  int32_t StoredSize();
  // Hands visit each part Write writes, in their order in the stream.
  template <typename Visit>
  void Parts(Visit&& visit);

  BOF bof;
  Index index;
  Dimensions dimensions;
  CellTable cellTable;
  Window2 window2;
  YEOF eof;
};

// Record codes the stream readers dispatch on.
namespace Code {
constexpr uint16_t Formula = 0x0006;
constexpr uint16_t Eof = 0x000A;
constexpr uint16_t Font = 0x0031;
constexpr uint16_t Window1 = 0x003D;
constexpr uint16_t BoundSheet = 0x0085;
constexpr uint16_t MulRK = 0x00BD;
constexpr uint16_t MulBlank = 0x00BE;
constexpr uint16_t DBCell = 0x00D7;
constexpr uint16_t XF = 0x00E0;
constexpr uint16_t SST = 0x00FC;
constexpr uint16_t LabelSST = 0x00FD;
constexpr uint16_t Dimensions = 0x0200;
constexpr uint16_t Blank = 0x0201;
constexpr uint16_t Number = 0x0203;
constexpr uint16_t BoolErr = 0x0205;
constexpr uint16_t String = 0x0207;
constexpr uint16_t Row = 0x0208;
constexpr uint16_t Index = 0x020B;
constexpr uint16_t Array = 0x0221;
constexpr uint16_t Table = 0x0236;
constexpr uint16_t Window2 = 0x023E;
constexpr uint16_t RK = 0x027E;
constexpr uint16_t Style = 0x0293;
constexpr uint16_t ShrFmla = 0x00BC;
constexpr uint16_t ShrFmla1 = 0x04BC;
constexpr uint16_t BOF = 0x0809;
}  // namespace Code

}  // namespace YExcel
