// The demo data's creature sets and fixed shot resources read by the client's own loaders
// through the load queue: every slot's file against the manifest it was written from
// (frame count, delays, boxes, points, aim radius), without a box.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CharacterSprites.h"
#include "EvoAttackSprites.h"
#include "LineSpritesDisk.h"
#include "Map.h"
#include "SpriteAni.h"
#include "TerrainCarver.h"

namespace {

using namespace LineSprites;

// Loads all creature sets and the fixed shot resources, then compares each loaded file with the
// description it was written from. A manifest maps disk paths to descriptions, and this function
// builds its keys: "data\zeppik\" and "Zep_Idle_01.dms" become "kor/data/zeppik/zep_idle_01.dms".
// Loaded() shifts the described boxes and points as the loader does, and Check() compares frame by
// frame. The queue has to be pumped until idle before any comparison, because the sets hold no
// frames until then.
std::string PathOf(const std::string& strFolder, const std::string& strName) {
  std::string s = "kor/" + strFolder + strName;
  for (char& c : s) c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The description's boxes and points are frame pixels; the loader makes those it finds
// set (not all zero) relative to the frame's origin.
SDmsBox Loaded(const SDmsFrameDesc& f, const SDmsBox& b) {
  // All zeros means that the box is not set, so it is not shifted. With the origin at (10, 20) a
  // box 0, 0, 5, 5 becomes -10, -20, -5, -15.
  if (b.s_nLeft == 0 && b.s_nTop == 0 && b.s_nRight == 0 && b.s_nBottom == 0) return b;
  return SDmsBox{b.s_nLeft - f.s_nOriginX, b.s_nTop - f.s_nOriginY, b.s_nRight - f.s_nOriginX, b.s_nBottom - f.s_nOriginY};
}
SDmsPoint Loaded(const SDmsFrameDesc& f, const SDmsPoint& p) {
  // A point at (0, 0) counts as not set and stays there, whatever the frame's origin is.
  if (p.s_nX == 0 && p.s_nY == 0) return p;
  return SDmsPoint{p.s_nX - f.s_nOriginX, p.s_nY - f.s_nOriginY};
}
bool SameBox(const SDmsFrameDesc& f, const SDmsBox& a, const SDmsBox& b) {
  // Only the first box is shifted: it is the described one in frame pixels, while the second comes
  // from the loader already relative. Swapping the arguments would break the comparison.
  const SDmsBox w = Loaded(f, a);
  return w.s_nLeft == b.s_nLeft && w.s_nTop == b.s_nTop && w.s_nRight == b.s_nRight && w.s_nBottom == b.s_nBottom;
}
bool SamePoint(const SDmsFrameDesc& f, const SDmsPoint& a, const SDmsPoint& b) {
  const SDmsPoint w = Loaded(f, a);
  return w.s_nX == b.s_nX && w.s_nY == b.s_nY;
}

void Check(const CDmsFile* p, const SDmsDesc& want, const std::string& strPath) {
  SCOPED_TRACE(strPath);
  ASSERT_NE(nullptr, p);
  // The counts must match before the loop, which indexes the description by the loaded file's
  // frames. A failed assertion leaves only this function, so the caller goes on with the next
  // file.
  ASSERT_EQ(want.s_vFrames.size(), p->FrameCount());
  EXPECT_EQ(want.s_nFormat, p->Format());
  for (uint32_t n = 0; n < p->FrameCount(); ++n) {
    const SDmsFrameRecord& r = p->Frame(n).s_Rec;
    const SDmsFrameDesc& f = want.s_vFrames[n];
    EXPECT_EQ(f.s_nTicks, r.s_nTicks) << n;
    EXPECT_EQ(f.s_nAngle, r.s_nAngle) << n;
    EXPECT_TRUE(SameBox(f, f.s_Bound, r.s_Bound)) << n;
    EXPECT_TRUE(SameBox(f, f.s_BoxA, r.s_BoxA)) << n;
    EXPECT_TRUE(SameBox(f, f.s_BoxB, r.s_BoxB)) << n;
    EXPECT_TRUE(SamePoint(f, f.s_PointA, r.s_PointA)) << n;
    EXPECT_TRUE(SamePoint(f, f.s_PointB, r.s_PointB)) << n;
    EXPECT_TRUE(SamePoint(f, f.s_PointC, r.s_PointC)) << n;
  }
}

TEST_F(LineSpritesDisk, DemoSetsAndShotResourcesLoadAsTheirManifest) {
  std::map<std::string, SDmsDesc> manifest;
  for (SDemoSprite& s : DemoCreatureSprites()) manifest[s.s_strPath] = s.s_Desc;
  // Paths are the map's keys, so two sprites written to the same path would lower this count.
  EXPECT_EQ(476u + 23u, manifest.size());
  EXPECT_EQ(26u + 4u, DemoCreaturePalettePaths().size());
  CLoadQueue queue;
  CMap map;
  // Declared after the queue, so the sets are destroyed before it and can still withdraw their
  // jobs.
  std::vector<std::unique_ptr<CCharacterSprites>> vSets;
  for (int32_t n = 0; n < kLines; ++n) {
    vSets.emplace_back(CreateCharacterSprites(n, &queue, nullptr));
    ASSERT_EQ(1, vSets.back()->Load());
  }
  // The sum of the eight lines' jobs: 61 + 60 + 60 + 58 + 78 + 78 + 64 + 60.
  EXPECT_EQ(519, queue.GetCount());
  CEvoAttackSprites1 zimbrola;
  CEvoAttackSprites2B black;
  CEvoAttackSprites3 gate;
  ASSERT_EQ(1, zimbrola.LoadSprites(&map, &queue));
  ASSERT_EQ(1, black.LoadSprites(&map, &queue));
  ASSERT_EQ(1, gate.LoadSprites(&map, &queue));
  ASSERT_EQ(CLoadQueue::ePumpIdle, PumpAll(queue));
  EXPECT_TRUE(m_Boxes.m_vBoxes.empty());

  size_t nChecked = 0;
  for (int32_t n = 0; n < kLines; ++n) {
    const SLine& line = *Line(n);
    const CCharacterSprites& set = *vSets[n];
    for (const SList* pList : {&line.s_Body, &line.s_Attack, &line.s_Extra})
      for (int32_t i = 0; i < pList->s_nCount; ++i) {
        const SEntry& e = pList->s_pEntries[i];
        char szName[kNameSize];
        ASSERT_EQ(1, MakeLineName(szName, sizeof(szName), line, e.s_pName));
        const std::string strPath = PathOf(line.s_pFolder, szName);
        // The path is looked up with count() first because operator[] would insert an empty
        // description, and the failure would then show as a wrong frame count instead of a missing
        // path.
        ASSERT_EQ(1u, manifest.count(strPath)) << strPath;
        // An animation slot keeps its file inside the animation, a plain slot holds it directly.
        Check(e.s_nKind == eKindAni ? set.GetAni(e.s_nSlot)->GetDms() : set.GetFile(e.s_nSlot), manifest[strPath],
              strPath);
        ++nChecked;
      }
    for (int32_t i = 0; i < kCommonCount; ++i) {
      const std::string strPath = PathOf(Common()[i].s_pFolder, Common()[i].s_pName);
      Check(set.GetAni(Common()[i].s_nSlot)->GetDms(), manifest[strPath], strPath);
      ++nChecked;
    }
    for (int32_t s : {eFireSlot, eCurseSlot}) EXPECT_NE(nullptr, set.GetPalette(s, 0)) << n;
  }
  // More checks than the 476 creature files: the five common animations are checked for each of
  // eight lines (35 repeats), and each line's two idle slots share a file (8 repeats).
  EXPECT_EQ(519u, nChecked);
  using namespace ShotSprites;
  for (int32_t k = 0; k < kZimbrola.s_nNames; ++k) {
    const std::string strPath = PathOf(kZimbrola.s_pFolder, kZimbrola.s_ppNames[k]);
    Check(zimbrola.GetSprite(k), manifest[strPath], strPath);
    // The black form flies with the plain vaskorin's sprites, so their paths come from that
    // folder; only its masks and palette are its own.
    const std::string strVask = PathOf(kVaskorin.s_pFolder, kVaskorin.s_ppNames[k]);
    Check(black.GetSprite(k), manifest[strVask], strVask);
  }
  const std::string strLarge = PathOf(kVaskorinBlackCracks.s_pLargeFolder, kVaskorinBlackCracks.s_pLarge);
  // The carver returned here is the one with the large mask.
  Check(black.GetCarver()->GetMaskFile(), manifest[strLarge], strLarge);
  EXPECT_EQ(8, black.GetCarver()->GetMaskFile()->Format());
  const std::string strGate = PathOf(kHolyGate.s_pFolder, kHolyGate.s_ppNames[1]);
  Check(gate.GetSprite(1), manifest[strGate], strGate);
}

}  // namespace
