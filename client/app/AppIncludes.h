// Every service the application object owns, for the application's own sources.
#ifndef Q7_APP_APPINCLUDES_H
#define Q7_APP_APPINCLUDES_H

#include "AbuseFilter.h"
#include "AbuseLib.h"
#include "App.h"
#include "AppMain.h"
#include "AppSys.h"
#include "AppTexts.h"
#include "ChatCommand.h"
#include "Display.h"
#include "DmsFile.h"
#include "DxMusic.h"
#include "DxSound.h"
#include "EditBox.h"
#include "EmoticonMgr.h"
#include "EvolveSpriteLib.h"
#include "FixedSettings.h"
#include "GameObject.h"
#include "GuideMascot.h"
#include "ImeInput.h"
#include "InputMgr.h"
#include "MessengerWindow.h"
#include "InputMgrInit.h"
#include "KickList.h"
#include "LoadQueue.h"
#include "MovieDisplay.h"
#include "MoviePlayer.h"
#include "MovieStream.h"
#include "NetworkMgr.h"
#include "PlayerCtrl.h"
#include "PointMover.h"
#include "RoomData.h"
#include "SceneShortcut.h"
#include "SessionData.h"
#include "SoundList.h"
#include "SpeedEngineManager.h"
#include "SpriteAni.h"
#include "WarningWindow.h"
#include "TextBox.h"
#include "Ticker.h"
#include "ToolTip.h"
#include "UserLevel.h"
#include "ValueStore.h"
#include "WindowMgr.h"

// The movie player's view of the display.
class CAppMovieDisplay : public CMovieDisplay {
 public:
  // Keeps the pointer without owning it, so the display must outlive this object.
  explicit CAppMovieDisplay(CDisplay* pDisplay) : m_pDisplay(pDisplay) {}
  // The display is asked on every call and nothing is cached here, so the player gets what the
  // display returns at that moment.
  IDirectDraw7* GetDirectDraw() override { return m_pDisplay->GetDirectDraw(); }
  IDirectDrawSurface7* GetBackSurface() override { return m_pDisplay->GetBackSurface(); }
  void Present() override { m_pDisplay->Present(); }

 private:
  CDisplay* m_pDisplay;
};

// Takes the pointer by reference so that the caller's own member becomes null. T must be a
// complete type here, or its destructor would not run; the includes above provide the definitions.
template <class T>
void DeleteOwned(T*& p) {
  // Deleting null does nothing, so callers need no test of their own.
  delete p;
  p = nullptr;
}

#endif
