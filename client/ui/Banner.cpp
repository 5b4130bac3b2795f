/*
 * Runs the banner strip by its phase: while open it takes the mouse and draws the sprites whole,
 * otherwise it ticks the phase and draws picture and lower edge in part. Update feeds the mouse to
 * the phase, whose answer sets the cursor or leads to OnClick. Init must come before LoadImage,
 * since it supplies the engine and releases any earlier picture and kind.
 */
#include "Banner.h"

#include "AppShell.h"
#include "AppSys.h"
#include "DataRoot.h"
#include "SoundList.h"

CBanner::CBanner()
    : m_hOwner(0), m_pEngine(0), m_pPicture(0), m_pButton(0), m_Pos{0, 0}, m_pMouse(0), m_pLButton(0), m_nKind(-1), m_pHost(0),
      m_bReady(false) {}

CBanner::~CBanner() { Release(); }

int CBanner::Init(HWND hOwner, CSpeedEngineManager* pEngine, CInputMgr* pInput, CDxSound* pSound,
                  CSoundTable* pSounds, IBannerHost* pHost) {
  Release();
  m_hOwner = hOwner;
  m_pEngine = pEngine;
  m_pHost = pHost;
  // The tests stop at the first failure; Release then frees whatever was made, the button
  // included, because m_pButton is set before its Create runs.
  if (!m_Upper.Load("banner_up.dms", "banner\\", pEngine, 0) || !m_Lower.Load("banner_down.dms", "banner\\", pEngine, 0) ||
      !(m_pButton = new CRgnButton())->Create(653, 529, pEngine, pInput, pSound, "button_exit.dms", "banner\\")) {
    Release();
    return 0;
  }
  if (pSounds) m_pButton->SetSounds(pSounds->m_pSounds[0], pSounds->m_pSounds[2]);
  m_pMouse = pInput ? pInput->GetMousePosPtr() : 0;
  m_pLButton = pInput ? pInput->GetLButtonPtr() : 0;
  m_Phase.Open();
  if (!ReadLinks()) {
    Release();
    return 0;
  }
  // Set last, as Update and Draw do nothing until it is true.
  m_bReady = true;
  return 1;
}

int CBanner::ReadLinks() {
  m_Links.Clear();
  if (!m_Links.Read(DataRoot::Join(CBannerLinks::kFileName).c_str())) {
    AppMessageBox(NULL, "banner.dat Read Error!", "kor\\banner\\", MB_OK);
    return 0;
  }
  return 1;
}

int CBanner::LoadImage(const char* pFile, int32_t nKind) {
  delete m_pPicture;
  m_pPicture = 0;
  // Set before the load, so a picture that fails still leaves the new kind in force for the link.
  m_nKind = nKind >= 0 && nKind < CBannerLinks::kKinds ? nKind : -1;
  CSpriteAni* p = new CSpriteAni();
  if (!pFile || !p->Load(pFile, "banner\\", m_pEngine, 0)) {
    delete p;
    return 0;
  }
  m_pPicture = p;
  return 1;
}

void CBanner::Update() {
  if (!m_bReady) return;
  if (m_Phase.GetPhase() == CBannerPhase::eOpen) {
    m_pButton->Update();
    if (m_pPicture) m_pPicture->Advance();
    const SPoint mouse = m_pMouse ? *m_pMouse : SPoint{-1, -1};
    switch (m_Phase.Hover(mouse.s_nX, mouse.s_nY, m_pLButton && *m_pLButton != 0)) {
      case CBannerPhase::eHoverHand:
        if (m_pHost) m_pHost->SetCursorMode(2);
        break;
      case CBannerPhase::eHoverClick:
        OnClick();
        if (m_pHost) m_pHost->SetCursorMode(1);
        break;
      case CBannerPhase::eHoverArrow:
        if (m_pHost) m_pHost->SetCursorMode(1);
        break;
      case CBannerPhase::eHoverNone:
        break;
    }
    return;
  }
  if (m_pPicture) m_pPicture->Advance();
  // Enable does more than set the flag: it puts the button back to frame 0 and resets its press.
  if (m_Phase.Tick()) m_pButton->Enable();
}

void CBanner::DrawPicture(CSpriteAni& sprite, int32_t x, int32_t y, int32_t nHeight) {
  SAniPoint size;
  sprite.GetSize(size);
  if (m_Phase.GetPhase() == CBannerPhase::eOpen) {
    sprite.Draw(x, y);
    return;
  }
  // nRow is the top of the part drawn; once it reaches the sprite's height nothing is left to
  // draw.
  const int32_t nRow = m_Phase.PartRow(nHeight);
  if (nRow < size.y) sprite.DrawPart(x, y, 0, nRow, size.x, size.y, 0, 32);
}

void CBanner::Draw() {
  if (!m_bReady) return;
  const int32_t x = m_Pos.s_nX, y = m_Pos.s_nY;
  if (m_pPicture) {
    SAniPoint size;
    m_pPicture->GetSize(size);
    DrawPicture(*m_pPicture, x + 89, y + 519, size.y);
  }
  SAniPoint lower;
  m_Lower.GetSize(lower);
  DrawPicture(m_Lower, x + 83, y + 519, lower.y - 10);
  m_Upper.Draw(x + 10, y + 506);
  // DrawAt also moves the button's hit box, so the box follows SetPos only from the next Draw on:
  // position (10, 20) puts it at (663, 549).
  m_pButton->DrawAt(x + 653, y + 529, 0, 32);
}

int32_t CBanner::GetButtonFrameCount() const {
  return m_pButton && m_pButton->GetSprite() ? m_pButton->GetSprite()->GetFrameCount() : 0;
}

void CBanner::GetSize(SAniPoint& size) const {
  size = SAniPoint{0, 0};
  if (m_bReady) m_Upper.GetSize(size);
}

void CBanner::OnClick() {
  const char* pLink = m_Links.GetLink(m_nKind);
  // Only a web address is handed to the shell, as the address itself: a path or a
  // program in the link file starts nothing.
  if (!IsWebLink(pLink)) return;
  // Minimised only after the link has passed the test, so a click without a web link leaves the
  // game on screen.
  if (m_pHost) m_pHost->Minimize();
  AppShellExecute(m_hOwner, "open", pLink, NULL, SW_SHOWNORMAL);
}

// Deleted pointers are set to null, so a second call, such as the destructor's after a failed
// Init, finds nothing left to delete.
void CBanner::Release() {
  m_bReady = false;
  delete m_pPicture;
  m_pPicture = 0;
  m_Upper.Release();
  m_Lower.Release();
  delete m_pButton;
  m_pButton = 0;
  m_Links.Clear();
  m_Phase = CBannerPhase();
  m_pMouse = 0;
  m_pLButton = 0;
  m_nKind = -1;
}
