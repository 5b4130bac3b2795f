// CSceneShortcut: keyboard shortcuts of the current screen as small codes, one per
// press. Reads the application's CInputMgr (not owned). Created and bound by the
// application at InitInput; the scene factory selects the screen kind, the screen calls
// Poll once a tick after the input manager's Poll. Main thread only.
#ifndef Q7_MEDIA_INPUT_CORE_SCENESHORTCUT_H
#define Q7_MEDIA_INPUT_CORE_SCENESHORTCUT_H

#include <cstdint>

class CInputMgr;

class CSceneShortcut {
 public:
  CSceneShortcut();
  virtual ~CSceneShortcut() {}

  // Binds the input manager and clears every latch.
  void Init(CInputMgr* pInput);
  // Selects the detector of kind 3, 4, 6, 7 or 8; other kinds keep the one selected.
  void SetScene(int nKind);
  // This tick's code, 0 for none (also with no detector or no input manager).
  int Poll();

  struct SShortcut {
    uint8_t s_nScan;
    uint8_t s_nCode;
  };

 private:
  typedef int (CSceneShortcut::*Detector)();

  int DetectServerSelect();
  int DetectInformation();
  int DetectWaitingRoom();
  int DetectRoom();
  int DetectBattle();
  // Ctrl+letter shortcuts; bNeedCtrlUp: a latch also waits for Ctrl to be released.
  int DetectCtrlLetters(const SShortcut* pTable, uint32_t nCount, uint32_t* pLatches, int bNeedCtrlUp);

  CInputMgr* m_pInput;
  uint32_t m_bLatch3[3];
  uint32_t m_bLatch4[4];
  uint32_t m_bLatch6[5];
  uint32_t m_bLatch7[12];
  uint32_t m_bLatch8[11];
  Detector m_pfnDetect;
};

#endif
