// The application services of CApp: music and sound options, movie hooks, fonts, cursors,
// the screenshot key, the registry values, team colours, the exclusion list and the rest.
#include <cstring>

#include "AppIncludes.h"
#include "AppSession.h"
#include "DataRoot.h"
#include "NetSettings.h"
#include "Registry.h"

// Zero until SetTeamColors fills it from the table in AppTables.
uint32_t CApp::s_aTeamColor[AppTables::kTeams] = {};

// Starts music nId with 1000 repeats, provided the session record has music switched on. A segment
// that is already current goes through Queue and skips the stop loop; for a different one, every
// segment in the table is stopped before Play. Without a music object, session data or table entry
// nothing happens.
void CApp::PlayMusic(uint8_t nId) {
  if (!m_pDxMusic || !m_pSessionData || !m_pSessionData->Record().s_bMusicOn) return;
  SegmentEntry* pEntry = m_pDxMusic->GetSegment(nId);
  if (!pEntry) return;
  if (!m_pDxMusic->IsCurrent(pEntry)) {
    for (int32_t i = 0; i < m_pDxMusic->GetSegmentCount(); ++i) m_pDxMusic->Stop(m_pDxMusic->GetSegment(i));
    m_pDxMusic->SetRepeats(pEntry, 1000);
    m_pDxMusic->Play(pEntry);
  } else {
    m_pDxMusic->SetRepeats(pEntry, 1000);
    m_pDxMusic->Queue(pEntry);
  }
}

void CApp::SetMusicReverb(float fGain, float fMix, float fTime, float fRatio) {
  if (m_pDxMusic) m_pDxMusic->SetReverb(fGain, fMix, fTime, fRatio);
}

// Builds the segment table first, since the loop at the end fills its entries. Only a missing
// music object or a refused folder gives 0; the result of each single Load is stored as it comes,
// so 1 does not mean that every file was loaded.
int CApp::LoadMusic() {
  if (!m_pDxMusic) return 0;
  m_pDxMusic->CreateSegmentTable(static_cast<int32_t>(AppTables::kMusicIds));
  const std::string strFolder = DataRoot::Join(AppTables::kMusicFolder);
  if (!m_pDxMusic->SetSearchDirectory(strFolder.c_str())) {
    AppMessageBox(m_hWnd, AppTexts::kMusicFolder, AppTexts::kCaptionMusic, MB_OK);
    return 0;
  }
  for (uint32_t n = 0; n < AppTables::kMusicFiles; ++n) {
    SegmentEntry* pEntry = m_pDxMusic->GetSegment(static_cast<int32_t>(n));
    if (pEntry) pEntry->s_pSegment = m_pDxMusic->Load(AppTables::MusicFile(n), FALSE);
  }
  return 1;
}

// m_nMusicNo is kept while music is off, so switching it on starts the music of the current scene.
// The session record must already say "on" by then, because PlayMusic reads it and otherwise
// returns.
void CApp::SetMusicOff(int32_t bOff) {
  if (!m_pDxMusic) return;
  if (bOff) {
    for (int32_t i = 0; i < m_pDxMusic->GetSegmentCount(); ++i) m_pDxMusic->Stop(m_pDxMusic->GetSegment(i));
  } else {
    PlayMusic(static_cast<uint8_t>(m_nMusicNo));
  }
  m_pDxMusic->SetOff(bOff ? TRUE : FALSE);
}

void CApp::SetSoundOff(int32_t bOff) {
  if (m_pDxSound) m_pDxSound->SetMute(bOff ? TRUE : FALSE);
}

void CApp::SetMusicEffectOff(int32_t bOff) {
  if (m_pDxMusic) m_pDxMusic->SetReverbOn(bOff ? 0 : 1);
}

void CApp::SetMusicVolume(int32_t v) {
  if (m_pDxMusic) m_pDxMusic->SetMasterVolume(AppTables::MusicVolume(v));
}

void CApp::SetSoundVolume(int32_t v) {
  if (m_pDxSound) m_pDxSound->SetVolume(AppTables::SoundVolume(v));
}

// The record holds "on" flags while the setters take "off" flags, hence the tests against 0:
// s_bSoundOn = 1 passes 0 and leaves the mute clear.
void CApp::ApplySoundOptions() {
  if (!m_pSessionData) return;
  const CSessionData::SRecord& r = m_pSessionData->Record();
  SetMusicOff(r.s_bMusicOn == 0);
  SetMusicEffectOff(r.s_bMusicEffectOn == 0);
  SetSoundOff(r.s_bSoundOn == 0);
  SetMusicVolume(static_cast<int32_t>(r.s_nMusicVolume));
  SetSoundVolume(static_cast<int32_t>(r.s_nSoundVolume));
}

// The client has no cut-scene stream: nothing opens.
int CApp::OpenMovie(const char*) { return 1; }

void CApp::PlayMovie() {
  if (m_pMovieStream) m_pMovieStream->Play();
}

void CApp::CloseMovie() { DeleteOwned(m_pMovieStream); }

// Gives 0 both for a stream that has not ended and for no stream at all; OpenMovie makes none.
int CApp::IsMovieEnd() const { return m_pMovieStream && m_pMovieStream->GetState() == 2 ? 1 : 0; }

void CApp::SetSwapButtons() {
  if (m_pInputMgr) m_pInputMgr->SetSwap(GetSystemMetrics(SM_SWAPBUTTON) ? 1 : 0);
}

// The defaults are set before the key is opened, so a missing key or value leaves language 0 and
// an empty path. The language counts only when exactly four bytes were read.
void CApp::ReadRegistry() {
  m_nLanguage = 0;
  m_szPath[0] = 0;
  Kestal::CRegistry reg;
  if (reg.Open(kClientRegKey, HKEY_LOCAL_MACHINE, 0, 0) != 0) return;
  DWORD nLanguage = 0, nLen = sizeof nLanguage;
  if (reg.Read("Language", reinterpret_cast<BYTE*>(&nLanguage), nLen) == 0 && nLen == sizeof nLanguage)
    m_nLanguage = nLanguage;
  char szPath[sizeof m_szPath + 1] = {};
  nLen = sizeof m_szPath;
  if (reg.Read("PATH", reinterpret_cast<BYTE*>(szPath), nLen) == 0) {
    // nLen is now the count of bytes read: 3 bytes put the zero at index 3, while a value that
    // fills the whole size has its last byte overwritten.
    szPath[nLen < sizeof m_szPath ? nLen : sizeof m_szPath - 1] = 0;  // a value need not end with a zero
    lstrcpynA(m_szPath, szPath, sizeof m_szPath);
  }
  reg.Close();
}

// The face follows m_nLanguage, so ReadRegistry has to come first; a name too long for the buffer
// is cut.
void CApp::SetFontFaces() { lstrcpynA(m_szFontFace, AppTables::FontFace(m_nLanguage), sizeof m_szFontFace); }

void CApp::SetTeamColors() {
  for (uint32_t n = 0; n < AppTables::kTeams; ++n) s_aTeamColor[n] = AppTables::TeamColor(n);
}

uint32_t CApp::GetTeamColor(uint32_t nTeam) { return nTeam < AppTables::kTeams ? s_aTeamColor[nTeam] : 0; }

int32_t CApp::IsIgnored(const char* pName) { return m_pSessionData ? AppSession::IsIgnored(*m_pSessionData, pName) : 0; }

void CApp::CheckSlotLimits(uint32_t nLine) {
  if (m_pSessionData) AppSession::CheckSlotLimits(*m_pSessionData, nLine);
}

int32_t CApp::GetSceneChangeTime() const { return m_pFixedSettings ? m_pFixedSettings->GetSceneChangeTime() : 0; }

void CApp::Minimize() {
  if (m_hWnd) ShowWindow(m_hWnd, SW_MINIMIZE);
}

void CApp::Exit() {
  // DestroyWindow sends WM_DESTROY before it returns, and WndProc then clears g_pApp and calls
  // Release on this object. The memory lasts until FreeRetiredApp, so callers further up the stack
  // can still return.
  HWND hWnd = m_hWnd;
  AppMessageBox(hWnd, AppTexts::kExit, AppTexts::kCaptionError, MB_OK);
  // The window's end releases this object; nothing of it is touched afterwards.
  if (hWnd) DestroyWindow(hWnd);
}

// The registry holds the number of the next picture: with 7 stored, this one is named with 7 and 8
// is written back. The number moves on before the save, so it is used up even when there is no
// engine to write the file. A missing or wrongly sized value counts as 0.
void CApp::Screenshot() {
  Kestal::CRegistry reg;
  DWORD nShot = 0;
  if (reg.Open(kClientRegKey, HKEY_LOCAL_MACHINE, 1, 0) == 0) {
    DWORD nLen = sizeof nShot;
    if (reg.Read("ScreenShot", reinterpret_cast<BYTE*>(&nShot), nLen) != 0 || nLen != sizeof nShot) nShot = 0;
    const DWORD nNext = nShot + 1;
    reg.Write("ScreenShot", reinterpret_cast<const BYTE*>(&nNext), sizeof nNext, REG_DWORD);
    reg.Close();
  }
  char szName[256];
  AppTables::ScreenshotName(nShot, szName, sizeof szName);
  // The folder is made when missing, so the first picture is not lost.
  CreateDirectoryA("screen_shot", nullptr);
  if (m_pSpeedEngine) m_pSpeedEngine->SaveBmp(szName);
}

// Cursors.

void CApp::SetCursorMode(uint8_t nMode) {
  if (nMode == m_nCursorMode) return;
  switch (nMode) {
    case eCursorArrow: m_pfnCursorUpdate = &CApp::CursorUpdateArrow; m_pfnCursorDraw = &CApp::CursorDrawArrow; break;
    case eCursorHand: m_pfnCursorUpdate = &CApp::CursorUpdateHand; m_pfnCursorDraw = &CApp::CursorDrawHand; break;
    case eCursorScroll: m_pfnCursorUpdate = &CApp::CursorUpdateScroll; m_pfnCursorDraw = &CApp::CursorDrawScroll; break;
    case eCursorEvolve: m_pfnCursorUpdate = &CApp::CursorUpdateEvolve; m_pfnCursorDraw = &CApp::CursorDrawEvolve; break;
    case eCursorTip: m_pfnCursorUpdate = &CApp::CursorUpdateTip; m_pfnCursorDraw = &CApp::CursorDrawTip; break;
    case eCursorTipPush: m_pfnCursorUpdate = &CApp::CursorUpdateTipPush; m_pfnCursorDraw = &CApp::CursorDrawTipPush; break;
    // An unknown mode keeps the previous pair of handlers, though its number is stored below.
    default: break;
  }
  m_nCursorMode = nMode;
}

void CApp::AdvanceCursor(uint32_t n) {
  if (n < AppTables::kCursors && m_pCursor[n]) m_pCursor[n]->Advance();
}

void CApp::DrawCursorEntry(uint32_t n, int32_t x, int32_t y) {
  if (n < AppTables::kCursors && m_pCursor[n]) m_pCursor[n]->Draw(x, y);
}

void CApp::DrawCursor() {
  // The manager is tested here because Pointer uses it without a check of its own.
  if (m_pfnCursorDraw && m_pInputMgr) (this->*m_pfnCursorDraw)();
}

bool CApp::CursorUpdateArrow() { AdvanceCursor(0); return true; }
bool CApp::CursorUpdateHand() { AdvanceCursor(1); return true; }
bool CApp::CursorUpdateScroll() {
  AdvanceCursor(4);
  AdvanceCursor(5);
  AdvanceCursor(2);
  AdvanceCursor(3);
  return true;
}
bool CApp::CursorUpdateEvolve() {
  AdvanceCursor(0);
  AdvanceCursor(6);
  return true;
}
// The tip cursors' sprites are not loaded at start-up (no tooltip is made); they draw nothing.
bool CApp::CursorUpdateTip() { AdvanceCursor(7); return true; }
bool CApp::CursorUpdateTipPush() { AdvanceCursor(8); return true; }

// The pointer's place in the frame (the draw routines run only with an input manager).
static SPoint Pointer(const CInputMgr* pInput) {
  SPoint p = {0, 0};
  pInput->GetMousePos(&p);
  return p;
}

void CApp::CursorDrawArrow() {
  const SPoint p = Pointer(m_pInputMgr);
  if (m_bCursorVisible) DrawCursorEntry(0, p.s_nX, p.s_nY);
}

void CApp::CursorDrawHand() {
  const SPoint p = Pointer(m_pInputMgr);
  DrawCursorEntry(1, p.s_nX, p.s_nY);
}

// The arrows of the edges the pointer touches; in a corner the second at the corrected point.
void CApp::CursorDrawScroll() {
  if (!m_bCursorVisible) return;
  const SPoint p = Pointer(m_pInputMgr);
  // dx and dy start at the pointer and are moved onto an edge once its arrow is drawn. At 800 x
  // 600 with the pointer at (0, 599), the bottom arrow is drawn at (0, 599), dy becomes 600, and
  // the left arrow follows at (0, 600). Away from the edges nothing is drawn.
  int32_t dx = p.s_nX, dy = p.s_nY;
  if (p.s_nY <= 0) {
    DrawCursorEntry(4, dx, dy);
    dy = 0;
  }
  if (p.s_nY >= m_nHeight - 1) {
    DrawCursorEntry(5, dx, dy);
    dy = m_nHeight;
  }
  if (p.s_nX <= 0) {
    DrawCursorEntry(2, dx, dy);
    dx = 0;
  }
  if (p.s_nX >= m_nWidth - 1) DrawCursorEntry(3, dx, dy);
}

void CApp::CursorDrawEvolve() {
  if (!m_bCursorVisible) return;
  const SPoint p = Pointer(m_pInputMgr);
  // Sprite 6 goes over the arrow, so the order of the two calls matters.
  DrawCursorEntry(0, p.s_nX, p.s_nY);
  DrawCursorEntry(6, p.s_nX, p.s_nY);
}

void CApp::CursorDrawTip() {
  const SPoint p = Pointer(m_pInputMgr);
  DrawCursorEntry(7, p.s_nX, p.s_nY);
}

void CApp::CursorDrawTipPush() {
  const SPoint p = Pointer(m_pInputMgr);
  DrawCursorEntry(8, p.s_nX, p.s_nY);
}
