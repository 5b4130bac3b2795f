// A stage's .map terrain image held in memory: header sizes, tile-index grid, background
// bitmap, tile section header, tile records and one pixel block per record. Parses and
// validates a whole file image (nothing outside the bytes given is read), converts the
// pixels between RGB555 and RGB565, upgrades an old tile section and writes the image back
// as bytes. Owns everything it holds; platform-free (CMap opens the files and shows the
// boxes). Read, use, Release (or Read again); the destructor releases.
#ifndef Q7_STAGE_CORE_MAPIMAGE_H
#define Q7_STAGE_CORE_MAPIMAGE_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The file's header as kept (the stored name is compared, then dropped).
struct SMapData {
  uint8_t Version;
  uint8_t Mode;  // 15 RGB555, 16 RGB565
  int32_t MapFileWidth;
  int32_t MapFileHeight;
  int32_t BmpFileWidth;
  int32_t BmpFileHeight;
};

struct STileDataHeader {
  uint8_t s_Version;  // below 18: strengths of the old scale
  int32_t s_Width;
  int32_t s_Height;
  uint32_t color;  // kept and written back only
};

// One tile record's fixed fields; its pixel block is kept apart.
struct STileData {
  uint32_t s_TileNumber;  // kept and written back only
  uint32_t s_SockSung;    // attribute
  int32_t s_GangDo;       // strength
  uint8_t s_IsTransParent;
  uint32_t s_size;  // 16-bit words of a transparent block
};

enum {
  kMapNameBytes = 30,
  kMapHeaderBytes = 48,
  kTileHeaderBytes = 13,
  kTileFixedBytes = 17,
  kTileOpaqueWords = 64,
  kTileVersionCurrent = 18,
  kMapMode555 = 15,
  kMapMode565 = 16,
};

// Every read of the file, in file order, with the text of its box ("" for success). A
// field that is cut off, out of range or inconsistent is refused with its own read.
#define Q7_MAP_READ_LIST(X)                                              \
  X(eMapOk, "")                                                          \
  X(eMapVersion, "Read m_MapData.Version Error!")                        \
  X(eMapMode, "Read m_MapData.Mode Error!")                              \
  X(eMapNameRead, "FileName Read Error!")                                \
  X(eMapNameMismatch, "FileName Error!")                                 \
  X(eMapWidth, "Read m_MapData.MapFileWidth Error!")                     \
  X(eMapHeight, "Read m_MapData.MapFileHeight Error!")                   \
  X(eMapBmpWidth, "Read m_MapData.BmpFileWidth Error!")                  \
  X(eMapBmpHeight, "Read m_MapData.BmpFileHeight Error!")                \
  X(eMapTileNum, "Read m_MapData.MapTileNum Error!")                     \
  X(eMapImage, "Read MapImage lpBits Error!")                            \
  X(eMapTileVersion, "Read m_TileDataHeader.s_Version Error!")           \
  X(eMapTileWidth, "Read m_TileDataHeader.s_Width Error!")               \
  X(eMapTileHeight, "Read m_TileDataHeader.s_Height Error!")             \
  X(eMapTileColor, "ReadTileFile color")                                 \
  X(eMapTileNumber, "Read ReadTileFile.s_TileNumber Error!")             \
  X(eMapTileSockSung, "Read ReadTileFile.s_SockSung Error!")             \
  X(eMapTileGangDo, "Read ReadTileFile.s_GangDo Error!")                 \
  X(eMapTileTrans, "Read ReadTileFile.s_IsTransParent Error!")           \
  X(eMapTileSize, "Read ReadTileFile.s_size Error!")                     \
  X(eMapTileBits, "ReadTileFile s_lpBits")

#define Q7_MAP_READ_ENUM(name, text) name,
enum EMapRead { Q7_MAP_READ_LIST(Q7_MAP_READ_ENUM) eMapReadCount };
#undef Q7_MAP_READ_ENUM

// The box text of a read ("" for eMapOk and for values outside the list).
const char* MapReadText(EMapRead e);
// The box caption: "Map Open Error" for the name mismatch, "Error" for every other read.
const char* MapReadCaption(EMapRead e);

// The 8 run-length rows of a transparent block of nWords words fill it exactly and keep
// every run inside 8 columns.
bool TileRowsValid(const uint16_t* pWords, size_t nWords);

class CMapImage {
 public:
  CMapImage();
  ~CMapImage();

  // Parses the nSize bytes at pData as the .map of stage nStage (0..9) on a display of the
  // given format. eMapOk on success; otherwise the failing read, and the image is released.
  EMapRead Read(const uint8_t* pData, size_t nSize, int nStage, int bDisplay565);
  void Release();

  // The whole image in file order, the stage's canonical name in the name field.
  void Write(int nStage, std::vector<uint8_t>* pOut) const;
  // Version and tile version 18; strengths at most 4 raised by 1. Clears the old flag.
  void Upgrade();
  // Bitmap and tile pixels to the other format (transparent blocks: run pixels only);
  // the bitmap conversions also set Mode. Clear the matching flag.
  void ConvertTo555();
  void ConvertTo565();

  bool IsLoaded() const { return m_bLoaded; }
  bool IsOldTiles() const { return m_bOldTiles; }
  bool NeedsTo565() const { return m_bTo565; }
  bool NeedsTo555() const { return m_bTo555; }

  const SMapData& GetMapData() const { return m_MapData; }
  const STileDataHeader& GetTileHeader() const { return m_TileDataHeader; }
  int GetGridColumns() const { return m_MapData.MapFileWidth / 8; }
  int GetGridRows() const { return m_MapData.MapFileHeight / 8; }
  // Grid entry of (column, row) inside the grid: 0 empty, k record k-1.
  uint32_t GetTileNum(int nCol, int nRow) const { return m_vTileNum[size_t(nRow) * GetGridColumns() + nCol]; }
  const uint32_t* GetTileNums() const { return m_vTileNum.data(); }
  const uint16_t* GetBitmap() const { return m_vImage.data(); }
  size_t GetTileCount() const { return m_vTiles.size(); }
  const STileData& GetTile(size_t i) const { return m_vTiles[i]; }
  // The record's pixels: 64 words for an opaque tile, s_size words of rows otherwise.
  const uint16_t* GetTileBits(size_t i) const { return m_vBits[i].data(); }

 private:
  EMapRead ReadAll(const uint8_t* pData, size_t nSize, int nStage, int bDisplay565);
  void ConvertTiles(uint16_t (*pConvert)(uint16_t));

  SMapData m_MapData;
  std::vector<uint32_t> m_vTileNum;
  std::vector<uint16_t> m_vImage;
  STileDataHeader m_TileDataHeader;
  std::vector<STileData> m_vTiles;
  std::vector<std::vector<uint16_t>> m_vBits;
  bool m_bLoaded;
  bool m_bOldTiles;
  bool m_bTo565;
  bool m_bTo555;
};

#endif
