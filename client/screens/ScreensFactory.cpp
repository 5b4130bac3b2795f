// The login road's scene factory.
#include "ScreensFactory.h"

#include "App.h"
#include "SceneServerSelect.h"

namespace {
template <class T>
CGameObject* Make(CApp* pApp) {
  T* p = new T;
  if (p->Init(pApp)) return p;
  delete p;
  return nullptr;
}
}  // namespace

CGameObject* ScreensSceneFactory(CApp* pApp, int32_t nKind) {
  switch (nKind) {
    case eSceneServerSelect: return Make<CSceneServerSelect>(pApp);
    default: return nullptr;
  }
}
