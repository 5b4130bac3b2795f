// CGuideMascot: the guide character of the login and menu screens: its pose (A idle,
// B talking, C1 and C2 between), its speech balloon with a message typed into it line by
// line, and the item shop's name and explanation panel. Owns its resources (CGuideRes),
// sprites and font; the engine is the application's. Main thread: Init at start-up; the
// screens SetPose / SetMessage, Animate each tick and draw each frame; Release.
#ifndef Q7_UI_GUIDEMASCOT_H
#define Q7_UI_GUIDEMASCOT_H

#include "Font.h"
#include "GuideRes.h"
#include "GuideTyping.h"
#include "SpriteAni.h"

class CGuideMascot {
 public:
  CGuideMascot();
  virtual ~CGuideMascot();

  // Font (6 x 12, pFace), the mascot sprite on the engine, the resources (0 when a file
  // fails: everything freed), balloon and panel on their files, pose A.
  int Init(CSpeedEngineManager* pEngine, const char* pFace);
  // Frees resources, sprites and font; idempotent.
  void Release();

  // 50 A, 51 B, 52 C1 (typing reset, balloon from frame 0; B once it wrapped), 53 C2
  // (typing reset; A once it wrapped). Another value is ignored.
  void SetPose(int32_t nPose);
  int32_t GetPose() const { return m_nPose; }
  // The balloon's step, then the pose's.
  void Animate();
  // Message index (0..37), typing reset.
  void SetMessage(int32_t n) { m_Typing.SetMessage(n); }
  int32_t GetMessage() const { return m_Typing.GetMessage(); }

  // The item panel with item text k (item mode, k 1..24; k 0 draws nothing) or the
  // balloon with the slowly typed message and the mascot, at the first or second place.
  void DrawMessage(int32_t x, int32_t y, int32_t bItemMode, int32_t nItem, int32_t bSecondPlace);
  // Balloon, the message typed the fast way and the mascot.
  void DrawAt(int32_t x, int32_t y);
  // Item name n (0..22) in black, centred on the 72-pixel field; with the engine's current
  // text font (the caller brackets it with BeginText and EndText).
  void DrawItemInfo(int32_t x, int32_t y, int32_t nItem);

  const CGuideTyping& GetTyping() const { return m_Typing; }
  CDmsFile* GetPoseFile() const { return m_pPoseFile; }

 private:
  void DrawTyped(int32_t x, int32_t y);

  CSpriteAni m_Panel;
  CSpriteAni m_Balloon;
  CSpriteAni m_Mascot;
  CGuideRes* m_pRes;
  CDmsFile* m_pPoseFile;
  CSpeedEngineManager* m_pEngine;
  CFont m_Font;
  int32_t m_nPose;
  CGuideTyping m_Typing;

  CGuideMascot(const CGuideMascot&) = delete;
  CGuideMascot& operator=(const CGuideMascot&) = delete;
};

#endif
