// CMessageLoop: a thread's message loop with message filters (a filter that takes a
// message keeps it from translation and dispatch) and idle hooks (run when the queue has
// emptied, until one says it has nothing more to do). One per UI thread, registered for
// the thread while it runs (Current). Filters and hooks are not owned.
#ifndef Q7_WINDOW_MESSAGELOOP_H
#define Q7_WINDOW_MESSAGELOOP_H

#include <windows.h>

#include <vector>

class IMessageFilter {
 public:
  virtual ~IMessageFilter() {}
  // True when the message was taken (dialog navigation, accelerators ...).
  virtual bool PreTranslateMessage(MSG* pMsg) = 0;
};

class IIdleHandler {
 public:
  virtual ~IIdleHandler() {}
  // True when it wants to be called again before the next message.
  virtual bool OnIdle() = 0;
};

class CMessageLoop {
 public:
  CMessageLoop();
  ~CMessageLoop();
  void AddFilter(IMessageFilter* p);
  void RemoveFilter(IMessageFilter* p);
  void AddIdleHandler(IIdleHandler* p);
  void RemoveIdleHandler(IIdleHandler* p);

  // Makes this the calling thread's loop (Current); Unregister undoes it.
  void Register();
  void Unregister();
  static CMessageLoop* Current();

  // Runs until WM_QUIT; returns its wParam (the exit code), or -1 when GetMessage fails.
  int Run();

 private:
  bool PreTranslate(MSG* pMsg);
  bool Idle();
  std::vector<IMessageFilter*> m_vFilters;
  std::vector<IIdleHandler*> m_vIdle;
  CMessageLoop* m_pPrevious;
  bool m_bRegistered;
};

#endif
