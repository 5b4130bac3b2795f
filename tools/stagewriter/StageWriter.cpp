/*
 * Turns descriptions of stage files into bytes and generates the demo and test descriptions to
 * feed in. The Write functions append field after field to a fresh vector, low byte first, and
 * take counts and sizes as the caller gives them. The Make functions fill the descriptions from a
 * stage number and the stage table, or from fixed layouts. StampStageName changes a finished map
 * description, so it must run before WriteStageMap.
 */
#include "StageWriter.h"

#include <cstring>

#include "PixelFont.h"
#include "StageTable.h"
#include "TileDataFile.h"

namespace {

// Field putters of its own, so the writer never shares a misreading with the readers.
void Put8(std::vector<uint8_t>& v, uint8_t b) { v.push_back(b); }
// Splitting by shifts gives the same bytes on any host: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& v, uint16_t w) {
  v.push_back(uint8_t(w & 0xFF));
  v.push_back(uint8_t(w >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t d) {
  Put16(v, uint16_t(d & 0xFFFF));
  Put16(v, uint16_t(d >> 16));
}
// Fills exactly nField bytes and keeps the last one zero, so a field of 30 holds at most 29
// characters; longer text is cut and shorter text padded with zeros.
void PutText(std::vector<uint8_t>& v, const std::string& s, size_t nField) {
  for (size_t i = 0; i < nField; ++i) v.push_back(i < s.size() && i + 1 < nField ? uint8_t(s[i]) : 0);
}

// Mode 16 packs 5-6-5 bits and any other mode 5-5-5. The colour 255, 250, 220 becomes 0xFFDB in
// mode 16 and 0x7FFB in mode 15. Channels must lie in 0..255, or their bits run into the
// neighbouring channel.
uint16_t Rgb(uint8_t nMode, int r, int g, int b) {
  if (nMode == 16) return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  return uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

}  // namespace

// No count is stored before the cell grid, the pixels or the tile records. Their vectors must
// therefore have the lengths that follow from the stored widths and heights, or every later field
// shifts.
std::vector<uint8_t> WriteStageMap(const SStageMapDesc& d) {
  std::vector<uint8_t> v;
  Put8(v, d.s_nVersion);
  Put8(v, d.s_nMode);
  PutText(v, d.s_strName, 30);
  Put32(v, uint32_t(d.s_nWidth));
  Put32(v, uint32_t(d.s_nHeight));
  Put32(v, uint32_t(d.s_nBmpWidth));
  Put32(v, uint32_t(d.s_nBmpHeight));
  for (uint32_t n : d.s_vTileNum) Put32(v, n);
  for (uint16_t p : d.s_vImage) Put16(v, p);
  Put8(v, d.s_nTileVersion);
  Put32(v, uint32_t(d.s_nSheetWidth));
  Put32(v, uint32_t(d.s_nSheetHeight));
  Put32(v, d.s_nColor);
  for (const SStageTileDesc& t : d.s_vTiles) {
    Put32(v, t.s_nNumber);
    Put32(v, t.s_nAttribute);
    Put32(v, uint32_t(t.s_nStrength));
    Put8(v, t.s_nTransparent);
    // Counts 16-bit words, not bytes. An opaque tile stores 0 here although its 64 pixels still
    // follow.
    Put32(v, t.s_nTransparent ? uint32_t(t.s_vBits.size()) : 0u);
    for (uint16_t w : t.s_vBits) Put16(v, w);
  }
  return v;
}

std::vector<uint8_t> WriteStageMan(const SStageManDesc& d) {
  std::vector<uint8_t> v;
  Put8(v, d.s_nVersion);
  PutText(v, d.s_strName, 30);
  Put32(v, uint32_t(d.s_vFiles.size()));
  for (const std::string& s : d.s_vFiles) PutText(v, s, 50);
  Put32(v, uint32_t(d.s_vPositions.size()));
  for (const SStageManPosition& p : d.s_vPositions) {
    Put32(v, p.s_nIndex);
    Put32(v, uint32_t(p.s_nX));
    Put32(v, uint32_t(p.s_nY));
  }
  return v;
}

std::vector<uint8_t> WriteTileData(const std::vector<uint8_t>& vPayload) {
  std::vector<uint8_t> v;
  Put32(v, 0);
  Put32(v, uint32_t(vPayload.size()));
  // The index is tested before it is lowered, so the unsigned count ends cleanly at 0 and an empty
  // payload leaves just the 8-byte header. The subtraction wraps modulo 256, so adding the
  // constant restores each byte.
  for (size_t i = vPayload.size(); i-- > 0;) v.push_back(uint8_t(vPayload[i] - kTileDataAdd));
  return v;
}

// A 32-byte tag and the count come first, then 20 bytes a pair, led by the pair's index; two pairs
// make 36 + 40 = 76 bytes.
std::vector<uint8_t> WriteStageDfs(int32_t nCount, const std::vector<SStageDfsPair>& vPairs) {
  std::vector<uint8_t> v;
  static const char szTag[] = "quorvel portal pairs";
  PutText(v, szTag, 32);
  Put32(v, uint32_t(nCount));
  for (size_t i = 0; i < vPairs.size(); ++i) {
    Put32(v, uint32_t(i));
    Put32(v, uint32_t(vPairs[i].s_nFirstX));
    Put32(v, uint32_t(vPairs[i].s_nFirstY));
    Put32(v, uint32_t(vPairs[i].s_nSecondX));
    Put32(v, uint32_t(vPairs[i].s_nSecondY));
  }
  return v;
}

// Leaves s_nNumber 0 for the caller to set. The diagonal halves the colour; in 5-6-5 the mask
// 0x7BEF drops the bits that the shift moves into the next channel, so 0xFFFF becomes 0x7BEF.
SStageTileDesc MakeOpaqueTile(uint32_t nAttribute, int32_t nStrength, uint16_t nColor) {
  SStageTileDesc t = {};
  t.s_nAttribute = nAttribute;
  t.s_nStrength = nStrength;
  t.s_vBits.assign(64, nColor);
  // A darker diagonal so a drawn tile shows its orientation.
  for (int i = 0; i < 8; ++i) t.s_vBits[i * 8 + i] = uint16_t((nColor >> 1) & 0x7BEF);
  return t;
}

// Each row is a run count of 1, the skip, the length and then the pixels. Skip 2 and length 4 give
// 7 words a row, 56 in all. nSkip + nLen must not pass 8, the width of a tile.
SStageTileDesc MakeTransparentTile(uint32_t nAttribute, int32_t nStrength, int nSkip, int nLen, uint16_t nColor) {
  SStageTileDesc t = {};
  t.s_nAttribute = nAttribute;
  t.s_nStrength = nStrength;
  t.s_nTransparent = 1;
  for (int row = 0; row < 8; ++row) {
    t.s_vBits.push_back(1);
    t.s_vBits.push_back(uint16_t(nSkip));
    t.s_vBits.push_back(uint16_t(nLen));
    for (int k = 0; k < nLen; ++k) t.s_vBits.push_back(nColor);
  }
  return t;
}

SStageMapDesc MakeDemoMap(int nStage, int32_t nWidth, int32_t nHeight, uint8_t nMode, uint8_t nTileVersion) {
  if (!IsStageIndex(nStage)) nStage = 0;
  SStageMapDesc d = {};
  d.s_nVersion = nTileVersion;
  d.s_nMode = nMode;
  d.s_strName = g_MapName[nStage];
  d.s_nWidth = nWidth;
  d.s_nHeight = nHeight;
  d.s_nBmpWidth = nWidth / 2 + 400;
  d.s_nBmpHeight = nHeight / 2 + 300;
  d.s_vImage.resize(size_t(d.s_nBmpWidth) * size_t(d.s_nBmpHeight));
  // Red climbs from 40 to just under 160 down the picture, green is set by the stage (90 up to 234
  // at stage 9), and blue alternates between 200 and 176 in bands 64 pixels wide. All stay within
  // a byte, as Rgb needs.
  for (int32_t y = 0; y < d.s_nBmpHeight; ++y)
    for (int32_t x = 0; x < d.s_nBmpWidth; ++x)
      d.s_vImage[size_t(y) * d.s_nBmpWidth + x] =
          Rgb(nMode, 40 + (y * 120) / (d.s_nBmpHeight ? d.s_nBmpHeight : 1), 90 + 16 * nStage, 200 - ((x / 64) % 2) * 24);

  // Looks 0..3 (earth, stone, grass edge, thin ledge), their damaged looks at +step.
  const int32_t nStep = g_TileStep[nStage];
  // Records below nStep repeat the four looks, and the last four are the damaged ones, so look k
  // has its damaged form at nStep + k. The sheet is one row of 8-pixel tiles, which keeps its size
  // in step with the record count.
  const int32_t nRecords = nStep + 4;
  d.s_nTileVersion = nTileVersion;
  d.s_nSheetWidth = nRecords * 8;
  d.s_nSheetHeight = 8;
  d.s_nColor = 0;
  // Old sheets count strength one lower.
  const int32_t nLow = nTileVersion < 18 ? 1 : 0;
  for (int32_t i = 0; i < nRecords; ++i) {
    const int32_t nLook = i >= nStep ? i - nStep : i % 4;
    const bool bDamaged = i >= nStep;
    const uint16_t c = bDamaged ? Rgb(nMode, 90, 60, 30) : Rgb(nMode, 150, 100, 50);
    SStageTileDesc t;
    switch (nLook) {
      case 0: t = MakeOpaqueTile(0, 5 - nLow, c); break;
      case 1: t = MakeOpaqueTile(1, 9 - nLow, Rgb(nMode, 130, 130, 140)); break;
      case 2: t = MakeTransparentTile(0, 3 - nLow, 0, 8, Rgb(nMode, 40, 180, 40)); break;
      default: t = MakeTransparentTile(2, 2 - nLow, 2, 4, c); break;
    }
    // The tile makers leave the number 0, so it is set here to the record's place in the sheet.
    t.s_nNumber = uint32_t(i);
    d.s_vTiles.push_back(t);
  }
  const int32_t nCols = nWidth / 8;
  const int32_t nRows = nHeight / 8;
  d.s_vTileNum.assign(size_t(nCols) * size_t(nRows), 0);
  for (int32_t r = 0; r < nRows; ++r)
    for (int32_t c = 0; c < nCols; ++c) {
      // Rolling ground: the surface row by column, a ledge in the middle.
      const int32_t nTop = nRows * 2 / 3 + ((c / 16) % 3) - 1;
      // A cell holds 0 for empty or the record number + 1. On a 1600 x 864 map (200 x 108 cells)
      // the surface row is 71, 72 or 73, changing every 16 columns; below it every seventh
      // diagonal is stone, and the ledge fills row 36 from column 67 to 99.
      uint32_t n = 0;
      if (r == nTop) n = 3;  // grass edge (record 2)
      else if (r > nTop) n = (r + c) % 7 == 0 ? 2 : 1;
      else if (r == nRows / 3 && c > nCols / 3 && c < nCols / 2) n = 4;
      d.s_vTileNum[size_t(r) * nCols + c] = n;
    }
  return d;
}

SStageManDesc MakeDemoMan(int nStage) {
  if (!IsStageIndex(nStage)) nStage = 0;
  SStageManDesc d;
  d.s_nVersion = 1;
  d.s_strName = g_ManName[nStage];
  d.s_vFiles.push_back("mapani0.dms");
  d.s_vPositions.push_back({0, 120, 80});
  d.s_vPositions.push_back({0, 600, 60});
  return d;
}

// The stage shifts just the first pair's start, by 10 pixels a stage: x is 100 at stage 0 and 190
// at stage 9.
std::vector<SStageDfsPair> MakeDemoPairs(int nStage) {
  std::vector<SStageDfsPair> v;
  v.push_back({100 + 10 * nStage, 200, 1200, 180});
  v.push_back({400, 120, 900, 300});
  return v;
}

// Does nothing for a stage out of range or when the pixel count differs from width times height,
// since the drawing goes by those sizes into the raw pixels.
void StampStageName(SStageMapDesc* pDesc, int nStage) {
  if (!IsStageIndex(nStage) || pDesc->s_vImage.size() != size_t(pDesc->s_nBmpWidth) * size_t(pDesc->s_nBmpHeight))
    return;
  std::string strName = g_MapName[nStage];
  // Cuts the name at its first dot; without one, find gives npos and the whole name stays.
  strName = strName.substr(0, strName.find('.'));
  const std::string strStage = "STAGE " + std::to_string(nStage);
  const uint16_t nInk = Rgb(pDesc->s_nMode, 255, 250, 220), nShadow = Rgb(pDesc->s_nMode, 20, 20, 40);
  int32_t y = 40;
  for (const std::string& s : {strStage, strName}) {
    const int32_t nScale = 8;
    const int32_t x = (pDesc->s_nBmpWidth - PixelTextWidth(s.c_str(), nScale)) / 2;
    // The shadow goes first, half a glyph pixel right and down, so that the ink drawn next covers
    // it.
    DrawPixelText(pDesc->s_vImage.data(), pDesc->s_nBmpWidth, pDesc->s_nBmpHeight, x + 4, y + 4, s.c_str(), nShadow, nScale);
    DrawPixelText(pDesc->s_vImage.data(), pDesc->s_nBmpWidth, pDesc->s_nBmpHeight, x, y, s.c_str(), nInk, nScale);
    y += (kPixelGlyphHeight + 3) * nScale;
  }
}

std::vector<uint8_t> WriteStageSds(const std::string& strName, uint32_t nCount,
                                   const std::vector<SStageSdsPlacement>& vRecords) {
  std::vector<uint8_t> v;
  Put8(v, 0);
  PutText(v, strName, 31);
  Put32(v, nCount);
  for (const SStageSdsPlacement& r : vRecords) {
    Put32(v, r.s_nType);
    Put8(v, r.s_nLayer);
    // Three zero bytes after the layer bring the coordinates to a 4-byte boundary; a record takes
    // 16 bytes.
    Put8(v, 0);
    Put8(v, 0);
    Put8(v, 0);
    Put32(v, uint32_t(r.s_nX));
    Put32(v, uint32_t(r.s_nY));
  }
  return v;
}

// The last word gets its line feed too; an empty list gives no bytes.
std::vector<uint8_t> WriteWordList(const std::vector<std::string>& vWords) {
  std::vector<uint8_t> v;
  for (const std::string& w : vWords) {
    v.insert(v.end(), w.begin(), w.end());
    v.push_back('\n');
  }
  return v;
}

std::vector<SStageSdsPlacement> MakeDemoPlacements(int nStage, int32_t nWidth) {
  std::vector<SStageSdsPlacement> v;
  if (!IsStageIndex(nStage)) return v;
  // Type ids 10 s + 1 .. 10 s + 10 that make a kind: stage 0 and 1 one, stage 5 eight...
  static const uint32_t s_anTypes[kStageCount] = {1, 1, 3, 3, 2, 8, 4, 10, 6, 5};
  const uint32_t nTypes = s_anTypes[nStage];
  const uint32_t nFirst = nStage == 0 ? 1 : 10 * uint32_t(nStage) + 1;
  // This is row 71 x 8, the surface MakeDemoMap gives columns 0..15 of a map 864 high. Another
  // height or a change to that formula needs a new value here.
  const int32_t nGround = 568;  // the demo terrain's surface, left of its first rise
  // Spreads both layers over one row of places: the first takes steps 1..n, the second n + 1..2n,
  // so no two share an x. With 1600 pixels and 8 types the step is 88, giving 88..704 and
  // 792..1408.
  const int32_t nStep = nWidth / int32_t(2 * nTypes + 2);
  for (uint8_t nLayer = 0; nLayer < 2; ++nLayer)
    for (uint32_t i = 0; i < nTypes; ++i)
      v.push_back({nFirst + i, nLayer, nStep * int32_t(1 + i + nLayer * nTypes), nGround});
  if (nStage == 4) {
    // The chain: B touching A touching A touching A (the blocks are 32 pixels wide).
    const int32_t nChain = nWidth * 3 / 4;  // clear of the blocks above
    v.push_back({42, 0, nChain, nGround});
    for (int32_t i = 1; i <= 3; ++i) v.push_back({41, 0, nChain + 32 * i, nGround});
  }
  return v;
}

std::vector<std::string> MakeDemoWords() {
  std::vector<std::string> v;
  for (uint32_t i = 0; i < 246; ++i) {
    std::string w;
    // A letter per base-26 digit of a mixed number, then a tail: distinct and 3..19 long.
    uint32_t n = i * 2654435761u;
    const size_t nLen = 3 + i % 17;
    // These two letters alone keep the words distinct: they number i in base 26, which repeats
    // only after 676 words.
    w.push_back(char('a' + i % 26));
    w.push_back(char('a' + (i / 26) % 26));
    while (w.size() < nLen) {
      w.push_back(char('a' + n % 26));
      n /= 26;
      // A 32-bit n runs out after at most seven letters, while a tail can need 17; the restart
      // keeps it from ending in a run of the letter a.
      if (n == 0) n = i + 7;
    }
    v.push_back(w);
  }
  return v;
}

SStageMapDesc MakeMoveTestMap() {
  const int32_t nCols = 40, nRows = 32;
  SStageMapDesc d = {};
  d.s_nVersion = d.s_nTileVersion = 18;
  d.s_nMode = 16;
  d.s_strName = g_MapName[0];  // read as stage 0's map
  d.s_nWidth = nCols * 8;
  d.s_nHeight = nRows * 8;
  // Records: 0 plain ground, 1..8 the strengths, 9..11 attributes 1..3.
  const int32_t anStrength[] = {-1, 0, 1, 2, 3, 4, 5, 40};
  d.s_vTiles.push_back(MakeOpaqueTile(0, 5, Rgb(16, 150, 100, 50)));
  // The strength also tints the red, from 97 at -1 to 220 at 40, so the records can be told apart.
  for (int32_t n : anStrength) d.s_vTiles.push_back(MakeOpaqueTile(0, n, Rgb(16, 100 + 3 * n, 100, 50)));
  for (uint32_t a = 1; a <= 3; ++a) d.s_vTiles.push_back(MakeOpaqueTile(a, 5, Rgb(16, 60 * int(a), 160, 90)));
  for (size_t i = 0; i < d.s_vTiles.size(); ++i) d.s_vTiles[i].s_nNumber = uint32_t(i);
  d.s_nSheetWidth = int32_t(d.s_vTiles.size()) * 8;
  d.s_nSheetHeight = 8;
  d.s_vTileNum.assign(size_t(nCols) * size_t(nRows), 0);
  // Grid entries are record + 1.
  auto put = [&d, nCols](int32_t c, int32_t r, uint32_t nRecord) { d.s_vTileNum[size_t(r) * nCols + c] = nRecord + 1; };
  // The plain floor is laid first, because the special cells below overwrite parts of its top row.
  // Skipped columns keep 0 and form the pit.
  for (int32_t r = 24; r < nRows; ++r)
    for (int32_t c = 0; c < nCols; ++c)
      if (c < 30 || c > 33) put(c, r, 0);
  for (int32_t c = 0; c < 8; ++c) put(c, 24, uint32_t(1 + c));
  for (int32_t c = 14; c <= 19; ++c) put(c, 24, 9);
  for (int32_t c = 22; c <= 25; ++c) put(c, 24, 10);
  for (int32_t c = 26; c <= 29; ++c) put(c, 24, 11);
  for (int32_t c = 10; c <= 13; ++c) put(c, 23, 0);
  for (int32_t c = 20; c <= 21; ++c) put(c, 22, 0), put(c, 23, 0);
  // The slab covers y 112..119 and the floor starts at 192, which leaves 72 pixels of headroom.
  for (int32_t c = 2; c <= 8; ++c) put(c, 14, 0);
  return d;
}
