/*
 * Ties each stage to the ambient sprite files it needs, and each kind of ambient object to the
 * slot it is drawn from. The constructor puts a CDmsFile in every slot, so Load only fills objects
 * that already exist, and a lookup can return a sprite that no stage has filled. Load walks one
 * table for the given stage, and GetLookSprite later picks from the same slots. The kind numbers
 * there run parallel to the stage numbers in the table.
 */
#include "AmbientSpriteSet.h"

#include "DmsFile.h"
#include "StageTable.h"

namespace {

struct SAmbientFile {
  int32_t s_nStage;
  int32_t s_nSlot;
  const char* s_pName;
};

// Every stage's files in loading order; the folder is the stage's map folder.
const SAmbientFile g_aFiles[] = {
    {0, kAmbientWaterDrop, "waterdrop.dms"},
    {1, kAmbientSnow, "yuki.dms"},
    {2, kAmbientDesert, "quorhobbs.dms"},
    {3, kAmbientForest, "nimblop.dms"},
    {4, kAmbientFile, "file.dms"},
    {5, kAmbientFlower + 0, "flower_1.dms"}, {5, kAmbientFlower + 1, "flower_2.dms"}, {5, kAmbientFlower + 2, "flower_3.dms"},
    {6, kAmbientBalloon + 0, "balloon1.dms"}, {6, kAmbientBalloon + 1, "balloon2.dms"},
    {6, kAmbientBalloon + 2, "balloon3.dms"}, {6, kAmbientBalloon + 3, "balloon4.dms"},
    {7, kAmbientButterflyMid + 0, "butterfly_center_blue.dms"}, {7, kAmbientButterflyMid + 1, "butterfly_center_green.dms"},
    {7, kAmbientButterflyMid + 2, "butterfly_center_yellow.dms"}, {7, kAmbientButterflySide + 0, "butterfly_right_blue.dms"},
    {7, kAmbientButterflySide + 1, "butterfly_right_green.dms"}, {7, kAmbientButterflySide + 2, "butterfly_right_yellow.dms"},
    {8, kAmbientHappyBalloon, "happy_balloon.dms"},
    {9, kAmbientBat, "bat.dms"},
};

// The ambient sprites lie in the stages' own folders, lower case.
const char* const g_aFolders[kStageCount] = {
    "data\\map\\seoul\\", "data\\map\\ice\\", "data\\map\\desert\\", "data\\map\\forest\\",
    "data\\map\\net\\", "data\\map\\mazeforest\\", "data\\map\\toy\\", "data\\map\\kwanghwamoon\\",
    "data\\map\\happycity\\", "data\\map\\ghostchurch\\"};

}  // namespace

CAmbientSpriteSet::CAmbientSpriteSet() {
  for (int i = 0; i < kAmbientSpriteSlots; ++i) m_apSprite[i] = new CDmsFile;
}

CAmbientSpriteSet::~CAmbientSpriteSet() {
  for (CDmsFile*& p : m_apSprite) {
    delete p;
    p = nullptr;
  }
}

// The CDmsFile objects stay allocated, so Load can fill them again; only the destructor deletes
// them.
void CAmbientSpriteSet::Release() {
  for (CDmsFile* p : m_apSprite)
    if (p != nullptr) p->Release();
}

int CAmbientSpriteSet::Load(int32_t nStage) {
  if (!IsStageIndex(nStage)) return 1;
  // The whole table is scanned, so row order is load order: stage 7 fills slots 12 to 17 in six
  // loads. A failure stops the scan without undoing the earlier loads.
  for (const SAmbientFile& f : g_aFiles) {
    if (f.s_nStage != nStage) continue;
    if (m_apSprite[f.s_nSlot] == nullptr || !m_apSprite[f.s_nSlot]->Load(f.s_pName, g_aFolders[nStage])) return 0;
  }
  return 1;
}

CDmsFile* CAmbientSpriteSet::GetLookSprite(int32_t nKind, int32_t nChoice, int32_t bSide) const {
  switch (nKind) {
    case 0: return GetSprite(kAmbientWaterDrop);
    case 1: return GetSprite(kAmbientSnow);
    case 2: return GetSprite(kAmbientDesert);
    case 3: return GetSprite(kAmbientForest);
    case 4: return GetSprite(kAmbientFile);
    // The range check keeps a choice inside its own group: flower choice 3 would give 9 + 3 = 12,
    // the first butterfly slot.
    case 5: return nChoice >= 0 && nChoice < 3 ? GetSprite(kAmbientFlower + nChoice) : nullptr;
    case 6: return nChoice >= 0 && nChoice < 4 ? GetSprite(kAmbientBalloon + nChoice) : nullptr;
    case 7:
      if (nChoice < 0 || nChoice >= 3) return nullptr;
      // For example, choice 1 with a side gives 15 + 1 = 16, the green side butterfly; without a
      // side it gives 13.
      return GetSprite((bSide ? kAmbientButterflySide : kAmbientButterflyMid) + nChoice);
    case 8: return GetSprite(kAmbientHappyBalloon);
    case 9: return GetSprite(kAmbientBat);
    default: return nullptr;
  }
}
