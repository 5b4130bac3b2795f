/*
 * Turns a terrain file image into checked arrays and back. ReadAll fills the members in file order
 * and stops at the first field that fails; Read wraps it so that a failure leaves the object
 * empty. Later code leans on those checks: grid entries stay within the records, and ConvertTiles
 * walks the rows of transparent blocks without a bounds test. Reading just sets flags for old
 * tiles or a differing pixel format; Upgrade and the two conversions change the data when called,
 * and Write puts out the current state.
 */
#include "MapImage.h"

#include "DmsData.h"
#include "StageBytes.h"
#include "StageTable.h"

namespace {

#define Q7_MAP_READ_TEXT(name, text) text,
const char* const g_aMapReadText[] = {Q7_MAP_READ_LIST(Q7_MAP_READ_TEXT)};
#undef Q7_MAP_READ_TEXT

// These wrappers have exactly the signature that ConvertTiles takes as a function pointer.
uint16_t To555(uint16_t p) { return Pixel565To555(p); }
uint16_t To565(uint16_t p) { return Pixel555To565(p); }

}  // namespace

const char* MapReadText(EMapRead e) {
  return e >= 0 && e < eMapReadCount ? g_aMapReadText[e] : "";
}

const char* MapReadCaption(EMapRead e) { return e == eMapNameMismatch ? "Map Open Error" : "Error"; }

bool TileRowsValid(const uint16_t* pWords, size_t nWords) {
  size_t at = 0;
  for (int row = 0; row < 8; ++row) {
    if (at >= nWords) return false;
    // A row is a run count, then per run a skip, a length and that many pixel words: 1, 2, 3, a,
    // b, c covers columns 2 to 4. A row without pixels can be a single 0.
    const unsigned nRuns = pWords[at++];
    unsigned col = 0;
    for (unsigned r = 0; r < nRuns; ++r) {
      if (nWords - at < 2) return false;
      col += pWords[at];
      const unsigned nLen = pWords[at + 1];
      at += 2;
      // The order matters: col is known to be at most 8 before 8 - col is taken, so the unsigned
      // subtraction cannot wrap.
      if (col > 8 || nLen > 8 - col || nLen > nWords - at) return false;
      col += nLen;
      at += nLen;
    }
  }
  // Left-over words fail too: eight zero words pass as eight empty rows, nine do not.
  return at == nWords;
}

CMapImage::CMapImage()
    : m_MapData(), m_vTileNum(), m_vImage(), m_TileDataHeader(), m_vTiles(), m_vBits(),
      m_bLoaded(false), m_bOldTiles(false), m_bTo565(false), m_bTo555(false) {}

CMapImage::~CMapImage() { Release(); }

void CMapImage::Release() {
  m_MapData = SMapData();
  std::vector<uint32_t>().swap(m_vTileNum);
  std::vector<uint16_t>().swap(m_vImage);
  m_TileDataHeader = STileDataHeader();
  std::vector<STileData>().swap(m_vTiles);
  std::vector<std::vector<uint16_t>>().swap(m_vBits);
  m_bLoaded = false;
  m_bOldTiles = false;
  m_bTo565 = false;
  m_bTo555 = false;
}

EMapRead CMapImage::Read(const uint8_t* pData, size_t nSize, int nStage, int bDisplay565) {
  Release();
  const EMapRead e = ReadAll(pData, nSize, nStage, bDisplay565);
  if (e != eMapOk) {
    Release();
    return e;
  }
  m_bLoaded = true;
  return eMapOk;
}

EMapRead CMapImage::ReadAll(const uint8_t* pData, size_t nSize, int nStage, int bDisplay565) {
  if (!IsStageIndex(nStage)) return eMapNameMismatch;
  CStageReader in(pData, nSize);
  SMapData& d = m_MapData;
  if (!in.U8(&d.Version)) return eMapVersion;
  if (!in.U8(&d.Mode)) return eMapMode;
  if (d.Mode == kMapMode555 && bDisplay565) m_bTo565 = true;
  if (d.Mode == kMapMode565 && !bDisplay565) m_bTo555 = true;
  uint8_t aName[kMapNameBytes];
  if (!in.Bytes(aName, sizeof(aName))) return eMapNameRead;
  if (!StoredNameIs(aName, sizeof(aName), g_MapName[nStage])) return eMapNameMismatch;
  // The terrain holds at least one cell each way and fits the largest stage: every walk
  // over a column or a row is then bounded.
  if (!in.I32(&d.MapFileWidth) || d.MapFileWidth < 8 || d.MapFileWidth > kStageMaxSide) return eMapWidth;
  if (!in.I32(&d.MapFileHeight) || d.MapFileHeight < 8 || d.MapFileHeight > kStageMaxSide) return eMapHeight;
  if (!in.I32(&d.BmpFileWidth) || d.BmpFileWidth < 0) return eMapBmpWidth;
  if (!in.I32(&d.BmpFileHeight) || d.BmpFileHeight < 0) return eMapBmpHeight;

  // Sizes are checked against the bytes left before anything is allocated.
  const uint64_t nCells = uint64_t(d.MapFileWidth / 8) * uint64_t(d.MapFileHeight / 8);
  // Sides that are no multiple of 8 round down: 100 by 20 pixels gives 12 * 2 = 24 entries, so 96
  // bytes must remain.
  if (nCells > in.Left() / 4) return eMapTileNum;
  m_vTileNum.resize(size_t(nCells));
  for (size_t i = 0; i < m_vTileNum.size(); ++i) in.U32(&m_vTileNum[i]);
  // Both sizes are non-negative here and widened before the multiplication, so the product cannot
  // overflow.
  const uint64_t nPixels = uint64_t(d.BmpFileWidth) * uint64_t(d.BmpFileHeight);
  if (nPixels > in.Left() / 2) return eMapImage;
  m_vImage.resize(size_t(nPixels));
  in.Words(m_vImage.data(), m_vImage.size());

  STileDataHeader& t = m_TileDataHeader;
  if (!in.U8(&t.s_Version)) return eMapTileVersion;
  if (t.s_Version < kTileVersionCurrent) m_bOldTiles = true;
  if (!in.I32(&t.s_Width) || t.s_Width < 0) return eMapTileWidth;
  if (!in.I32(&t.s_Height) || t.s_Height < 0) return eMapTileHeight;
  if (!in.U32(&t.color)) return eMapTileColor;

  const uint64_t nTiles = uint64_t(t.s_Width / 8) * uint64_t(t.s_Height / 8);
  // Every record takes at least its fixed fields, so this bounds the reservation.
  const uint64_t nRoom = in.Left() / kTileFixedBytes;
  // A tile count too large for the file is not refused here; the loop fails at the record where
  // the bytes run out.
  m_vTiles.reserve(size_t(nTiles < nRoom ? nTiles : nRoom));
  m_vBits.reserve(m_vTiles.capacity());
  for (uint64_t i = 0; i < nTiles; ++i) {
    STileData r = {};
    if (!in.U32(&r.s_TileNumber)) return eMapTileNumber;
    if (!in.U32(&r.s_SockSung)) return eMapTileSockSung;
    if (!in.I32(&r.s_GangDo)) return eMapTileGangDo;
    if (!in.U8(&r.s_IsTransParent) || r.s_IsTransParent > 1) return eMapTileTrans;
    if (!in.U32(&r.s_size)) return eMapTileSize;
    // An opaque block takes 64 words whatever s_size says.
    const size_t nWords = r.s_IsTransParent ? size_t(r.s_size) : size_t(kTileOpaqueWords);
    // Tested before the vector is made, so a large s_size cannot cause a large allocation.
    if (r.s_IsTransParent && r.s_size > in.Left() / 2) return eMapTileBits;
    std::vector<uint16_t> vBits(nWords);
    if (!in.Words(vBits.data(), nWords)) return eMapTileBits;
    if (r.s_IsTransParent && !TileRowsValid(vBits.data(), nWords)) return eMapTileBits;
    m_vTiles.push_back(r);
    m_vBits.push_back(std::move(vBits));
  }
  // A grid entry names a record or nothing.
  for (size_t i = 0; i < m_vTileNum.size(); ++i)
    if (m_vTileNum[i] > m_vTiles.size()) return eMapTileNum;
  return eMapOk;
}

void CMapImage::Write(int nStage, std::vector<uint8_t>* pOut) const {
  pOut->clear();
  CStageWriter out(pOut);
  out.U8(m_MapData.Version);
  out.U8(m_MapData.Mode);
  out.Text(IsStageIndex(nStage) ? g_MapName[nStage] : "", kMapNameBytes);
  out.I32(m_MapData.MapFileWidth);
  out.I32(m_MapData.MapFileHeight);
  out.I32(m_MapData.BmpFileWidth);
  out.I32(m_MapData.BmpFileHeight);
  for (size_t i = 0; i < m_vTileNum.size(); ++i) out.U32(m_vTileNum[i]);
  out.Words(m_vImage.data(), m_vImage.size());
  out.U8(m_TileDataHeader.s_Version);
  out.I32(m_TileDataHeader.s_Width);
  out.I32(m_TileDataHeader.s_Height);
  out.U32(m_TileDataHeader.color);
  for (size_t i = 0; i < m_vTiles.size(); ++i) {
    const STileData& r = m_vTiles[i];
    out.U32(r.s_TileNumber);
    out.U32(r.s_SockSung);
    out.I32(r.s_GangDo);
    out.U8(r.s_IsTransParent);
    out.U32(r.s_size);
    // The block's own length is written, not s_size, because the two may differ for an opaque
    // tile.
    out.Words(m_vBits[i].data(), m_vBits[i].size());
  }
}

void CMapImage::Upgrade() {
  m_MapData.Version = kTileVersionCurrent;
  m_TileDataHeader.s_Version = kTileVersionCurrent;
  // A strength of 4 becomes 5, and 5 stays 5. The flag is not tested here and a second call would
  // raise low strengths again, so ask IsOldTiles() first.
  for (size_t i = 0; i < m_vTiles.size(); ++i)
    if (m_vTiles[i].s_GangDo <= 4) ++m_vTiles[i].s_GangDo;
  m_bOldTiles = false;
}

void CMapImage::ConvertTiles(uint16_t (*pConvert)(uint16_t)) {
  for (size_t i = 0; i < m_vTiles.size(); ++i) {
    std::vector<uint16_t>& v = m_vBits[i];
    if (!m_vTiles[i].s_IsTransParent) {
      for (size_t k = 0; k < v.size(); ++k) v[k] = pConvert(v[k]);
      continue;
    }
    // Only the pixel words of each run; counts, skips and lengths stay (checked at read).
    size_t at = 0;
    for (int row = 0; row < 8; ++row) {
      const unsigned nRuns = v[at++];
      for (unsigned r = 0; r < nRuns; ++r) {
        // v[at] is the run's skip; sending it through pConvert would move the run to other
        // columns.
        const unsigned nLen = v[at + 1];
        at += 2;
        for (unsigned k = 0; k < nLen; ++k, ++at) v[at] = pConvert(v[at]);
      }
    }
  }
}

void CMapImage::ConvertTo555() {
  // The current format is not tested, and a second pass would garble pixels already converted, so
  // call this when NeedsTo555() is true.
  for (size_t i = 0; i < m_vImage.size(); ++i) m_vImage[i] = To555(m_vImage[i]);
  m_MapData.Mode = kMapMode555;
  ConvertTiles(To555);
  m_bTo555 = false;
}

void CMapImage::ConvertTo565() {
  // The same rule holds with NeedsTo565(). Bitmap and tiles must change together, since one Mode
  // describes both.
  for (size_t i = 0; i < m_vImage.size(); ++i) m_vImage[i] = To565(m_vImage[i]);
  m_MapData.Mode = kMapMode565;
  ConvertTiles(To565);
  m_bTo565 = false;
}
