/*
 * Loads a battle map, keeps its file in the current format and forwards ticks, effects and draws
 * to its parts. Load goes from file to image to grid to painter, each step using the one before,
 * and then adds the optional animations. Whatever touches m_pAni checks it for null, since a stage
 * may run without it. The draws need both a blitter and a camera and otherwise do nothing.
 */
#include "Map.h"

#include <cstdio>
#include <new>

#include "AppSys.h"
#include "FixedSettings.h"
#include "MapAni.h"
#include "SpeedEngineManager.h"
#include "StageFile.h"
#include "StageTable.h"


CMap::CMap()
    : m_Services(), m_pTiles(nullptr), m_pCamera(nullptr), m_nStage(-1), m_strPath(), m_Image(), m_Grid(),
      m_Painter(), m_pAni(nullptr), m_aLevels{32, 32, 32, 32}, m_bDebug(false), m_nWrites(0) {}

CMap::~CMap() { Release(); }

void CMap::Release() {
  ReleaseMapData();
  m_Services = SStageServices();
  m_pTiles = nullptr;
  m_pCamera = nullptr;
  m_nStage = -1;
  m_strPath.clear();
  m_bDebug = false;
}

// Runs in the reverse of the building order: the painter was given pointers to the image and the
// grid, so it lets go of them first.
void CMap::ReleaseMapData() {
  delete m_pAni;
  m_pAni = nullptr;
  m_Painter.Release();
  m_Grid.Release();
  m_Image.Release();
}

// Returns 0 so that a failing read can show its box and report failure in one statement.
int CMap::ShowBox(const char* pText, const char* pCaption) const {
  AppMessageBox(m_Services.s_hBoxOwner, pText, pCaption, MB_OK);
  return 0;
}

int CMap::Load(const SStageServices& services, CGameTileMgr* pTiles, const POINT* pCamera, int32_t nStage) {
  Release();
  if (!IsStageIndex(nStage)) return 0;
  m_Services = services;
  m_pTiles = pTiles;
  m_pCamera = pCamera;
  m_nStage = nStage;
  if (!ReadMapFile(nStage) || !m_Grid.Init(m_Image, g_TileStep[nStage], pTiles)) {
    Release();
    return 0;
  }
  const CFixedSettings* pSet = services.s_pSettings;
  // The painter receives pointers, not values. Without settings they point at m_aLevels, which
  // starts at 32 throughout and lives as long as the painter because both are members.
  const SMapLevels levels = {
      pSet ? pSet->GetValueLink(kSettingFogMap) : &m_aLevels[0], pSet ? pSet->GetValueLink(kSettingFogTile) : &m_aLevels[1],
      pSet ? pSet->GetValueLink(kSettingDarkMap) : &m_aLevels[2], pSet ? pSet->GetValueLink(kSettingDarkTile) : &m_aLevels[3]};
  if (!m_Painter.Init(&m_Image, &m_Grid, levels)) {
    Release();
    return 0;
  }
  // Without its .man (or with a damaged one) the stage runs without animations.
  m_pAni = new (std::nothrow) CMapAni;
  if (m_pAni != nullptr && !m_pAni->Load(services, pCamera, nStage)) {
    delete m_pAni;
    m_pAni = nullptr;
  }
  return 1;
}

int CMap::ReadImage(int32_t nStage) {
  std::vector<uint8_t> v;
  if (!ReadStageFile(m_strPath.c_str(), &v)) return ShowBox("ReadMapFile Error!", "Error");
  const EMapRead e = m_Image.Read(v.data(), v.size(), nStage, m_Services.s_b565);
  if (e != eMapOk) return ShowBox(MapReadText(e), MapReadCaption(e));
  return 1;
}

// The data goes to a ".part" file beside the map, and the map is replaced only once that file is
// complete. A failure at any step leaves the old map in place and returns 0, which ReadMapFile
// does not treat as an error.
int CMap::WriteBack(int32_t nStage) {
  std::vector<uint8_t> v;
  m_Image.Write(nStage, &v);
  const std::string strTemp = m_strPath + ".part";
  FILE* f = std::fopen(strTemp.c_str(), "wb");
  if (f == nullptr) {
    LogStageFail("CMap::WriteBack", "fopen", GetLastError());
    return 0;
  }
  const bool bWritten = std::fwrite(v.data(), 1, v.size(), f) == v.size();
  // fclose runs whether or not the write succeeded, and its result counts too, because buffered
  // bytes may reach the disk only then.
  if (std::fclose(f) != 0 || !bWritten) {
    DeleteFileA(strTemp.c_str());
    LogStageFail("CMap::WriteBack", "fwrite", GetLastError());
    return 0;
  }
  // Both names lie in the same folder, so this is a rename on one volume and needs no copying.
  if (!MoveFileExA(strTemp.c_str(), m_strPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    LogStageFail("CMap::WriteBack", "MoveFileExA", GetLastError());
    DeleteFileA(strTemp.c_str());
    return 0;
  }
  ++m_nWrites;
  return 1;
}

// Brings the image up to date in two separate steps, the tile section first and the pixel format
// second. A file that needs both is written twice, leaving m_nWrites at 2; one already current is
// not written at all.
int CMap::ReadMapFile(int32_t nStage) {
  m_nWrites = 0;
  if (!IsStageIndex(nStage)) return 0;
  char szPath[MAX_PATH];
  MakeStagePath(g_MapFolder[nStage], g_MapName[nStage], szPath, sizeof(szPath));
  m_strPath = szPath;
  if (!ReadImage(nStage)) return 0;
  // A file brought up to date is written back and read again; when it cannot be written
  // the image stays as converted in memory.
  if (m_Image.IsOldTiles()) {
    m_Image.Upgrade();
    // Only a successful write is followed by a new read, and only that read can fail the load
    // here. If the write fails, the converted image in memory is used.
    if (WriteBack(nStage) && !ReadImage(nStage)) return 0;
  }
  // Asked after the tile step, because a second read may have replaced the image. Both answers are
  // taken before converting, and at most one conversion runs.
  const bool bTo555 = m_Image.NeedsTo555(), bTo565 = m_Image.NeedsTo565();
  if (bTo555 || bTo565) {
    if (bTo555) m_Image.ConvertTo555();
    else m_Image.ConvertTo565();
    if (WriteBack(nStage) && !ReadImage(nStage)) return 0;
  }
  return 1;
}

void CMap::GetSize(int32_t* pW, int32_t* pH) const {
  *pW = m_Grid.GetWidth();
  *pH = m_Grid.GetHeight();
}

void CMap::Update() {
  // The painter's result decides whether the animations advance, so the two keep the same pace.
  if (m_Painter.Update() && m_pAni != nullptr) m_pAni->Update();
}

void CMap::SetFog() {
  m_Painter.SetFog();
  if (m_pAni != nullptr) m_pAni->SetFog();
}

void CMap::ClearFog() {
  m_Painter.ClearFog();
  if (m_pAni != nullptr) m_pAni->ClearFog();
}

void CMap::Freeze() {
  m_Painter.Freeze();
  if (m_pAni != nullptr) m_pAni->Freeze();
}

void CMap::Thaw() {
  m_Painter.Thaw();
  if (m_pAni != nullptr) m_pAni->Thaw();
}

void CMap::DrawBackground() {
  if (m_Services.s_pBlitter == nullptr || m_pCamera == nullptr) return;
  m_Painter.DrawBackground(m_Services.s_pBlitter->GetCore(), m_pCamera->x, m_pCamera->y);
  // The animations go straight onto the background, so the tiles from a later DrawTiles cover
  // them.
  if (m_pAni != nullptr) m_pAni->Draw();
}

void CMap::DrawTiles() {
  if (m_Services.s_pBlitter == nullptr || m_pCamera == nullptr) return;
  m_Painter.DrawTiles(m_Services.s_pBlitter->GetCore(), m_pCamera->x, m_pCamera->y);
}

void CMap::DrawDebugInfo() {
  CSpeedEngineManager* pBlitter = m_Services.s_pBlitter;
  if (pBlitter == nullptr || m_pCamera == nullptr) return;
  // Inside the frame's text bracket; the outlines go into the core between the texts.
  if (IsStageIndex(m_nStage)) pBlitter->TextOut(400, 0, g_MapName[m_nStage], COLORREF(65535));
  if (m_bDebug) m_Painter.DrawDebugOutlines(pBlitter->GetCore(), m_pCamera->x, m_pCamera->y);
  // Large enough for any size: 14 fixed characters, two numbers of at most 11 each and the
  // terminator make 37.
  char szSize[64];
  wsprintfA(szSize, "Map Size : %d x %d", int(m_Grid.GetWidth()), int(m_Grid.GetHeight()));
  pBlitter->TextOut(200, 0, szSize, COLORREF(0xFF0000));
}
