// Writer of the stage files (.map terrain images in either pixel format and tile version,
// .man map animations, .dfs portal pairs, .sds structure placements, the toy stage's word
// list) from plain descriptions, field by field in the readers' layouts, plus the demo
// stages' descriptions. Platform-free; returns bytes, the
// caller writes them. Used by the stage tests, the fuzz seeds and the command-line tool.
#ifndef Q7_TOOLS_STAGEWRITER_H
#define Q7_TOOLS_STAGEWRITER_H

#include <cstdint>
#include <string>
#include <vector>

struct SStageTileDesc {
  uint32_t s_nNumber;
  uint32_t s_nAttribute;
  int32_t s_nStrength;
  uint8_t s_nTransparent;  // 0 opaque (64 pixels), 1 run-length rows
  std::vector<uint16_t> s_vBits;
};

struct SStageMapDesc {
  uint8_t s_nVersion;
  uint8_t s_nMode;  // 15 or 16
  std::string s_strName;
  int32_t s_nWidth, s_nHeight;        // terrain
  int32_t s_nBmpWidth, s_nBmpHeight;  // background
  std::vector<uint32_t> s_vTileNum;   // (W/8)*(H/8) entries
  std::vector<uint16_t> s_vImage;     // BW*BH pixels
  uint8_t s_nTileVersion;
  int32_t s_nSheetWidth, s_nSheetHeight;
  uint32_t s_nColor;
  std::vector<SStageTileDesc> s_vTiles;  // (TW/8)*(TH/8) records
};

struct SStageManPosition {
  uint32_t s_nIndex;
  int32_t s_nX, s_nY;
};

struct SStageManDesc {
  uint8_t s_nVersion;
  std::string s_strName;
  std::vector<std::string> s_vFiles;
  std::vector<SStageManPosition> s_vPositions;
};

struct SStageDfsPair {
  int32_t s_nFirstX, s_nFirstY, s_nSecondX, s_nSecondY;
};

struct SStageSdsPlacement {
  uint32_t s_nType;
  uint8_t s_nLayer;
  int32_t s_nX, s_nY;
};

std::vector<uint8_t> WriteStageMap(const SStageMapDesc& d);
// The stored name (at most 30 bytes) and nCount as given (it may differ from the records).
std::vector<uint8_t> WriteStageSds(const std::string& strName, uint32_t nCount,
                                   const std::vector<SStageSdsPlacement>& vRecords);
// Words separated by one line feed each.
std::vector<uint8_t> WriteWordList(const std::vector<std::string>& vWords);
std::vector<uint8_t> WriteStageMan(const SStageManDesc& d);
// nCount is stored as given (it may differ from the records written).
std::vector<uint8_t> WriteStageDfs(int32_t nCount, const std::vector<SStageDfsPair>& vPairs);

// The tile data file: header (a zero word, the length), then the payload reversed, each
// byte less the reader's constant.
std::vector<uint8_t> WriteTileData(const std::vector<uint8_t>& vPayload);

// An opaque tile of one colour, and a transparent one: rows of one run (skip, length)
// in one colour.
SStageTileDesc MakeOpaqueTile(uint32_t nAttribute, int32_t nStrength, uint16_t nColor);
SStageTileDesc MakeTransparentTile(uint32_t nAttribute, int32_t nStrength, int nSkip, int nLen, uint16_t nColor);

// A demo terrain for stage nStage: W x H terrain (ground in the lower part, transparent
// grass on its top row), a background of (W/2 + 400) x (H/2 + 300) in bands, and a tile
// sheet of 4 looks followed at +tile step by their damaged looks. Colours in the given
// mode; strengths on the tile version's scale.
SStageMapDesc MakeDemoMap(int nStage, int32_t nWidth, int32_t nHeight, uint8_t nMode, uint8_t nTileVersion);
// The movement test terrain, named as stage 0's map, 320 x 256 (40 x 32 cells, tile
// version 18, RGB565): a floor from cell row 24 (y 192) with a one-cell step at columns
// 10..13, a two-cell wall at columns 20..21, a ceiling slab at row 14 over columns 2..8
// and a pit open to the map's bottom at columns 30..33. The floor's top row holds
// strengths -1, 0, 1, 2, 3, 4, 5, 40 at columns 0..7 and attributes 1 (14..19), 2 (22..25)
// and 3 (26..29); the rest is attribute 0 of strength 5.
SStageMapDesc MakeMoveTestMap();
// Writes "STAGE n" and the stage's name (its map file's name) across the top of the
// background, large, in the picture's mode.
void StampStageName(SStageMapDesc* pDesc, int nStage);
SStageManDesc MakeDemoMan(int nStage);
std::vector<SStageDfsPair> MakeDemoPairs(int nStage);
// Every structure type of the stage in both layers, standing on the demo terrain's ground
// of a map nWidth wide; stage 4's front layer holds a B block beside three A blocks.
std::vector<SStageSdsPlacement> MakeDemoPlacements(int nStage, int32_t nWidth);
// 246 distinct words of 3 to 19 letters a..z.
std::vector<std::string> MakeDemoWords();

#endif
