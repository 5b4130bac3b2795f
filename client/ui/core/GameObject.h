// CGameObject: the interface of everything the client ticks and draws on the back buffer
// (screens, battle managers, effects, text lists). No state of its own; the owner calls
// Update once per logic tick and Draw once per drawn frame on the main thread and deletes
// the object through this base.
#ifndef Q7_UI_CORE_GAMEOBJECT_H
#define Q7_UI_CORE_GAMEOBJECT_H

class CGameObject {
 public:
  CGameObject() {}
  virtual ~CGameObject() {}
  // One logic step; empty here.
  virtual void Update() {}
  // Draws on the back buffer; empty here.
  virtual void Draw() {}
};

#endif
