// The login road's scene factory: quorvel.exe installs it in CApp (CApp::SetSceneFactory)
// so the application library makes kinds 3, 4 and 9 without linking this one.
#ifndef Q7_SCREENS_SCREENSFACTORY_H
#define Q7_SCREENS_SCREENSFACTORY_H

#include <cstdint>

class CApp;
class CGameObject;

// The new scene with its Init done, or null when the kind is not one of these screens.
CGameObject* ScreensSceneFactory(CApp* pApp, int32_t nKind);

#endif
