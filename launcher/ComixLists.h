// CComixLists: the comics panel's two lists, the weekly top 10 and the new releases (10 rows
// of 100 bytes each), and the external data object shared with the workers' threads
// through the global interface table. The frame owns it: Create on the window thread while
// the frame creates its windows; each fetch runs on its worker's thread under one lock, so
// the two workers' open...close sequences never interleave; the panel reads rows unlocked.
#ifndef Q7_LAUNCHER_COMIXLISTS_H
#define Q7_LAUNCHER_COMIXLISTS_H

#include <windows.h>

#include <stdint.h>

#include "ComixText.h"

// Declared here only: the COM headers clash with the window layer's IMessageFilter.
struct IDispatch;

class CComixLists {
 public:
  CComixLists();
  virtual ~CComixLists();

  // Creates the object through the process's CExtClient, once per run; a missing class is
  // registered again from "Q7Ext.dll" beside the program, silently, and the creation tried
  // once more. The creation's HRESULT (S_OK: created flag 1), or -2 after a processor fault.
  HRESULT Create();
  // Withdraws the object from the interface table; the created flag goes back to 0.
  void Release();
  // On a worker's thread (COM initialised): a new reference to the object for that
  // thread's apartment, which the caller releases; 0 when the object is not created.
  IDispatch* GetInterface();

  // On the worker's thread: -1 when not created, E_FAIL when open answered below 0, 0
  // after a fetch (row 0 keeps the placeholder when no row came).
  HRESULT FetchWeeklyTop10(IDispatch* pComix);
  HRESULT FetchNewComix(IDispatch* pComix);

  int32_t m_nReserved;  // always 0
  int32_t m_nCreated;
  char m_aTop10[ComixText::eRows][ComixText::eRowBytes];
  char m_aNewComix[ComixText::eRows][ComixText::eRowBytes];

 private:
  // The rows cleared, the placeholder in row 0, then the procedure's rows (cut by the
  // list's rule) under the lock.
  HRESULT Fetch(IDispatch* pComix, const wchar_t* pProcedure, char (*pRows)[ComixText::eRowBytes], bool bNew);
  CRITICAL_SECTION m_Lock;  // one open...close sequence at a time
  DWORD m_nTableCookie;     // the object's entry in the global interface table; 0 none
  CComixLists(const CComixLists&);
  CComixLists& operator=(const CComixLists&);
};

#endif
