// Test helper: a battle of fake-sprite characters (CMoveWorld) on a terrain drawn as a
// picture of cells, one character per 8x8 cell: '.' open, '#' ground of strength 50, '0'..'4'
// floors of that strength, 's' soft ground (attribute 1), 'w' ground of attribute 2. Used by
// the handler tests, the handlers' fuzz target and the handler benchmark.
#ifndef Q7_TESTS_CHARACTER_HANDLERWORLD_H
#define Q7_TESTS_CHARACTER_HANDLERWORLD_H

#include <cstring>
#include <string>
#include <vector>

#include "MoveWorld.h"

// The picture's rows top to bottom, all of one width.
inline SStageMapDesc MakePictureMap(const std::vector<std::string>& vRows) {
  static const char kTiles[] = "#01234sw";
  const int32_t nCols = vRows.empty() ? 0 : int32_t(vRows[0].size());
  const int32_t nRows = int32_t(vRows.size());
  std::vector<uint8_t> vCells(size_t(nCols) * size_t(nRows), 0);
  for (int32_t r = 0; r < nRows; ++r)
    for (int32_t c = 0; c < nCols && c < int32_t(vRows[size_t(r)].size()); ++c) {
      const char ch = vRows[size_t(r)][size_t(c)];
      const char* p = ch != '.' && ch != 0 ? std::strchr(kTiles, ch) : nullptr;
      if (p != nullptr) vCells[size_t(r) * size_t(nCols) + size_t(c)] = uint8_t(p - kTiles + 1);
    }
  SStageMapDesc d = MakeCellMap(nCols, nRows, vCells);
  d.s_vTiles.clear();
  for (const char* p = kTiles; *p != 0; ++p) {
    const uint32_t nAttr = *p == 's' ? 1 : (*p == 'w' ? 2 : 0);
    d.s_vTiles.push_back(MakeOpaqueTile(nAttr, *p >= '0' && *p <= '4' ? *p - '0' : 50, 1));
    d.s_vTiles.back().s_nNumber = uint32_t(p - kTiles);
  }
  d.s_nSheetWidth = 8 * int32_t(d.s_vTiles.size());
  return d;
}

class CHandlerWorld : public CMoveWorld {
 public:
  explicit CHandlerWorld(const std::vector<std::string>& vRows) : CMoveWorld(MakePictureMap(vRows)) {}
  bool IsLoaded() const { return Grid().GetColumns() > 0; }
  // A character of kind 0 in the next slot, reset and standing at (x, y).
  CTestLine& Add(int32_t x, int32_t y, uint8_t bFacing = 0) { return *CMoveWorld::Add(x, y, bFacing); }
  // One tick of every character in list order.
  void Tick() {
    for (const std::unique_ptr<CTestLine>& p : m_vChars) p->Update();
  }
  size_t Count() const { return m_vChars.size(); }
  static int32_t& F(CCharacter& c, const char* pName) { return CCharacterTestAccess::Named(c, pName); }
  // The record every character uses (kind 0 of the scene's table).
  SCharacterData& Record() { return m_Scene.m_Table.s_aRecord[0]; }
};

#endif
