// CWarningWindow: the game's one modal message box, window id 3: the dialog image
// "windows\warning\warning_dialog.dms" with up to five centred black lines, shown over any
// screen and closed by a press on it or by Esc. Owns the image and its 6 x 12 font; the
// services are the application's. Main thread: Load at start-up, attached to the window
// manager; screens call OnShow, ShowError (message 0) or ShowNotice (message 35).
#ifndef Q7_UI_WARNINGWINDOW_H
#define Q7_UI_WARNINGWINDOW_H

#include "Font.h"
#include "WarningCore.h"
#include "Window.h"

class CEditBox;
class CNetworkMgr;
class CSoundList;

// What Load takes from the application; every pointer may be null except the engine
// and the input manager (no network manager: ShowError and ShowNotice show nothing).
struct SWarningServices {
  CNetworkMgr* s_pNetwork;
  CSpeedEngineManager* s_pEngine;
  CInputMgr* s_pInput;
  CEditBox* s_pChatBox;   // the application's first edit box (slot 0)
  CSoundList* s_pSounds;
  const char* s_pFontFace;
  IWarningHost* s_pHost;  // the application: m_bWaveOn and SetState on closing
};

class CWarningWindow : public CWindow {
 public:
  static const int32_t kHomeX = 255;
  static const int32_t kHomeY = 192;
  static const int32_t kDragHeight = 30;

  CWarningWindow();
  ~CWarningWindow() override;

  // The services, the dialog image, the font, Create at (255, 192) hidden, mode 1; 0 when
  // the image cannot be loaded (the window is left empty).
  int Load(const SWarningServices& services, int32_t nOwnerFlag);
  // Loads the dialog image as the body image; 0 when it fails.
  int Load(CSpeedEngineManager* pEngine, CInputMgr* pInput) override;
  // Mode 1: the close check, then the input of the tick is reset (the screen sees none).
  void Process() override;
  void DrawContents() override;
  // A visible warning takes the whole tick: the close check runs on the press before the
  // title drag could start.
  void Update(SWindowMouse& mouse) override;

  // Up to five texts (null entries leave their line empty), then Popup.
  virtual void OnShow(const char* p0, const char* p1, const char* p2, const char* p3, const char* p4);
  // Mode 1's close check: a press strictly inside the window, or Esc, closes it.
  virtual void OnOk();
  // Active, the warning sound, to the front, shown at its home.
  virtual void Popup();

  // The error of the message at the network manager's read index (message 0).
  void ShowError();
  // The operator notice of the message at the read index (message 35).
  void ShowNotice();
  // The same for a payload in hand.
  void ShowErrorData(const uint8_t* pData, uint32_t nLen);
  void ShowNoticeData(const uint8_t* pData, uint32_t nLen);

  // 0: nothing is checked or drawn; 1: the close check and the lines; other values keep.
  void SetMode(int32_t nMode);
  int32_t GetMode() const { return m_nMode; }
  // Opening or closing steps of the popup (chat box, application state).
  void SetActive(int32_t bActive);
  int32_t IsActive() const { return m_Switch.IsActive(); }
  // Hidden without the closing steps.
  void Hide() { Show(false); }

  const CWarningLines& GetLines() const { return m_Lines; }

 private:
  // The chat edit box behind IWarningChatBox.
  class CChatLink : public IWarningChatBox {
   public:
    CChatLink() : m_pBox(0) {}
    int32_t IsActive() const override;
    void Activate() override;
    void Deactivate() override;
    CEditBox* m_pBox;
  };

  typedef void (CWarningWindow::*PfnMode)();
  void DrawLines();
  void Idle() {}

  CNetworkMgr* m_pNetwork;
  CSoundList* m_pSounds;
  IWarningHost* m_pHost;
  CChatLink m_Chat;
  CFont m_Font;
  int32_t m_nMode;
  int32_t m_nOwnerFlag;  // kept, not used
  CWarningLines m_Lines;
  CWarningSwitch m_Switch;
  PfnMode m_pfnProcess;
  PfnMode m_pfnDraw;
};

#endif
