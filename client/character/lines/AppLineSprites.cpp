/*
 * Hands the application's load queue and m_pSpeedEngine to the sprite-set factory; only the queue
 * is checked for null.
 */
#include "AppLineSprites.h"

#include "App.h"
#include "CharacterSprites.h"

ILineSprites* CreateAppLineSprites(const CApp& app, int32_t nLine) {
  if (app.m_pLoadQueue == nullptr) return nullptr;
  return CreateCharacterSprites(nLine, app.m_pLoadQueue, app.m_pSpeedEngine);
}
