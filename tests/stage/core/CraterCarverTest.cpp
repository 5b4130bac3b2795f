// The crater walk and the carver, with the calls expected from the mask's decoded picture:
// craters above, far above and below the map, off-centre, type 3, kinds 22 and 49, a type-4
// group, the fires of type 1 and a row longer than 255 bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "CraterCarver.h"
#include "MapImage.h"
#include "MapPainter.h"
#include "StageWriter.h"
#include "TerrainGrid.h"

namespace {

// Tuples compare letter first, then x, then y, so comparing two vectors of them checks the order
// of the calls as well as the set.
typedef std::tuple<char, int32_t, int32_t> TCall;  // hook letter, x, y

// A picture (0 = no pixel) and its encoding: per row the runs of non-zero values.
struct SMask {
  // Picture pixel (mx, my) lands on map pixel (x - s_nOx + mx, y - s_nOy + my) for a crater at (x,
  // y).
  int32_t s_nW, s_nH, s_nOx, s_nOy;
  std::vector<uint8_t> s_vPicture;
  std::vector<uint8_t> s_vRows;
  // The result points into s_vRows, so the SMask has to outlive it. A temporary passed straight to
  // Carve is fine, because it lives to the end of that statement.
  SCraterMask Get() const { return {s_nW, s_nH, s_nOx, s_nOy, s_vRows.data(), s_vRows.size()}; }
};

// Each row is a run count, then per run a skip, a length and that many values. The skip counts
// from the end of the run before, not from the row's start: 0 0 7 7 0 9 becomes 2, then 2 2 7 7,
// then 1 1 9. A row without pixels is the single byte 0.
SMask MakeMask(int32_t w, int32_t h, int32_t ox, int32_t oy, const std::vector<uint8_t>& vPic) {
  SMask m = {w, h, ox, oy, vPic, {}};
  for (int32_t y = 0; y < h; ++y) {
    std::vector<uint8_t> vRow;
    uint8_t nRuns = 0;
    // nCol is the column where the last written run ended, which is where the next skip starts
    // counting.
    int32_t x = 0, nCol = 0;
    while (x < w) {
      if (vPic[y * w + x] == 0) { ++x; continue; }
      int32_t e = x;
      while (e < w && vPic[y * w + e] != 0 && e - x < 255) ++e;
      // A skip beyond a byte goes in empty runs.
      for (; x - nCol > 255; nCol += 255, ++nRuns) {
        // A skip of 290 becomes an empty run of 255 and then a real run with skip 35. A skip of
        // exactly 255 still fits in one byte and needs no empty run.
        vRow.push_back(255);
        vRow.push_back(0);
      }
      vRow.push_back(uint8_t(x - nCol));
      vRow.push_back(uint8_t(e - x));
      for (int32_t i = x; i < e; ++i) vRow.push_back(vPic[y * w + i]);
      ++nRuns;
      // A run stopped at 255 pixels leaves x on a non-zero value, so the loop goes straight on
      // with another run of skip 0.
      nCol = x = e;
    }
    // The count goes in front of the runs but is known only after them, which is why the row is
    // gathered in vRow first. It is one byte and counts the empty runs too, so a row may need at
    // most 255 runs.
    m.s_vRows.push_back(nRuns);
    m.s_vRows.insert(m.s_vRows.end(), vRow.begin(), vRow.end());
  }
  return m;
}

// The side is odd, so the origin is a true centre pixel: radius 13 gives 27 x 27 with origin (13,
// 13). nValue must not be 0, as 0 means no pixel.
SMask Disc(int32_t nRadius, uint8_t nValue) {
  const int32_t w = 2 * nRadius + 1;
  std::vector<uint8_t> v(size_t(w) * w, 0);
  for (int32_t y = 0; y < w; ++y)
    for (int32_t x = 0; x < w; ++x)
      if ((x - nRadius) * (x - nRadius) + (y - nRadius) * (y - nRadius) <= nRadius * nRadius) v[y * w + x] = nValue;
  return MakeMask(w, w, nRadius, nRadius, v);
}

// Splash, radius and special hits share m_vCalls and so keep their order among each other. Debris
// and marks have lists of their own and do not disturb a comparison of the hits.
class CShot : public ICraterShot {
 public:
  CShot(int32_t nType, int32_t nKind, const CTerrainGrid* pGrid = nullptr) : m_nType(nType), m_nKind(nKind), m_pGrid(pGrid) {}
  int32_t GetExplosionType() const override { return m_nType; }
  int32_t GetKind() const override { return m_nKind; }
  void DamageSplash(int32_t x, int32_t y) override { m_vCalls.push_back(TCall('s', x, y)); }
  void DamageInRadius(int32_t x, int32_t y) override { m_vCalls.push_back(TCall('r', x, y)); }
  void SpawnDebris(int32_t x, int32_t y) override { m_vDebris.push_back(TCall('d', x, y)); }
  void OnSpecialHit(int32_t x, int32_t y) override { m_vCalls.push_back(TCall('h', x, y)); }
  void MarkTerrainCell(int32_t x, int32_t y) override { m_vMarks.push_back(TCall('m', x, y)); }
  // Filters by hook letter and keeps the call order, so the result can be compared directly with
  // ExpectedSplashes.
  std::vector<TCall> Of(char c) const {
    std::vector<TCall> v;
    for (const TCall& t : m_vCalls)
      if (std::get<0>(t) == c) v.push_back(t);
    return v;
  }
  int32_t m_nType, m_nKind;
  const CTerrainGrid* m_pGrid;
  std::vector<TCall> m_vCalls, m_vDebris, m_vMarks;
};

// A handle is the address of an element of m_vFires. The vector must therefore not grow while the
// carver walks it, and tests fill it before calling Carve.
class CFires : public IGroundFires {
 public:
  struct SFire {
    int32_t s_nType, s_nX, s_nY;
    bool s_bGone;
  };
  HFire FirstFire() override { return Find(0); }
  // Turns the handle back into its index by pointer difference and searches from the next one.
  HFire NextFire(HFire h) override { return Find(size_t(static_cast<SFire*>(h) - m_vFires.data()) + 1); }
  int32_t GetFireType(HFire h) override { return static_cast<SFire*>(h)->s_nType; }
  void GetFirePos(HFire h, int32_t* pX, int32_t* pY) override {
    *pX = static_cast<SFire*>(h)->s_nX;
    *pY = static_cast<SFire*>(h)->s_nY;
  }
  // Only flags the fire. Erasing it would shift the later elements under the handles in use, and
  // the tests could no longer check each fire by its index.
  void Remove(HFire h) override { static_cast<SFire*>(h)->s_bGone = true; }
  // The look is stored as a digit, look 1 as '1', while a structure fire is stored as 's', so the
  // two kinds cannot be mistaken in a comparison.
  void SpawnFireSpread(int32_t x, int32_t y, int32_t nLook) override { m_vSpawned.push_back(TCall(char('0' + nLook), x, y)); }
  void SpawnStructureFire(int32_t x, int32_t y) override { m_vSpawned.push_back(TCall('s', x, y)); }
  // Returns the first fire from index i on that is not gone; nullptr ends the walk, also for an
  // empty list.
  HFire Find(size_t i) {
    for (; i < m_vFires.size(); ++i)
      if (!m_vFires[i].s_bGone) return &m_vFires[i];
    return nullptr;
  }
  std::vector<SFire> m_vFires;
  std::vector<TCall> m_vSpawned;
};

// A W x H terrain: empty above row nGroundRow, record 0 below (attribute, strength).
struct STerrain {
  CMapImage s_Image;
  CTerrainGrid s_Grid;
  CMapPainter s_Painter;
  CCraterCarver s_Carver;
  // SMapLevels is filled with the addresses of these four numbers, so they are a member that lives
  // as long as the painter.
  int32_t s_aLevels[4] = {1, 2, 3, 4};
  // nGroundRow counts cells of 8 pixels: row 10 is y 80. Each attribute in vExtra adds one more
  // record of strength 1, which no cell uses until a test assigns it.
  STerrain(int32_t w, int32_t h, int nGroundRow, uint32_t nAttr, int32_t nStrength, const std::vector<uint32_t>& vExtra = {}) {
    SStageMapDesc d = {};
    d.s_nVersion = d.s_nTileVersion = 18;
    d.s_nMode = 16;
    d.s_strName = "seoul.map";
    d.s_nWidth = w;
    d.s_nHeight = h;
    // Each record takes one 8 x 8 square of the sheet, so two extra attributes need a width of 24.
    d.s_nSheetWidth = 8 * (1 + int32_t(vExtra.size()));
    d.s_nSheetHeight = 8;
    d.s_vTiles.push_back(MakeOpaqueTile(nAttr, nStrength, 1));
    for (uint32_t a : vExtra) d.s_vTiles.push_back(MakeOpaqueTile(a, 1, 2));
    // Tile number 0 is an empty cell and n stands for record n - 1, so the 1 written below means
    // record 0.
    d.s_vTileNum.assign(size_t(w / 8) * (h / 8), 0);
    for (int r = nGroundRow; r < h / 8; ++r)
      for (int c = 0; c < w / 8; ++c) d.s_vTileNum[size_t(r) * (w / 8) + c] = 1;
    const std::vector<uint8_t> v = WriteStageMap(d);
    // EXPECT is used since the ASSERT macros return from the function and cannot be used in a
    // constructor. The order matters: the grid is built from the image, the painter from both, the
    // carver from grid and painter.
    EXPECT_EQ(s_Image.Read(v.data(), v.size(), 0, 1), eMapOk);
    EXPECT_EQ(s_Grid.Init(s_Image, 0, nullptr), 1);
    const SMapLevels levels = {&s_aLevels[0], &s_aLevels[1], &s_aLevels[2], &s_aLevels[3]};
    EXPECT_EQ(s_Painter.Init(&s_Image, &s_Grid, levels), 1);
    EXPECT_EQ(s_Carver.Init(&s_Grid, &s_Painter), 1);
  }
};

// The splash calls the picture gives at (x, y) on a map w x h.
std::vector<TCall> ExpectedSplashes(const SMask& m, int32_t x, int32_t y, int32_t w, int32_t h) {
  // Works from the plain picture and not from the encoded rows, so an error in decoding cannot
  // hide in the expectation. The calls come row by row from the top, left to right, and the carver
  // has to match that order.
  std::vector<TCall> v;
  for (int32_t my = 0; my < m.s_nH; ++my)
    for (int32_t mx = 0; mx < m.s_nW; ++mx) {
      // Clipping is per pixel. Radius 13 at (3, 61) starts at (-10, 48), so on a 96 x 64 map only
      // columns 0..16 and rows 48..63 remain.
      const int32_t px = x - m.s_nOx + mx, py = y - m.s_nOy + my;
      if (m.s_vPicture[my * m.s_nW + mx] && px >= 0 && px < w && py >= 0 && py < h) v.push_back(TCall('s', px, py));
    }
  return v;
}

struct SPlace {
  const char* s_pWhat;
  int32_t s_nX, s_nY;
};

class CraterPlace : public ::testing::TestWithParam<SPlace> {};

// The whole 12 x 8 cell map is ground of strength 5 and the mask's value is 9, so one covered
// centre is enough to break a cell.
TEST_P(CraterPlace, CallsTheHooksForEveryPixelInsideTheMap) {
  STerrain t(96, 64, 0, 1, 5);
  const SMask m = Disc(13, 9);
  CShot shot(0, 1);
  t.s_Carver.Carve(m.Get(), GetParam().s_nX, GetParam().s_nY, shot, nullptr);
  const std::vector<TCall> vExpected = ExpectedSplashes(m, GetParam().s_nX, GetParam().s_nY, 96, 64);
  EXPECT_EQ(shot.Of('s'), vExpected) << GetParam().s_pWhat;
  EXPECT_EQ(shot.Of('r').size(), vExpected.size());
  // Every cell whose centre the picture covers inside the map is gone, and no other.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 12; ++c) {
      // Takes the cell's centre pixel into the picture. For the crater at (40, 30), cell (5, 3)
      // has its centre at (44, 28), which is picture pixel (17, 11) and inside the disc.
      const int32_t mx = 8 * c + 4 - (GetParam().s_nX - 13), my = 8 * r + 4 - (GetParam().s_nY - 13);
      const bool bHit = mx >= 0 && my >= 0 && mx < m.s_nW && my < m.s_nH && m.s_vPicture[my * m.s_nW + mx];
      EXPECT_EQ(t.s_Grid.GetCell(c, r)->s_IsSolid, bHit ? 0u : 1u) << GetParam().s_pWhat << " cell " << c << ", " << r;
    }
  const std::vector<TCall> vSplash = shot.Of('s');
  // Each cell is solid at the start, so debris is expected once for each splash that falls on a
  // centre, where x and y both have 4 in their low three bits.
  EXPECT_EQ(shot.m_vDebris.size(), size_t(std::count_if(vSplash.begin(), vSplash.end(), [](const TCall& c) {
              return (std::get<1>(c) & 7) == 4 && (std::get<2>(c) & 7) == 4;
            })));
}

// At (50, -13) the disc's lowest row is y 0 and holds one pixel, so exactly one splash at (50, 0)
// is expected. The places far above, far below and left of the map expect none.
INSTANTIATE_TEST_SUITE_P(Places, CraterPlace,
                         ::testing::Values(SPlace{"inside", 40, 30}, SPlace{"off-centre", 3, 61},
                                           SPlace{"top above the map", 50, 5}, SPlace{"far above", 50, -100},
                                           SPlace{"just above", 50, -13}, SPlace{"below", 50, 60},
                                           SPlace{"far below", 50, 400}, SPlace{"right edge", 95, 20},
                                           SPlace{"left of the map", -20, 20}));

// 63 pixels of value 200 hit a cell of strength 1 and it still stands, because damage is taken
// only at the centre pixel, here (4, 4). The splash hook is called for the other pixels all the
// same.
TEST(CraterCarver, NonCentrePixelsNeverDamage) {
  STerrain t(32, 16, 0, 1, 1);
  std::vector<uint8_t> v(8 * 8, 200);
  v[4 * 8 + 4] = 0;  // the centre of cell (0, 0) left out
  const SMask m = MakeMask(8, 8, 0, 0, v);
  CShot shot(0, 1);
  t.s_Carver.Carve(m.Get(), 0, 0, shot, nullptr);
  EXPECT_EQ(t.s_Grid.IsSolid(0, 0), 1);
  EXPECT_EQ(shot.Of('s').size(), 63u);
}

// Value 50 against strength 1 would break the covered cells for type 0, so it is the type alone
// that keeps the terrain here.
TEST(CraterCarver, TypeThreeAndEightCarveNothingButCallTheHooks) {
  for (int32_t nType : {3, 8}) {
    STerrain t(64, 64, 0, 1, 1);
    const SMask m = Disc(10, 50);
    CShot shot(nType, 1);
    t.s_Carver.Carve(m.Get(), 32, 32, shot, nullptr);
    EXPECT_EQ(shot.Of('s'), ExpectedSplashes(m, 32, 32, 64, 64));
    EXPECT_TRUE(shot.m_vDebris.empty());
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) EXPECT_EQ(t.s_Grid.GetCell(c, r)->s_IsSolid, 1u);
  }
}

// Kind 21 is the counter-case: the same crater does leave debris. The terrain breaks for all three
// kinds.
TEST(CraterCarver, KindsTwentyTwoAndFortyNineLeaveNoDebris) {
  for (int32_t nKind : {22, 49, 21}) {
    STerrain t(64, 64, 0, 1, 1);
    CShot shot(0, nKind);
    t.s_Carver.Carve(Disc(10, 50).Get(), 32, 32, shot, nullptr);
    EXPECT_EQ(shot.m_vDebris.empty(), nKind != 21) << nKind;
    EXPECT_EQ(t.s_Grid.IsSolid(32, 32), 0) << nKind;
  }
}

TEST(CraterCarver, TypeFourMarksAndFlashesTheIndestructibleGroup) {
  // Record 0 has attribute 2 and fills the map; the extra record 1 has attribute 1 and is reached
  // by tile number 2.
  STerrain t(64, 64, 0, 2, 1, {1});
  // Column 0..3 attribute 1 (record 1), the rest attribute 2.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 4; ++c) t.s_Grid.SetTileIndex(c, r, 2);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 4; ++c) {
      // Attribute and strength are set on the cell itself, so the left half is known to be
      // attribute 1 and strength 1.
      STerrainCell* p = t.s_Grid.GetCell(c, r);
      p->s_SockSung = 1;
      p->s_GangDo = 1;
    }
  CShot shot(4, 1);
  // The disc covers x 20..44 and so both halves, which meet at x 32. The first row of centres it
  // covers is y 28, with x 28 in column 3 and x 36 in column 4; that makes column 4 the first of
  // attribute 2.
  t.s_Carver.Carve(Disc(12, 40).Get(), 32, 32, shot, nullptr);
  EXPECT_FALSE(shot.m_vMarks.empty());
  EXPECT_TRUE(t.s_Painter.IsFlashRunning());
  EXPECT_EQ(t.s_Painter.GetDrawMode(), 1);
  EXPECT_EQ(t.s_Grid.IsSolid(36, 36), 1);  // attribute 2 stands
  EXPECT_EQ(t.s_Grid.IsSolid(28, 28), 0);  // attribute 1 broke by the plain rule
  EXPECT_FALSE(shot.m_vDebris.empty());
  // The flash's origin is the first attribute-2 cell the walk reached.
  EXPECT_EQ(t.s_Painter.GetFlashCol(), 4);
}

TEST(CraterCarver, TypeOneClearsTheBoxAndLeavesFiresOnOpenGround) {
  // 256 x 128; ground from row 10 (y 80); one column of attribute 0 and one of 6 in it.
  STerrain t(256, 128, 10, 1, 200, {0, 6});
  // Columns 12 and 14 lie between the columns the fires are tried at, which start at x 88, 104,
  // 120 and 136.
  for (int r = 10; r < 16; ++r) {
    t.s_Grid.GetCell(12, r)->s_SockSung = 0;  // x 96
    t.s_Grid.GetCell(14, r)->s_SockSung = 6;  // x 112
  }
  // A ledge above the ground at column 16 (x 128): the ground there is covered.
  t.s_Grid.MarkStructureCell(128, 72);
  // The disc reaches down to y 80, while the first centres of the ground are at y 84, so the
  // ground keeps its top at 80.
  const SMask m = Disc(20, 1);  // w = h = 41, origin 20
  CFires fires;
  // Box: x - 32 .. x + 25, y - 38 .. y + 19 for the crater at (120, 60): 88..145, 22..79.
  for (const CFires::SFire& f : {CFires::SFire{1, 88, 22, false}, CFires::SFire{1, 145, 79, false},
                                 CFires::SFire{1, 87, 50, false}, CFires::SFire{1, 146, 50, false},
                                 CFires::SFire{1, 100, 21, false}, CFires::SFire{1, 100, 80, false},
                                 CFires::SFire{0, 100, 50, false}})
    fires.m_vFires.push_back(f);
  CShot shot(1, 8);
  t.s_Carver.Carve(m.Get(), 120, 60, shot, &fires);
  // The first two fires stand on opposite corners of the box, whose edges are inclusive. The next
  // four are one pixel beyond the left, right, top and bottom edge, and the last is inside but of
  // type 0.
  const bool aGone[] = {true, true, false, false, false, false, false};
  for (size_t i = 0; i < fires.m_vFires.size(); ++i) EXPECT_EQ(fires.m_vFires[i].s_bGone, aGone[i]) << i;
  // Kind 8 selects look 1, which is the digit expected in the spawned fires.
  EXPECT_EQ(t.s_Carver.GetFireLook(), 1);
  // Band 120 - 28 = 92 -> 88 .. 120 + 29 = 149 -> 144, every 16: 88, 104, 120, 136.
  // 88: ground at 80 (attribute 1) -> fire at (92, 80); 104: ground 80 -> (108, 80);
  // 120 and 136 lie under nothing solid above... the ledge at 128 is not in the band's
  // columns, so both get fires unless deeper than y + 8 + 20 = 88.
  std::vector<TCall> vExpected = {TCall('1', 92, 80), TCall('1', 108, 80), TCall('1', 124, 80), TCall('1', 140, 80)};
  // A fire stands 4 pixels right of its column's left edge, so column 88 gives 92, at the top of
  // the ground. Comparing the whole list also shows that no structure fire was spawned.
  EXPECT_EQ(fires.m_vSpawned, vExpected);
}

TEST(CraterCarver, FiresSkipWeakHeldCoveredAndDeepGround) {
  STerrain t(256, 256, 20, 1, 200, {0});
  for (int r = 20; r < 32; ++r) t.s_Grid.GetCell(2, r)->s_SockSung = 0;  // x 16: attribute 0
  for (int r = 20; r < 32; ++r) t.s_Grid.GetCell(6, r)->s_SockSung = 7;  // x 48: passable hold
  t.s_Grid.MarkStructureCell(32, 152);                                   // x 32: covered
  // Without pixels nothing is hit, so the mask's size alone decides where fires go.
  const SMask m = MakeMask(48, 8, 0, 0, std::vector<uint8_t>(48 * 8, 0));  // no pixels
  CFires fires;
  CShot shot(1, 15);
  // y 150: ground at 160 < 150 + 8 + 4 = 162; band 0 .. 64 in steps of 16: only x 0 takes fire.
  t.s_Carver.Carve(m.Get(), 8, 150, shot, &fires);
  EXPECT_EQ(t.s_Carver.GetFireLook(), 2);
  // Plain ground also lies at x 64, yet no fire is expected there, so the band ends before that
  // column.
  const std::vector<TCall> vExpected = {TCall('2', 4, 160)};
  EXPECT_EQ(fires.m_vSpawned, vExpected);
  // Deeper than y + 8 + h/2: none.
  fires.m_vSpawned.clear();
  // Ten pixels higher the limit is 140 + 8 + 4 = 152, and the ground at 160 is too deep. The list
  // was cleared first because CFires adds to it on each carve.
  t.s_Carver.Carve(m.Get(), 8, 140, shot, &fires);
  EXPECT_TRUE(fires.m_vSpawned.empty());
  // The search goes down from the given y to the first solid row. Started at the map's bottom it
  // finds none and answers with a y at or past the height.
  EXPECT_EQ(t.s_Carver.FindGround(8, 0), 160);
  EXPECT_GE(t.s_Carver.FindGround(8, 256), 256);
}

TEST(CraterCarver, RowLongerThan255BytesKeepsTheWalkInStep) {
  STerrain t(400, 64, 0, 1, 1);
  std::vector<uint8_t> v(300 * 3, 0);
  for (int x = 0; x < 297; ++x) v[x] = 7;       // row 0: two runs, 302 bytes
  v[300 + 10] = 9;                              // row 1: one pixel at column 10
  // This pixel group lies behind a skip of 290, so its row holds an empty run of 255 before the
  // run with skip 35.
  for (int x = 0; x < 3; ++x) v[600 + 290 + x] = 5;
  const SMask m = MakeMask(300, 3, 0, 0, v);
  // 302 kept in a byte would be 46, and the walk would then start row 1 in the middle of row 0's
  // values.
  ASSERT_GT(MaskRowLength(m.s_vRows.data(), m.s_vRows.size()), 255u);
  // Type 3 leaves the terrain whole, so the hook walk further down meets the same ground.
  CShot shot(3, 1);
  t.s_Carver.Carve(m.Get(), 20, 30, shot, nullptr);
  const std::vector<TCall> vGot = shot.Of('s'), vWant = ExpectedSplashes(m, 20, 30, 400, 64);
  ASSERT_EQ(vGot.size(), vWant.size());
  // Comparing one by one names the first call that differs. The sizes are asserted equal before,
  // so the index stays inside both lists.
  for (size_t i = 0; i < vGot.size(); ++i) ASSERT_EQ(vGot[i], vWant[i]) << i;
  CShot hook(0, 1);
  // The hook walk visits the same pixels in the same order but reports each through OnSpecialHit,
  // without a splash.
  t.s_Carver.CarveByHook(m.Get(), 20, 30, hook);
  std::vector<TCall> vHooks;
  for (const TCall& c : ExpectedSplashes(m, 20, 30, 400, 64)) vHooks.push_back(TCall('h', std::get<1>(c), std::get<2>(c)));
  EXPECT_EQ(hook.Of('h'), vHooks);
  EXPECT_TRUE(hook.Of('s').empty());
  EXPECT_EQ(t.s_Grid.IsSolid(20, 30), 1);
}

TEST(CraterCarver, CutMaskAndNoMaskCarveNothingUnsafe) {
  STerrain t(64, 64, 0, 1, 1);
  SMask m = Disc(10, 50);
  // The mask still claims 21 rows while half its bytes are gone, so the walk has to stop at the
  // end of the bytes and not at the row count.
  m.s_vRows.resize(m.s_vRows.size() / 2);
  CShot shot(0, 1);
  t.s_Carver.Carve(m.Get(), 32, 32, shot, nullptr);
  EXPECT_LT(shot.Of('s').size(), ExpectedSplashes(Disc(10, 50), 32, 32, 64, 64).size());
  CShot none(0, 1);
  const SCraterMask empty = {21, 21, 10, 10, nullptr, 0};
  CFires fires;
  fires.m_vFires.push_back(CFires::SFire{1, 32, 32, false});
  // With no rows at all the sizes in the mask count for nothing: no hook is called, and the fire
  // at the crater's own point stays.
  t.s_Carver.Carve(empty, 32, 32, none, &fires);
  EXPECT_TRUE(none.m_vCalls.empty());
  EXPECT_FALSE(fires.m_vFires[0].s_bGone);
}

}  // namespace
