// CComModule: the state of one in-process COM server: its instance handle, the count of
// live objects and of server locks (DllCanUnloadNow answers S_OK when both are 0), and its
// own path. One per DLL, a static object; Init from DllMain's attach. Counts on any thread.
#ifndef Q7_COM_COMMODULE_H
#define Q7_COM_COMMODULE_H

#include <windows.h>

class CComModule {
 public:
  static void Init(HINSTANCE hInstance);
  static HINSTANCE GetInstance();
  // The module's full path (ANSI); empty before Init.
  static const char* GetPath();
  static const wchar_t* GetPathW();

  static void ObjectCreated();
  static void ObjectDestroyed();
  static void Lock();
  static void Unlock();
  static LONG GetObjectCount();
  static LONG GetLockCount();
  // S_OK when no object lives and no lock is held, else S_FALSE.
  static HRESULT CanUnloadNow();

 private:
  CComModule();
};

#endif
