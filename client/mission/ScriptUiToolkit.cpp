/*
 * Makes buttons, scroll bars, fonts and sprite images for the script controls and wraps each in a
 * small adapter that implements the script interface and owns the toolkit object. A make call
 * reads m_Services at that moment, so SetServices has to come first, and a later change does not
 * reach the parts already made. Buttons, scroll bars and images are made whole or not at all: on a
 * failure the pieces built so far are deleted and the caller gets null.
 */
#include "ScriptUiToolkit.h"

#include <new>

#include "Button.h"
#include "ButtonEx.h"
#include "Font.h"
#include "ScrollBar.h"
#include "SoundList.h"
#include "SpeedEngineManager.h"
#include "SpriteAni.h"

namespace {

// The system sounds the script buttons play (not owned).
struct SSounds {
  IDirectSoundBuffer* s_pHover;
  IDirectSoundBuffer* s_pClick;
};

// Both pointers are null without a list or a loaded table. They are fetched when a button is made,
// so a table that arrives afterwards serves only later buttons.
SSounds SoundsOf(CSoundList* pList) {
  CSoundTable* pTable = pList ? pList->GetTable() : 0;
  if (!pTable) return SSounds{0, 0};
  return SSounds{pTable->m_pSounds[0], pTable->m_pSounds[2]};
}

void AdvanceSprite(CSpriteAni* p) {
  // A sprite object can exist without a loaded set; it is then left alone, since there are no
  // frames to step through.
  if (p && p->GetDms()) p->Advance();
}

// The sprite the button shows now, and the frame (one sprite) or image (four) it shows.
CSpriteAni* CurrentSprite(CButton& b) { return b.GetSprite(); }
// These overloads hide the difference between the two families, so CButtonPart needs no branch:
// the compiler picks GetSprite or GetCurrent, and SetFrame or SetImage, from the button's type.
CSpriteAni* CurrentSprite(CButtonEx& b) { return b.GetCurrent(); }
void ShowFrame(CButton& b, int32_t n) { b.SetFrame(n); }
// CButtonEx takes only images it has.
void ShowFrame(CButtonEx& b, int32_t n) { b.SetImage(n); }

// A button of either family; owns it.
template <class TButton>
class CButtonPart : public IScriptButtonPart {
 public:
  explicit CButtonPart(TButton* p) : m_pButton(p) {}
  // The object is one of the derived kinds but is deleted as a TButton, so that class has to keep
  // a virtual destructor.
  ~CButtonPart() override { delete m_pButton; }
  void Update() override { m_pButton->Update(); }
  bool IsPointerOver() const override { return m_pButton->IsPointerOver() != 0; }
  bool IsClicked() const override { return m_pButton->GetState() == 1; }
  void Advance() override { AdvanceSprite(CurrentSprite(*m_pButton)); }
  void DrawAt(int32_t x, int32_t y, int32_t m, int32_t l) override { m_pButton->DrawAt(x, y, m, l); }
  void SetState(uint8_t n) override { m_pButton->SetState(n); }
  void SetFrame(int32_t n) override { ShowFrame(*m_pButton, n); }
  void Enable() override { m_pButton->Enable(); }
  void Disable() override { m_pButton->Disable(); }

 private:
  TButton* m_pButton;
};
typedef CButtonPart<CButton> COneSpritePart;

// Gives a bare button that still needs Create. Null means an unknown kind or no memory, and
// MakeButton treats both alike.
CButton* NewButton(int32_t nKind) {
  switch (nKind) {
    case 1: return new (std::nothrow) CClickButton();
    case 2: return new (std::nothrow) CPressButton();
    case 3: return new (std::nothrow) CHoverButton();
    case 4: return new (std::nothrow) CRgnButton();
    default: return 0;
  }
}

// The kind numbers match NewButton for 1 to 3, but 4 gives a state button here and a region button
// there.
CButtonEx* NewButtonEx(int32_t nKind) {
  switch (nKind) {
    case 1: return new (std::nothrow) CClickButtonEx();
    case 2: return new (std::nothrow) CPressButtonEx();
    case 3: return new (std::nothrow) CHoverButtonEx();
    case 4: return new (std::nothrow) CStateButtonEx();
    default: return 0;
  }
}

// Owns the bar, its two images and the two arrows; Init makes them all or fails.
class CScrollPart : public IScriptScrollPart {
 public:
  // Every pointer starts null so that the destructor can run after an Init that stopped halfway.
  CScrollPart() : m_pBar(0), m_pBarImage(0), m_pThumb(0), m_pUp(0), m_pDown(0) {}
  // Down arrow, up arrow, thumb, bar image (each animation released first), then the bar.
  ~CScrollPart() override {
    delete m_pDown;
    delete m_pUp;
    for (CSpriteAni* p : {m_pThumb, m_pBarImage}) {
      if (p) p->Release();
      delete p;
    }
    delete m_pBar;
  }
  // Returns nonzero only when all five objects exist and both images are loaded. On 0 the objects
  // made so far stay in the members, and the caller has to delete the part to free them.
  int Init(const SScriptScrollDesc& d, const SScriptUiServices& s) {
    m_pBar = new (std::nothrow) CScrollBar();
    m_pBarImage = new (std::nothrow) CSpriteAni();
    m_pThumb = new (std::nothrow) CSpriteAni();
    m_pUp = MakeArrow(d.s_nUpX, d.s_nUpY, d.s_pUpFile, d, s);
    // The down arrow is tried only when the up arrow was made, so the test of m_pDown below covers
    // both arrows.
    m_pDown = m_pUp ? MakeArrow(d.s_nDownX, d.s_nDownY, d.s_pDownFile, d, s) : 0;
    if (!m_pBar || !m_pBarImage || !m_pThumb || !m_pDown) return 0;
    m_pBar->Create(d.s_nBarX, d.s_nBarY, d.s_nBarWidth, d.s_nBarHeight, d.s_nThumbWidth, d.s_nThumbHeight, s.s_pInput);
    // The thumb is not loaded once the bar image has failed.
    return m_pBarImage->Load(d.s_pBarFile, d.s_pFolder, s.s_pEngine, 0) &&
           m_pThumb->Load(d.s_pThumbFile, d.s_pFolder, s.s_pEngine, 0);
  }
  void SetRange(int32_t a, int32_t b) override { m_pBar->SetRange(a, b); }
  void SetPage(int32_t a, int32_t b) override { m_pBar->SetPage(a, b); }
  void SetPos(int32_t a, int32_t b) override { m_pBar->SetPos(a, b); }
  // Scripts see one number as the position: the second value of the bar's pair, while the first is
  // dropped.
  int32_t GetPos() const override {
    SScrollPair p;
    m_pBar->GetPos(&p);
    return p.s_nSecond;
  }
  void GetThumbPos(int32_t* pX, int32_t* pY) const override {
    SScrollPair p;
    m_pBar->GetThumbPos(&p);
    *pX = p.s_nFirst;
    *pY = p.s_nSecond;
  }
  void ScrollUp() override { m_pBar->ScrollUp(); }
  void ScrollDown() override { m_pBar->ScrollDown(); }
  void Update() override { m_pBar->Update(); }
  IScriptButtonPart& Up() override { return *m_pUp; }
  IScriptButtonPart& Down() override { return *m_pDown; }
  void DrawBar(int32_t x, int32_t y) override { m_pBarImage->Draw(x, y); }
  void DrawThumb(int32_t x, int32_t y) override { m_pThumb->Draw(x, y); }

 private:
  // Gives an arrow already wrapped in its part, or null with nothing left allocated. The button
  // belongs to this function until the part's constructor has taken it, so each failure before
  // that deletes it here.
  static COneSpritePart* MakeArrow(int32_t x, int32_t y, const char* pFile, const SScriptScrollDesc& d,
                                   const SScriptUiServices& s) {
    CHoverButton* p = new (std::nothrow) CHoverButton();
    if (!p) return 0;
    if (!p->Create(x, y, s.s_pEngine, s.s_pInput, s.s_pSound, pFile, d.s_pFolder)) {
      delete p;
      return 0;
    }
    const SSounds sounds = SoundsOf(s.s_pSoundList);
    p->SetSounds(sounds.s_pHover, sounds.s_pClick);
    COneSpritePart* pPart = new (std::nothrow) COneSpritePart(p);
    if (!pPart) delete p;
    return pPart;
  }

  CScrollBar* m_pBar;
  CSpriteAni* m_pBarImage;
  CSpriteAni* m_pThumb;
  COneSpritePart* m_pUp;
  COneSpritePart* m_pDown;
};

class CFontPart : public IScriptFontPart {
 public:
  // The engine pointer is kept for the life of the part and may be null; the three text calls then
  // do nothing.
  explicit CFontPart(CSpeedEngineManager* pEngine) : m_pEngine(pEngine) {}
  ~CFontPart() override { m_Font.Release(); }
  void Create(const char* pFace) { m_Font.Create(6, 12, 0, pFace ? pFace : ""); }
  void Begin() override {
    // The font is chosen here for the whole bracket: TextOut passes no font of its own, so it
    // belongs between Begin and End.
    if (m_pEngine) m_pEngine->BeginText(m_Font.GetHandle());
  }
  void TextOut(int32_t x, int32_t y, const char* pText, uint32_t nColour) override {
    if (m_pEngine) m_pEngine->TextOut(x, y, pText, static_cast<COLORREF>(nColour));
  }
  void End() override {
    if (m_pEngine) m_pEngine->EndText();
  }

 private:
  CSpeedEngineManager* m_pEngine;
  CFont m_Font;
};

class CSpritePart : public IScriptAni {
 public:
  CSpritePart() {}
  ~CSpritePart() override { m_Ani.Release(); }
  int Load(const char* pFolder, const char* pFile, CSpeedEngineManager* pEngine) {
    // The script interface names the folder first, CSpriteAni the file first, hence the swapped
    // arguments.
    return m_Ani.Load(pFile, pFolder, pEngine, 0);
  }
  void Release() override { m_Ani.Release(); }
  void SetFrame(int32_t n) override { m_Ani.SetFrame(n); }
  void Advance() override { AdvanceSprite(&m_Ani); }
  void Draw(int32_t x, int32_t y) override { m_Ani.Draw(x, y); }
  void DrawBlend(int32_t x, int32_t y, int32_t m, int32_t l) override { m_Ani.DrawBlend(x, y, m, l); }
  void DrawFlip(int32_t x, int32_t y, bool b) override { m_Ani.DrawFlip(x, y, b ? 1 : 0); }
  void DrawFlipBlend(int32_t x, int32_t y, bool b, int32_t m, int32_t l) override {
    m_Ani.DrawFlipBlend(x, y, b ? 1 : 0, m, l);
  }

 private:
  CSpriteAni m_Ani;
};

}  // namespace

CScriptUiToolkit::CScriptUiToolkit() : m_Services{0, 0, 0, 0, 0} {}

// Both branches keep one order: make the bare button, create it from its files, attach the sounds,
// wrap it. The part owns the button from its constructor on; any earlier exit has to delete the
// button itself. With bFour false only apFile[0] is read, otherwise all four entries are.
IScriptButtonPart* CScriptUiToolkit::MakeButton(int32_t nKind, bool bFour, int32_t nX, int32_t nY,
                                                const char* pFolder, const char* const apFile[4]) {
  const SSounds sounds = SoundsOf(m_Services.s_pSoundList);
  const SScriptUiServices& s = m_Services;
  if (!bFour) {
    CButton* p = NewButton(nKind);
    if (!p) return 0;
    // A set that does not load makes no button (CButton::Create refuses it).
    if (!p->Create(nX, nY, s.s_pEngine, s.s_pInput, s.s_pSound, apFile[0], pFolder)) {
      delete p;
      return 0;
    }
    p->SetSounds(sounds.s_pHover, sounds.s_pClick);
    IScriptButtonPart* pPart = new (std::nothrow) COneSpritePart(p);
    // Without memory for the part nobody else holds the button, so it is freed here and null is
    // returned.
    if (!pPart) delete p;
    return pPart;
  }
  CButtonEx* p = NewButtonEx(nKind);
  if (!p) return 0;
  if (!p->Create(nX, nY, s.s_pEngine, s.s_pInput, s.s_pSound, apFile[0], apFile[1], apFile[2], apFile[3], pFolder)) {
    delete p;
    return 0;
  }
  p->SetSounds(sounds.s_pHover, sounds.s_pClick);
  IScriptButtonPart* pPart = new (std::nothrow) CButtonPart<CButtonEx>(p);
  if (!pPart) delete p;
  return pPart;
}

IScriptScrollPart* CScriptUiToolkit::MakeScroll(const SScriptScrollDesc& desc) {
  CScrollPart* p = new (std::nothrow) CScrollPart();
  // A part whose Init failed may hold some of its pieces; deleting it frees them through its
  // destructor. When the part itself got no memory, the null falls through to the last return.
  if (p && !p->Init(desc, m_Services)) {
    delete p;
    return 0;
  }
  return p;
}

IScriptFontPart* CScriptUiToolkit::MakeFont() {
  CFontPart* p = new (std::nothrow) CFontPart(m_Services.s_pEngine);
  if (p) p->Create(m_Services.s_pFontFace);
  return p;
}

IScriptAni* CScriptUiToolkit::LoadAni(const char* pFolder, const char* pFile) {
  CSpritePart* p = new (std::nothrow) CSpritePart();
  // The half-made part goes away with its animation, so the caller never receives an image that
  // did not load.
  if (p && !p->Load(pFolder, pFile, m_Services.s_pEngine)) {
    delete p;
    return 0;
  }
  return p;
}
