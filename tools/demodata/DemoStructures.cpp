#include "DemoStructures.h"

#include <cstring>

#include "DmsWriter.h"
#include "StageTable.h"
#include "StageWriter.h"
#include "StructureSpriteTable.h"

namespace {

std::string LowerPath(const char* pFolder, const char* pName) {
  std::string s = std::string("kor/") + pFolder + pName;
  for (char& c : s) {
    if (c == '\\') c = '/';
    else if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return s;
}

bool EndsWith(const char* p, const char* pTail) {
  const size_t n = std::strlen(p), m = std::strlen(pTail);
  return n >= m && std::strcmp(p + n - m, pTail) == 0;
}

// A frame w x h standing on its origin (bottom centre), filled with one colour. The file
// keeps geometry in frame pixels; the loader makes it relative to the origin.
SDmsFrameDesc Standing(int32_t w, int32_t h, int32_t nColor) {
  SDmsFrameDesc f;
  f.s_nWidth = w;
  f.s_nHeight = h;
  f.s_nOriginX = w / 2;
  f.s_nOriginY = h - 1;
  f.s_Bound = SDmsBox{0, 0, w - 1, h - 1};
  f.s_PointA = SDmsPoint{w - 1, h / 2};
  f.s_PointC = SDmsPoint{w / 2, h / 2};
  f.s_nAngle = uint8_t(w / 2);
  f.s_nTicks = 2;
  FillRect(f, nColor);
  return f;
}

// The sprite of one row of the stage's table.
SDmsDesc StructureSprite(const SStructureSpriteRow& r) {
  SDmsDesc d;
  d.s_strName = r.s_pName;
  const int32_t nColor = 0x0841 * ((r.s_nSlot % 29) + 2);
  // The net stage's blocks are 32 wide so that neighbours 32 apart touch.
  const int32_t w = r.s_nStage == 4 ? 32 : 40;
  if (EndsWith(r.s_pName, "_crack.dms")) {
    d.s_nFormat = eDmsPal8;
    d.s_vPalette.assign(kDmsPaletteBytes, 0);
    SDmsFrameDesc f;
    f.s_nWidth = f.s_nHeight = 49;
    f.s_nOriginX = f.s_nOriginY = 24;
    f.s_Bound = SDmsBox{0, 0, 48, 48};
    FillDisc(f, 60);  // crater damage per cell centre
    d.s_vFrames.push_back(f);
    return d;
  }
  int32_t nFrames = 3;
  if (EndsWith(r.s_pName, "_angry.dms")) nFrames = 4;
  if (EndsWith(r.s_pName, "_attack.dms")) nFrames = 12;
  for (int32_t i = 0; i < nFrames; ++i) {
    // A kind's own sprite shows its damage in frames that shrink; the others keep one shape.
    const int32_t h = r.s_nKind >= 0 ? 48 - 8 * (i % 3) : 48;
    SDmsFrameDesc f = Standing(w, h, nColor + 0x0020 * i);
    if (std::strncmp(r.s_pName, "cannon_f", 8) == 0) f.s_PointA = SDmsPoint{w + 4, h - 41};  // the muzzle
    d.s_vFrames.push_back(f);
  }
  return d;
}

}  // namespace

std::vector<SDemoFile> MakeDemoStructureFiles(int32_t nMapWidth, std::string* pFailed) {
  std::vector<SDemoFile> v;
  for (int n = 0; n < kStageCount; ++n) {
    const std::vector<SStageSdsPlacement> vPlaces = MakeDemoPlacements(n, nMapWidth);
    v.push_back(SDemoFile{LowerPath(g_SdsFolder[n], g_SdsName[n]),
                          WriteStageSds(g_SdsName[n], uint32_t(vPlaces.size()), vPlaces)});
  }
  size_t nRows = 0;
  const SStructureSpriteRow* pRows = StructureSpriteRows(&nRows);
  for (size_t i = 0; i < nRows; ++i) {
    const std::string strPath = LowerPath(pRows[i].s_pFolder, pRows[i].s_pName);
    bool bDone = false;
    for (const SDemoFile& f : v) bDone = bDone || f.s_strPath == strPath;  // mazeforest names two slots alike
    if (bDone) continue;
    v.push_back(SDemoFile{strPath, WriteDms(StructureSprite(pRows[i]))});
  }
  v.push_back(SDemoFile{"kor/data/map/mission/structure/toy.cfg", WriteWordList(MakeDemoWords())});
  for (const SDemoFile& f : v) {
    if (f.s_vBytes.empty()) {
      *pFailed = f.s_strPath;
      return std::vector<SDemoFile>();
    }
  }
  return v;
}
