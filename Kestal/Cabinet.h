// Kestal::CCabinet: unpacks a cabinet (.cab) into a destination folder over the
// system's decoder (FDI, cabinet.dll), re-creating the sub-folders of the stored names;
// a name that would leave the destination is refused and the rest extracted. Owns the
// decoder context (Close frees it). One thread; the callbacks run on it. Open,
// SetDestination, IsCabinet, Extract (any number of times), Close.
#ifndef KESTAL_CABINET_H
#define KESTAL_CABINET_H

#include <windows.h>

#include <fdi.h>

#include <string>

#include "ErrorList.h"
#include "KestalApi.h"

namespace Kestal {

class KESTAL_API CCabinet {
 public:
  static const size_t _cPathMax = 1023;  // longest path the open callback accepts

  CCabinet();
  virtual ~CCabinet();

  // Creates the decoder context for FDI's processor type nCpuType. 0, 901 open
  // already, else the decoder's operation error.
  DWORD Open(int nCpuType);
  // Destroys the context when held; idempotent.
  void Close();
  // The folder files are extracted below (no trailing '\').
  void SetDestination(const char* pFolder);
  // 0 when pPath ('/' read as '\') is a cabinet, which is then remembered for Extract;
  // 901 not open, 902 no path, the system error when the file cannot be opened
  // (eErrOpenFailed when it left none), else the decoder's operation error
  // (eCabNotACabinet, 2). The remembered path stays.
  DWORD IsCabinet(const char* pPath);
  // Extracts the remembered cabinet. 0, 901 not open, else the decoder's operation error
  // (eCabUserAbort, 11, when a folder or an output file could not be made).
  DWORD Extract();
  // Files of the last Extract refused because their name would leave the destination.
  DWORD GetRefused() const;
  const FDICABINETINFO& GetInfo() const;

  static FNALLOC(_Alloc);
  static FNFREE(_Free);
  // Opens by the C library's open flags; the system file handle, or -1.
  static FNOPEN(_Open);
  static FNREAD(_Read);
  static FNWRITE(_Write);
  static FNCLOSE(_Close);
  static FNSEEK(_Seek);
  static FNFDINOTIFY(_Notify);

 protected:
  // The callbacks handed to the decoder; a derived class may return others.
  virtual PFNALLOC _AllocX();
  virtual PFNFREE _FreeX();
  virtual PFNOPEN _OpenX();
  virtual PFNREAD _ReadX();
  virtual PFNWRITE _WriteX();
  virtual PFNSEEK _SeekX();
  virtual PFNCLOSE _CloseX();
  virtual PFNFDINOTIFY _NotifyX();
  // The output handle for the stored name pName; 0 skips the file (a refused name),
  // -1 ends the extraction (the path is too long, or a folder or the file could not be
  // made); the length is checked before any folder is made.
  virtual INT_PTR _NotifyFileCopy(char* pName);
  // The same for a name the cabinet marks as UTF-8: checked alike, made through the wide
  // calls; an invalid UTF-8 name is refused.
  virtual INT_PTR _NotifyFileCopyUtf8(char* pName);
  // Closes an output file; the stored date, time and attributes are not applied.
  virtual void _NotifyFileClose(INT_PTR hFile);

 private:
  CCabinet(const CCabinet&);
  CCabinet& operator=(const CCabinet&);

  HFDI _hFdi;
  ERF _erf;
  INT_PTR _hCab;
  FDICABINETINFO _info;
  std::string _strDestination;
  std::string _strCabinet;
  DWORD _nRefused;
};

}  // namespace Kestal

#endif
