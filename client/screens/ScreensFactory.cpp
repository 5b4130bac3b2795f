// The login road's scene factory.
#include "ScreensFactory.h"

#include "App.h"
#include "SceneDisconnect.h"
#include "SceneInformation.h"
#include "SceneServerSelect.h"

namespace {

// A scene of kind T made and initialised, or null (deleted) when its Init fails.
template <class T>
CGameObject* Make(CApp* pApp) {
  T* pScene = new T;
  if (pScene->Init(pApp)) return pScene;
  delete pScene;
  return nullptr;
}

}  // namespace

CGameObject* ScreensSceneFactory(CApp* pApp, int32_t nKind) {
  switch (nKind) {
    case eSceneServerSelect: return Make<CSceneServerSelect>(pApp);
    case eSceneInformation: return Make<CSceneInformation>(pApp);
    case eSceneDisconnect: return Make<CSceneDisconnect>(pApp);
    default: return nullptr;
  }
}
