// A terrain grid from a stage description and a battle list of test characters on it, for
// the movement and separation tests and the character benchmark.
#ifndef Q7_TESTS_CHARACTER_MOVEWORLD_H
#define Q7_TESTS_CHARACTER_MOVEWORLD_H

#include <memory>
#include <vector>

#include "CharacterDoubles.h"
#include "MapImage.h"
#include "StageTable.h"
#include "StageWriter.h"
#include "TerrainGrid.h"

struct SMoveTerrain {
  CMapImage m_Image;
  CTerrainGrid m_Grid;
  explicit SMoveTerrain(const SStageMapDesc& d) {
    const std::vector<uint8_t> v = WriteStageMap(d);
    m_Image.Read(v.data(), v.size(), 0, 1);
    m_Grid.Init(m_Image, 0, nullptr);
  }
};

// A cols x rows map of the given grid entries (row by row): 0 empty, k in 1..4 a solid
// cell of strength k and attribute (k - 1) % 3.
inline SStageMapDesc MakeCellMap(int32_t nCols, int32_t nRows, const std::vector<uint8_t>& vRecord) {
  SStageMapDesc d = {};
  d.s_nVersion = d.s_nTileVersion = 18;
  d.s_nMode = 16;
  d.s_strName = g_MapName[0];
  d.s_nWidth = nCols * 8;
  d.s_nHeight = nRows * 8;
  for (uint32_t i = 0; i < 4; ++i) d.s_vTiles.push_back(MakeOpaqueTile(i % 3, int32_t(i) + 1, 1));
  for (size_t i = 0; i < d.s_vTiles.size(); ++i) d.s_vTiles[i].s_nNumber = uint32_t(i);
  d.s_nSheetWidth = 32;
  d.s_nSheetHeight = 8;
  d.s_vTileNum.assign(vRecord.begin(), vRecord.end());
  d.s_vTileNum.resize(size_t(nCols) * size_t(nRows), 0);
  return d;
}

// The scene, its terrain and characters linked after a bare head in the order made.
class CMoveWorld {
 public:
  explicit CMoveWorld(const SStageMapDesc& d) : m_Terrain(d) {
    m_Scene.m_pGrid = &m_Terrain.m_Grid;
    m_Scene.m_pHead = &m_Head;
    m_Scene.m_nMapHeight = m_Terrain.m_Grid.GetHeight();
  }
  // A character of slot = its index, standing (action 0) at (x, y); null if Init fails.
  CTestLine* Add(int32_t x, int32_t y, uint8_t bFacing = 0) {
    std::unique_ptr<CTestLine> p(new CTestLine);
    if (!p->Init(&m_Scene, "m", 1, 0, 0, int32_t(m_vChars.size()) % 8, 0, x, y, bFacing)) return nullptr;
    p->Reset();
    p->SetPosition(x, y);
    p->SetAction(eActStand);
    CCharacter* pPrev = m_vChars.empty() ? static_cast<CCharacter*>(&m_Head) : m_vChars.back().get();
    pPrev->SetLinks(pPrev->GetPrev(), p.get());
    p->SetLinks(pPrev, nullptr);
    m_vChars.push_back(std::move(p));
    return m_vChars.back().get();
  }
  CTestLine& operator[](size_t i) { return *m_vChars[i]; }
  const CTerrainGrid& Grid() const { return m_Terrain.m_Grid; }

  SMoveTerrain m_Terrain;
  CFakeCharScene m_Scene;
  CCharacter m_Head;
  std::vector<std::unique_ptr<CTestLine>> m_vChars;
};

#endif
