// The collaborators every stage object is given at Init, in place of the application:
// the blitter, the sound list, the load queue, the fixed settings, the display's pixel format and the
// owner of the boxes. Links only; the battle scene keeps them alive for the battle.
#ifndef Q7_STAGE_STAGESERVICES_H
#define Q7_STAGE_STAGESERVICES_H

#include <windows.h>

#include <cstdint>

class CFixedSettings;
class CLoadQueue;
class CSoundList;
class CSpeedEngineManager;

struct SStageServices {
  CSpeedEngineManager* s_pBlitter;  // null: nothing is drawn
  CLoadQueue* s_pLoadQueue;
  const CFixedSettings* s_pSettings;  // null: every level is 32
  HWND s_hBoxOwner;
  CSoundList* s_pSounds;  // null: silent
  int32_t s_b565;  // the display runs RGB565
};

// Rows of the fixed settings' table that the map draws with.
enum {
  kSettingFogMap = 9,
  kSettingFogTile = 10,
  kSettingFogStructure = 12,
  kSettingDarkMap = 14,
  kSettingDarkTile = 15,
  kSettingDarkStructure = 17
};

#endif
