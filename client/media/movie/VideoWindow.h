// A self-contained media player on a DirectShow filter graph: asks for a clip, builds
// the graph, shows the video in a child window of its player window (or plays sound
// only), with run/pause, stop, mute, full screen, frame steps and rate in the title.
// Owns the player window and every graph interface. Main thread: Create, OpenClip, the
// controls (the window procedure forwards graph events), CloseClip, Destroy.
#ifndef Q7_MEDIA_MOVIE_VIDEOWINDOW_H
#define Q7_MEDIA_MOVIE_VIDEOWINDOW_H

#include <windows.h>
#include <dshow.h>

// Asks for a clip into pName (nChars); FALSE when none was chosen.
typedef BOOL (*PFNCLIPNAME)(void* pContext, HWND hOwner, char* pName, int nChars);

// Graph events reach the player window as this message.
const UINT WM_GRAPHNOTIFY = WM_USER + 13;

enum EPlayState { ePlayStopped = 0, ePlayPaused = 1, ePlayRunning = 2, ePlayInit = 3 };

class CVideoWindow {
 public:
  CVideoWindow();
  ~CVideoWindow();

  // Registers the window class and creates the hidden 800x600 player window; FALSE on failure.
  BOOL Create(HINSTANCE hInstance);
  // Closes the clip and destroys the window; idempotent.
  void Destroy();
  // Replaces the open-file dialog (tests give a path); null restores the dialog.
  void SetClipNameSource(PFNCLIPNAME pfnSource, void* pContext);

  // Asks for a file when none is set, then plays it; a failure closes the clip.
  void OpenClip();
  // The open-file dialog; FALSE when cancelled (a dialog error also shows a box).
  BOOL GetClipFileName(char* pName);
  // Builds and runs the graph for the file; a failed step returns its code after a box.
  HRESULT PlayMovieInWindow(const char* pFile);
  HRESULT InitVideoWindow(int nMultiplier, int nDivisor);
  HRESULT InitPlayerWindow();
  void MoveVideoWindow();
  void PauseClip();
  void StopClip();
  // Stops, releases the graph and clears the file name (ePlayInit).
  void CloseClip();
  HRESULT ToggleMute();
  HRESULT ToggleFullScreen();
  HRESULT StepOneFrame();
  HRESULT StepFrames(int nFrames);
  HRESULT ModifyRate(double dDelta);
  HRESULT SetRate(double dRate);
  // Drains the graph's events; a finished clip starts again from the beginning.
  HRESULT HandleGraphEvent();
  // Waits without limit for the graph to finish.
  void WaitForCompletion();
  void UpdateMainTitle();

  HWND GetWindow() const { return m_hApp; }
  const char* GetFileName() const { return m_szFile; }
  int GetPlayState() const { return m_nPlayState; }
  BOOL IsAudioOnly() const { return m_bAudioOnly; }
  double GetRate() const { return m_dRate; }

 private:
  static LRESULT CALLBACK WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
  static BOOL DialogSource(void* pContext, HWND hOwner, char* pName, int nChars);
  // Shows "FAILED(hr=0x..) in <call>\n" when hr failed; returns whether it did.
  bool Failed(HRESULT hr, const char* pCall);
  bool CheckVisibility();
  HRESULT AddGraphToRot();
  void RemoveGraphFromRot();
  void ReleaseInterfaces();

  HWND m_hApp;
  char m_szFile[MAX_PATH];
  IGraphBuilder* m_pGB;
  IMediaControl* m_pMC;
  IMediaEventEx* m_pME;
  IMediaSeeking* m_pMS;
  IMediaPosition* m_pMP;
  IVideoWindow* m_pVW;
  IBasicVideo* m_pBV;
  IBasicAudio* m_pBA;
  IVideoFrameStep* m_pFS;
  int m_nPlayState;
  BOOL m_bAudioOnly;
  BOOL m_bFullScreen;
  HWND m_hDrain;
  LONG m_nVolume;
  double m_dRate;
  DWORD m_nRegister;
  BOOL m_bStartFolderGiven;
  PFNCLIPNAME m_pfnClipName;
  void* m_pClipNameContext;
};

#endif
