// Kestal::CDirectory: a listing of the entries matching a file pattern, and the folder
// operations Make (a path with its parents), Move (every entry of a folder into
// another) and Remove (every entry of a folder). Owns the find handle (Close frees it).
// One thread at a time. Open, then Find until it fails, then Close; Move and Remove
// need a closed object and close it again.
#ifndef KESTAL_DIRECTORY_H
#define KESTAL_DIRECTORY_H

#include <windows.h>

#include "ErrorList.h"
#include "KestalApi.h"

namespace Kestal {

class KESTAL_API CDirectory {
 public:
  CDirectory();
  ~CDirectory();

  // Starts a listing; its first entry becomes current. 0, 901 open already, 902 no
  // pattern, else the system error (2 or 3 when nothing matches).
  DWORD Open(const char* pPattern);
  // The next entry becomes current. 0, 901 closed, else the system error (18 at the end).
  DWORD Find();
  // Ends the listing when open; idempotent.
  void Close();
  int IsOpen() const;
  // The current entry; valid after a successful Open or Find.
  const WIN32_FIND_DATAA& GetInfo() const;
  // Non-zero for "." and "..", a folder's own entries; any other name (even one
  // beginning with '.') is a real entry.
  static int IsSelfOrParent(const char* pName);

  // Creates every folder along pPath (a drive prefix "X:" is not created); a folder that
  // exists counts as made. 0, 901 no path, eDirMakeParent (1) a parent failed,
  // eDirMakeLast (2) the last folder failed.
  static DWORD Make(const char* pPath);
  // Moves every entry of pSource into pTarget (made first with bMake), replacing
  // entries of the same name. 0; 901 no source, 902 no target, eDirMoveTarget (1)
  // target not made, eDirMoveNotListed (2) source not listed, eDirMoveRetry (3) a retried
  // move failed or the listing broke off, eDirMoveNotDeleted (4) an existing target not
  // deleted, eDirMoveFailed (5) a move failed.
  DWORD Move(const char* pSource, const char* pTarget, int bMake);
  // Deletes every entry of the folder pPath (sub-folders with their contents); the
  // folder itself stays. 0; 901 no path, eDirRemoveNotListed (2) not listed,
  // eDirRemoveEntry (1) an entry failed, else the system error of a listing that broke off.
  DWORD Remove(const char* pPath);

 private:
  CDirectory(const CDirectory&);
  CDirectory& operator=(const CDirectory&);

  HANDLE _hFind;
  WIN32_FIND_DATAA _info;
};

}  // namespace Kestal

#endif
