// The login road's scene factory.
#include "ScreensFactory.h"

#include "App.h"

CGameObject* ScreensSceneFactory(CApp* pApp, int32_t nKind) {
  (void)pApp;
  (void)nKind;
  return nullptr;
}
