// The script controls' parts on the client's UI toolkit: CButton and CButtonEx kinds with
// the system sounds 0 (hover) and 2 (click), CScrollBar with two CHoverButton and two
// CSpriteAni, CFont 6 x 12 in the game's face with the blitter's text bracket, and the
// script images on CSpriteAni. Holds the application's services (not owned); the parts it
// makes belong to the controls. Main thread: SetServices, then the factory's calls.
#ifndef Q7_MISSION_SCRIPTUITOOLKIT_H
#define Q7_MISSION_SCRIPTUITOOLKIT_H

#include "ScriptMedia.h"
#include "ScriptToolkit.h"

class CDxSound;
class CInputMgr;
class CSoundList;
class CSpeedEngineManager;

struct SScriptUiServices {
  CSpeedEngineManager* s_pEngine;
  CInputMgr* s_pInput;
  CDxSound* s_pSound;
  CSoundList* s_pSoundList;
  const char* s_pFontFace;
};

class CScriptUiToolkit : public IScriptToolkit, public IScriptMedia {
 public:
  CScriptUiToolkit();
  // Any pointer may be null: no sounds without a sound list, no text without an engine.
  void SetServices(const SScriptUiServices& services) { m_Services = services; }

  IScriptButtonPart* MakeButton(int32_t nKind, bool bFour, int32_t nX, int32_t nY, const char* pFolder,
                                const char* const apFile[4]) override;
  IScriptScrollPart* MakeScroll(const SScriptScrollDesc& desc) override;
  IScriptFontPart* MakeFont() override;
  // "kor\" + folder + file as a sprite animation without sound; none when it does not load.
  IScriptAni* LoadAni(const char* pFolder, const char* pFile) override;

 private:
  SScriptUiServices m_Services;
};

#endif
