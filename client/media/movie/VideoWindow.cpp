/*
 * Plays a media file in its own top-level window through a DirectShow filter graph. Create makes
 * the window, OpenClip settles the file name, and PlayMovieInWindow builds the graph, ties it to
 * the window and runs it. The graph reports back by posting WM_GRAPHNOTIFY, which WndProc routes
 * to HandleGraphEvent, where a finished clip is started over. CloseClip takes the graph down and
 * returns to ePlayInit, ready for another name. COM must be started on the calling thread before a
 * clip is opened.
 */
#include "VideoWindow.h"

#include <commdlg.h>

#include <cstdio>
#include <string>

#include "AppSys.h"
#include "ComRelease.h"
#include "PlayerTitle.h"

namespace {

const char kCaption[] = "PlayWnd Sample";
// The basic-audio volume of a muted clip (0 is full volume).
const LONG kVolumeMuted = -10000;
const char kClassName[] = "Q7PlayWnd";

void Box(const char* pText) { AppMessageBox(nullptr, pText, kCaption, MB_OK); }

void BoxHr(const char* pFormat, HRESULT hr) {
  char szText[512];
  std::snprintf(szText, sizeof(szText), pFormat, unsigned(hr));
  Box(szText);
}

const char kFilter[] =
    "Video Files (*.avi; *.qt; *.mov; *.mpg; *.mpeg; *.m1v)\0*.avi; *.qt; *.mov; *.mpg; *.mpeg; *.m1v\0"
    "Audio files (*.wav; *.mpa; *.mp2; *.mp3; *.au; *.aif; *.aiff; *.snd)\0"
    "*.wav; *.mpa; *.mp2; *.mp3; *.au; *.aif; *.aiff; *.snd\0"
    "MIDI Files (*.mid, *.midi, *.rmi)\0*.mid; *.midi; *.rmi\0"
    "Image Files (*.jpg, *.bmp, *.gif, *.tga)\0*.jpg; *.bmp; *.gif; *.tga\0"
    "All Files (*.*)\0*.*;\0\0";

}  // namespace

CVideoWindow::CVideoWindow()
    : m_hApp(nullptr),
      m_pGB(nullptr),
      m_pMC(nullptr),
      m_pME(nullptr),
      m_pMS(nullptr),
      m_pMP(nullptr),
      m_pVW(nullptr),
      m_pBV(nullptr),
      m_pBA(nullptr),
      m_pFS(nullptr),
      m_nPlayState(ePlayInit),
      m_bAudioOnly(FALSE),
      m_bFullScreen(FALSE),
      m_hDrain(nullptr),
      m_nVolume(0),
      m_dRate(1.0),
      m_nRegister(0),
      m_bStartFolderGiven(FALSE),
      m_pfnClipName(&CVideoWindow::DialogSource),
      m_pClipNameContext(this) {
  m_szFile[0] = '\0';
}

CVideoWindow::~CVideoWindow() { Destroy(); }

BOOL CVideoWindow::Create(HINSTANCE hInstance) {
  if (m_hApp != nullptr) return TRUE;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = &CVideoWindow::WndProc;
  wc.hInstance = hInstance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kClassName;
  RegisterClassA(&wc);  // already registered by an earlier player: fine
  m_hApp = CreateWindowExA(0, kClassName, "PlayWnd Media Player", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                           CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, nullptr, nullptr, hInstance, nullptr);
  if (m_hApp == nullptr) return FALSE;
  // Stored only after creation, so messages sent while the window is being made find a null
  // pointer in WndProc and get default handling.
  SetWindowLongPtrA(m_hApp, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  return TRUE;
}

void CVideoWindow::Destroy() {
  if (m_pGB != nullptr) CloseClip();
  if (m_hApp != nullptr) {
    // The link is cut first: DestroyWindow sends messages of its own, and they must not reach an
    // object that is going away.
    SetWindowLongPtrA(m_hApp, GWLP_USERDATA, 0);
    DestroyWindow(m_hApp);
    m_hApp = nullptr;
  }
}

void CVideoWindow::SetClipNameSource(PFNCLIPNAME pfnSource, void* pContext) {
  m_pfnClipName = pfnSource != nullptr ? pfnSource : &CVideoWindow::DialogSource;
  // DialogSource casts its context back to a CVideoWindow, so going back to the dialog must also
  // put this back and ignore pContext.
  m_pClipNameContext = pfnSource != nullptr ? pContext : this;
}

BOOL CVideoWindow::DialogSource(void* pContext, HWND, char* pName, int) {
  return static_cast<CVideoWindow*>(pContext)->GetClipFileName(pName);
}

// Reports a failed call in a message box and returns true, so calls can be chained and stop at the
// first failure. For E_FAIL from Run the text is FAILED(hr=0x80004005) in pMC->Run(). pCall
// becomes part of a printf format, so it must not contain a percent sign.
bool CVideoWindow::Failed(HRESULT hr, const char* pCall) {
  if (SUCCEEDED(hr)) return false;
  std::string format = std::string("FAILED(hr=0x%x) in ") + pCall + "\n";
  BoxHr(format.c_str(), hr);
  return true;
}

// Asks for a name only while m_szFile is empty. A cancelled or refused choice leaves it empty, so
// the next call asks again.
void CVideoWindow::OpenClip() {
  if (m_szFile[0] == '\0') {
    UpdateMainTitle();
    InitPlayerWindow();
    ShowWindow(m_hApp, SW_SHOWNORMAL);
    SetForegroundWindow(m_hApp);
    char szName[MAX_PATH] = "";
    if (!m_pfnClipName(m_pClipNameContext, m_hApp, szName, MAX_PATH)) return;
    szName[MAX_PATH - 1] = '\0';
    if (IsAsxPlaylist(szName)) {
      Box("ASX Playlists are not supported by this application.\n\nPlease select a valid media file.");
      return;
    }
    lstrcpynA(m_szFile, szName, MAX_PATH);
  }
  m_nPlayState = ePlayStopped;
  m_nVolume = 0;
  // A failure can leave some interfaces already taken; CloseClip releases those and clears the
  // name.
  if (FAILED(PlayMovieInWindow(m_szFile))) CloseClip();
}

BOOL CVideoWindow::GetClipFileName(char* pName) {
  OPENFILENAMEA ofn = {};
  pName[0] = '\0';
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = m_hApp;
  ofn.lpstrFilter = kFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = pName;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrTitle = "Open Media File...";
  ofn.lpstrDefExt = "*";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  // Only the first dialog names a start folder, the root of the current drive; later ones leave
  // the choice to the system.
  if (!m_bStartFolderGiven) {
    ofn.lpstrInitialDir = "\\";
    m_bStartFolderGiven = TRUE;
  }
  if (GetOpenFileNameA(&ofn)) return TRUE;
  // Zero means the user cancelled, which is not an error.
  DWORD nError = CommDlgExtendedError();
  if (nError != 0) BoxHr("GetClipFileName Failed! Error=0x%x\r\n", HRESULT(nError));
  return FALSE;
}

// Returns true when the clip has no picture; the caller stores the result in m_bAudioOnly. The
// graph hands out its video interfaces even for sound alone, and get_Visible then answers
// E_NOINTERFACE. Other failures are reported but still count as video.
bool CVideoWindow::CheckVisibility() {
  if (m_pVW == nullptr || m_pBV == nullptr) return true;
  long nVisible = 0;
  HRESULT hr = m_pVW->get_Visible(&nVisible);
  if (hr == E_NOINTERFACE) return true;
  if (FAILED(hr)) BoxHr("Failed(%08lx) in pVW->get_Visible()!\r\n", hr);
  return false;
}

// Builds the graph in stages and returns at the first failure, leaving the members filled so far
// for OpenClip to clean up through CloseClip. m_nPlayState becomes ePlayRunning only after Run
// succeeds.
HRESULT CVideoWindow::PlayMovieInWindow(const char* pFile) {
  WCHAR wszFile[MAX_PATH];
  if (MultiByteToWideChar(CP_ACP, 0, pFile, -1, wszFile, MAX_PATH) == 0) wszFile[0] = 0;
  UpdateWindow(m_hApp);
  HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                reinterpret_cast<void**>(&m_pGB));
  if (Failed(hr, "CoCreateInstance(CLSID_FilterGraph, NULL, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, (void **)&pGB)")) {
    m_pGB = nullptr;
    return hr;
  }
  if (Failed(hr = m_pGB->RenderFile(wszFile, nullptr), "pGB->RenderFile(wFile, NULL)") ||
      Failed(hr = m_pGB->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_pMC)),
             "pGB->QueryInterface(IID_IMediaControl, (void **)&pMC)") ||
      Failed(hr = m_pGB->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&m_pME)),
             "pGB->QueryInterface(IID_IMediaEventEx, (void **)&pME)") ||
      Failed(hr = m_pGB->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&m_pMS)),
             "pGB->QueryInterface(IID_IMediaSeeking, (void **)&pMS)") ||
      Failed(hr = m_pGB->QueryInterface(IID_IMediaPosition, reinterpret_cast<void**>(&m_pMP)),
             "pGB->QueryInterface(IID_IMediaPosition, (void **)&pMP)") ||
      Failed(hr = m_pGB->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&m_pVW)),
             "pGB->QueryInterface(IID_IVideoWindow, (void **)&pVW)") ||
      Failed(hr = m_pGB->QueryInterface(IID_IBasicVideo, reinterpret_cast<void**>(&m_pBV)),
             "pGB->QueryInterface(IID_IBasicVideo, (void **)&pBV)") ||
      Failed(hr = m_pGB->QueryInterface(IID_IBasicAudio, reinterpret_cast<void**>(&m_pBA)),
             "pGB->QueryInterface(IID_IBasicAudio, (void **)&pBA)")) {
    return hr;
  }
  m_bAudioOnly = CheckVisibility();
  if (Failed(hr = m_pME->SetNotifyWindow(reinterpret_cast<OAHWND>(m_hApp), WM_GRAPHNOTIFY, 0),
             "pME->SetNotifyWindow((OAHWND)ghApp, WM_GRAPHNOTIFY, 0)")) {
    return hr;
  }
  if (!m_bAudioOnly) {
    if (Failed(hr = m_pVW->put_Owner(reinterpret_cast<OAHWND>(m_hApp)), "pVW->put_Owner((OAHWND)ghApp)") ||
        Failed(hr = m_pVW->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
               "pVW->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)") ||
        Failed(hr = InitVideoWindow(1, 1), "InitVideoWindow(1, 1)")) {
      return hr;
    }
    // Frame stepping is optional: m_pFS stays set only if the graph can step, and a null m_pFS
    // makes the step methods do nothing.
    if (SUCCEEDED(m_pGB->QueryInterface(IID_IVideoFrameStep, reinterpret_cast<void**>(&m_pFS))) &&
        m_pFS->CanStep(0, nullptr) != S_OK) {
      ReleaseCom(m_pFS);
    }
  } else if (Failed(hr = InitPlayerWindow(), "InitPlayerWindow()")) {
    return hr;
  }
  ShowWindow(m_hApp, SW_SHOWNORMAL);
  UpdateWindow(m_hApp);
  SetForegroundWindow(m_hApp);
  SetFocus(m_hApp);
  m_bFullScreen = FALSE;
  m_dRate = 1.0;
  UpdateMainTitle();
  hr = AddGraphToRot();
  // Playback does not depend on the registration, so a failure is reported and the clip still
  // runs.
  if (FAILED(hr)) BoxHr("Failed to register filter graph with ROT!  hr=0x%x", hr);
  if (Failed(hr = m_pMC->Run(), "pMC->Run()")) return hr;
  m_nPlayState = ePlayRunning;
  return S_OK;
}

HRESULT CVideoWindow::InitVideoWindow(int nMultiplier, int nDivisor) {
  if (m_pBV == nullptr || nDivisor == 0) return S_OK;
  long nWidth = 0, nHeight = 0;
  HRESULT hr = m_pBV->GetVideoSize(&nWidth, &nHeight);
  if (FAILED(hr) || hr == E_NOINTERFACE) return S_OK;  // audio only
  // Multiplying before dividing keeps fractions: 640 by 3/2 gives 1920 / 2 = 960, while 3 / 2
  // first would round to 1 and leave 640.
  nWidth = nWidth * nMultiplier / nDivisor;
  nHeight = nHeight * nMultiplier / nDivisor;
  SetWindowPos(m_hApp, nullptr, 0, 0, nWidth + 2 * GetSystemMetrics(SM_CXBORDER),
               nHeight + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYBORDER),
               SWP_NOMOVE | SWP_NOOWNERZORDER | SWP_NOZORDER);
  RECT rc;
  GetClientRect(m_hApp, &rc);
  return m_pVW != nullptr ? m_pVW->SetWindowPosition(rc.left, rc.top, rc.right, rc.bottom) : S_OK;
}

HRESULT CVideoWindow::InitPlayerWindow() {
  return SetWindowPos(m_hApp, nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOOWNERZORDER | SWP_NOZORDER)
             ? S_OK
             : HRESULT_FROM_WIN32(GetLastError());
}

// The video window has its own rectangle and does not follow the player's size by itself, so
// WndProc calls this on size and move messages.
void CVideoWindow::MoveVideoWindow() {
  if (m_pVW == nullptr || m_bAudioOnly) return;
  RECT rc;
  GetClientRect(m_hApp, &rc);
  Failed(m_pVW->SetWindowPosition(rc.left, rc.top, rc.right, rc.bottom),
         "pVW->SetWindowPosition(rect.left, rect.top, rect.right, rect.bottom)");
}

void CVideoWindow::PauseClip() {
  if (m_pMC == nullptr) return;
  if (m_nPlayState == ePlayPaused || m_nPlayState == ePlayStopped) {
    if (SUCCEEDED(m_pMC->Run())) m_nPlayState = ePlayRunning;
  } else if (SUCCEEDED(m_pMC->Pause())) {
    m_nPlayState = ePlayPaused;
  }
  UpdateMainTitle();
}

void CVideoWindow::StopClip() {
  if (m_pMC == nullptr || m_pMS == nullptr) return;
  if (m_nPlayState != ePlayPaused && m_nPlayState != ePlayRunning) return;
  HRESULT hr = m_pMC->Stop();
  if (FAILED(hr)) BoxHr("Failed(0x%08lx) to stop media clip!\r\n", hr);
  m_nPlayState = ePlayStopped;
  LONGLONG nStart = 0;
  hr = m_pMS->SetPositions(&nStart, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
  if (FAILED(hr)) BoxHr("Failed(0x%08lx) to reset media clip!\r\n", hr);
  // The graph is now paused, but m_nPlayState stays ePlayStopped, so the next PauseClip runs the
  // clip.
  m_pMC->Pause();  // shows the first frame
  UpdateMainTitle();
}

// Also cleans up a half-built graph, so any interface may be null here. The graph is stopped
// before its interfaces are released, and the cleared name makes the next OpenClip ask again.
void CVideoWindow::CloseClip() {
  if (m_pMC != nullptr) m_pMC->Stop();
  m_nPlayState = ePlayStopped;
  // Makes MoveVideoWindow return early if a size or move message arrives during the teardown.
  m_bAudioOnly = TRUE;
  m_bFullScreen = FALSE;
  ReleaseInterfaces();
  m_szFile[0] = '\0';
  m_nPlayState = ePlayInit;
  if (m_hApp != nullptr) InvalidateRect(m_hApp, nullptr, TRUE);
  UpdateMainTitle();
  InitPlayerWindow();
}

void CVideoWindow::ReleaseInterfaces() {
  if (m_pVW != nullptr) {
    // Hidden first, since a window without an owner could otherwise show up on the desktop;
    // detached before the release so that it sends no more messages to the player.
    m_pVW->put_Visible(OAFALSE);
    m_pVW->put_Owner(OAHWND(0));
  }
  if (m_pME != nullptr) m_pME->SetNotifyWindow(OAHWND(0), 0, 0);
  // The running object table holds a strong reference, so without this the graph would outlive the
  // releases below.
  RemoveGraphFromRot();
  ReleaseCom(m_pFS);
  ReleaseCom(m_pBA);
  ReleaseCom(m_pBV);
  ReleaseCom(m_pVW);
  ReleaseCom(m_pMP);
  ReleaseCom(m_pMS);
  ReleaseCom(m_pME);
  ReleaseCom(m_pMC);
  ReleaseCom(m_pGB);
}

HRESULT CVideoWindow::ToggleMute() {
  if (m_pBA == nullptr) return S_OK;
  long nVolume = 0;
  HRESULT hr = m_pBA->get_Volume(&nVolume);
  if (FAILED(hr)) {
    BoxHr("Failed to read audio volume!  hr=0x%x\r\n", hr);
    return hr;
  }
  // Volume runs from -10000 (silence) to 0 in hundredths of a decibel. Only 0 gets muted: 0
  // becomes -10000, while -10000 and a value between, such as -3000, both become 0.
  m_nVolume = nVolume == 0 ? kVolumeMuted : 0;
  if (Failed(hr = m_pBA->put_Volume(m_nVolume), "pBA->put_Volume(g_lVolume)")) return hr;
  UpdateMainTitle();
  return hr;
}

// Goes by the mode the video window reports, not by m_bFullScreen. Entering saves the old message
// drain in m_hDrain, and leaving puts it back after the mode has changed.
HRESULT CVideoWindow::ToggleFullScreen() {
  if (m_bAudioOnly || m_pVW == nullptr) return S_OK;
  long nMode = 0;
  HRESULT hr;
  if (Failed(hr = m_pVW->get_FullScreenMode(&nMode), "pVW->get_FullScreenMode(&lMode)")) return hr;
  if (nMode == OAFALSE) {
    // Keys and clicks of the full-screen window go to the player while it lasts.
    Failed(m_pVW->get_MessageDrain(reinterpret_cast<OAHWND*>(&m_hDrain)),
           "pVW->get_MessageDrain((OAHWND *) &hDrain)");
    Failed(m_pVW->put_MessageDrain(reinterpret_cast<OAHWND>(m_hApp)), "pVW->put_MessageDrain((OAHWND) ghApp)");
    nMode = OATRUE;
    if (Failed(hr = m_pVW->put_FullScreenMode(nMode), "pVW->put_FullScreenMode(lMode)")) return hr;
    m_bFullScreen = TRUE;
  } else {
    nMode = OAFALSE;
    if (Failed(hr = m_pVW->put_FullScreenMode(nMode), "pVW->put_FullScreenMode(lMode)")) return hr;
    Failed(m_pVW->put_MessageDrain(reinterpret_cast<OAHWND>(m_hDrain)), "pVW->put_MessageDrain((OAHWND) hDrain)");
    if (Failed(hr = m_pVW->SetWindowForeground(-1), "pVW->SetWindowForeground(-1)")) return hr;
    SetForegroundWindow(m_hApp);
    SetFocus(m_hApp);
    m_bFullScreen = FALSE;
  }
  return hr;
}

HRESULT CVideoWindow::StepOneFrame() {
  if (m_pFS == nullptr) return S_OK;
  if (m_nPlayState != ePlayPaused) PauseClip();
  return m_pFS->Step(1, nullptr);
}

HRESULT CVideoWindow::StepFrames(int nFrames) {
  // The sign is checked before the cast, as -1 would become 4294967295 frames; CanStep then
  // refuses counts the graph cannot step in one go.
  if (m_pFS == nullptr || nFrames <= 0 || m_pFS->CanStep(DWORD(nFrames), nullptr) != S_OK) return S_OK;
  if (m_nPlayState != ePlayPaused) PauseClip();
  return m_pFS->Step(DWORD(nFrames), nullptr);
}

HRESULT CVideoWindow::ModifyRate(double dDelta) {
  if (m_pMP == nullptr || dDelta == 0.0) return S_OK;
  double dRate = 0.0;
  HRESULT hr = m_pMP->get_Rate(&dRate);
  if (FAILED(hr)) return hr;
  // A dDelta of 0.25 takes 1.0 to 1.25; a dDelta of -1.0 gives 0.0, so the call returns
  // E_INVALIDARG and the old rate stays.
  dRate += dDelta;
  // Zero or negative rates are refused by the graph and would stop the clip.
  if (dRate <= 0.0) return E_INVALIDARG;
  hr = m_pMP->put_Rate(dRate);
  if (SUCCEEDED(hr)) {
    m_dRate = dRate;
    UpdateMainTitle();
  }
  return hr;
}

HRESULT CVideoWindow::SetRate(double dRate) {
  if (m_pMP == nullptr) return S_OK;
  if (dRate <= 0.0) return E_INVALIDARG;
  HRESULT hr = m_pMP->put_Rate(dRate);
  if (SUCCEEDED(hr)) {
    m_dRate = dRate;
    UpdateMainTitle();
  }
  return hr;
}

HRESULT CVideoWindow::HandleGraphEvent() {
  if (m_pME == nullptr) return S_OK;
  long nCode = 0;
  LONG_PTR nParam1 = 0, nParam2 = 0;
  HRESULT hr = S_OK;
  // One message may stand for several queued events, so the queue is drained until GetEvent, which
  // does not wait here, fails on an empty queue.
  while (SUCCEEDED(m_pME->GetEvent(&nCode, &nParam1, &nParam2, 0))) {
    // Event parameters can own memory and must be freed for each event; nCode is a plain number
    // and can still be tested afterwards.
    hr = m_pME->FreeEventParams(nCode, nParam1, nParam2);
    if (nCode == EC_COMPLETE && m_pMS != nullptr) {
      // The clip loops: back to the start, or stop and run again when seeking fails.
      LONGLONG nStart = 0;
      hr = m_pMS->SetPositions(&nStart, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
      if (FAILED(hr) && m_pMC != nullptr) {
        m_pMC->Stop();
        m_pMC->Run();
      }
    }
  }
  return hr;
}

void CVideoWindow::WaitForCompletion() {
  if (m_pME == nullptr) return;
  long nCode = 0;
  // Blocks the calling thread with no time limit; a graph that is not running makes the call
  // return at once with an error, which is ignored.
  m_pME->WaitForCompletion(INFINITE, &nCode);
}

void CVideoWindow::UpdateMainTitle() {
  if (m_hApp == nullptr) return;
  std::string title = PlayerTitle(m_szFile, m_bAudioOnly != FALSE, m_nVolume == kVolumeMuted,
                                  m_nPlayState == ePlayPaused, m_dRate);
  SetWindowTextA(m_hApp, title.c_str());
}

HRESULT CVideoWindow::AddGraphToRot() {
  IRunningObjectTable* pRot = nullptr;
  HRESULT hr = GetRunningObjectTable(0, &pRot);
  if (FAILED(hr)) return hr;
  WCHAR wszName[64];
  // A graph at 0x00a51200 in process 0x1234 becomes FilterGraph 00a51200 pid 00001234, the form
  // graph viewers look for; its 33 characters fit the buffer.
  swprintf(wszName, 64, L"FilterGraph %08x pid %08x", unsigned(reinterpret_cast<DWORD_PTR>(m_pGB)),
           unsigned(GetCurrentProcessId()));
  IMoniker* pMoniker = nullptr;
  hr = CreateItemMoniker(L"!", wszName, &pMoniker);
  if (SUCCEEDED(hr)) {
    hr = pRot->Register(ROTFLAGS_REGISTRATIONKEEPSALIVE, m_pGB, pMoniker, &m_nRegister);
    if (FAILED(hr)) m_nRegister = 0;
    pMoniker->Release();
  }
  pRot->Release();
  return hr;
}

void CVideoWindow::RemoveGraphFromRot() {
  if (m_nRegister == 0) return;
  IRunningObjectTable* pRot = nullptr;
  if (SUCCEEDED(GetRunningObjectTable(0, &pRot))) {
    pRot->Revoke(m_nRegister);
    pRot->Release();
  }
  m_nRegister = 0;
}

LRESULT CALLBACK CVideoWindow::WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Null before Create has stored the object and after Destroy has cleared it.
  CVideoWindow* pSelf = reinterpret_cast<CVideoWindow*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
  if (pSelf != nullptr) {
    switch (nMsg) {
      case WM_GRAPHNOTIFY:
        pSelf->HandleGraphEvent();
        return 0;
      case WM_SIZE:
      case WM_MOVE:
        pSelf->MoveVideoWindow();
        break;
      case WM_CLOSE:
        // Returning 0 below keeps the default handler from destroying the window; it is only
        // hidden, and OpenClip can show it again.
        pSelf->CloseClip();
        ShowWindow(hWnd, SW_HIDE);
        return 0;
    }
  }
  return DefWindowProcA(hWnd, nMsg, wParam, lParam);
}
