// CMapAni: the stage's animated decorations over the map's background, read from its .man
// file: one sprite set per file name (loaded at once from the stage's folder) and one
// animation per placed position, drawn at half the camera's speed. Owns the sets and the
// animations; links the blitter, the camera point and the level values. Made by CMap::Load
// (a failed Load leaves the map without animations); main thread: Load, Update per tick,
// Draw per frame, the destructor releases.
#ifndef Q7_STAGE_MAPANI_H
#define Q7_STAGE_MAPANI_H

#include <windows.h>

#include <cstdint>
#include <vector>

#include "MapAniFile.h"
#include "StageServices.h"

class CDmsFile;
class CSpriteAni;

class CMapAni {
 public:
  CMapAni();
  virtual ~CMapAni();

  // 0 without a box for a missing file; 0 after the failing read's box for a damaged one;
  // else 1 (a sprite set that does not load leaves its positions inert).
  int Load(const SStageServices& services, const POINT* pCamera, int32_t nStage);
  void Release();

  void Update();
  void Draw();
  void SetFog();
  void ClearFog();
  void Freeze();
  void Thaw();
  int IsFogged() const { return m_bFog; }
  int IsFrozen() const { return m_bFrozen; }
  int32_t GetMode() const { return m_nMode; }
  int32_t GetLevel() const { return *m_pLevel; }
  size_t GetAnimationCount() const { return m_vAnis.size(); }
  const CMapAniFile& GetFile() const { return m_File; }

 private:
  bool m_bFog;
  bool m_bFrozen;
  int32_t m_nMode;
  const int32_t* m_pLevel;
  int32_t m_nStage;
  CMapAniFile m_File;
  std::vector<CDmsFile*> m_vSprites;
  std::vector<CSpriteAni*> m_vAnis;
  SStageServices m_Services;
  const POINT* m_pCamera;
  int32_t m_nFull;  // the level without settings
};

#endif
