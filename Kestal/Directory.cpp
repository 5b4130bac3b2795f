/*
 * Lists folders through the system's find handle and builds, empties or refills folder trees on
 * top of that listing. Move and Remove both gather the names in a vector and close the handle
 * before they touch an entry. Remove recurses with a fresh object for each sub-folder, whereas
 * Make needs no listing and works without an object. The three folder operations stop at the first
 * failing step and leave what was done until then in place.
 */
#include "Directory.h"

#include <cstring>
#include <string>
#include <vector>

#include "ErrorList.h"
#include "Mbcs.h"

namespace Kestal {

namespace {
// A name that exists already counts as success, which lets Make walk through parents that are
// already there.
bool MakeOne(const std::string& strPath) {
  return CreateDirectoryA(strPath.c_str(), NULL) || GetLastError() == ERROR_ALREADY_EXISTS;
}

struct SEntry {
  std::string s_strName;
  DWORD s_nAttributes;
};
}  // namespace

CDirectory::CDirectory() : _hFind(INVALID_HANDLE_VALUE), _info() {}

CDirectory::~CDirectory() { Close(); }

DWORD CDirectory::Open(const char* pPattern) {
  if (_hFind != INVALID_HANDLE_VALUE) return eErrArg1;
  if (!pPattern) return eErrArg2;
  _hFind = FindFirstFileA(pPattern, &_info);
  if (_hFind == INVALID_HANDLE_VALUE) return GetLastError();
  return 0;
}

DWORD CDirectory::Find() {
  if (_hFind == INVALID_HANDLE_VALUE) return eErrArg1;
  if (!FindNextFileA(_hFind, &_info)) return GetLastError();
  return 0;
}

void CDirectory::Close() {
  if (_hFind != INVALID_HANDLE_VALUE) {
    FindClose(_hFind);
    _hFind = INVALID_HANDLE_VALUE;
  }
}

int CDirectory::IsOpen() const { return _hFind != INVALID_HANDLE_VALUE; }

const WIN32_FIND_DATAA& CDirectory::GetInfo() const { return _info; }

int CDirectory::IsSelfOrParent(const char* pName) {
  return std::strcmp(pName, ".") == 0 || std::strcmp(pName, "..") == 0;
}

DWORD CDirectory::Make(const char* pPath) {
  if (!pPath) return eErrArg1;
  std::string strPath(pPath);
  ptrdiff_t nColon = Mbcs::FindFirst(pPath, ':');
  size_t nPart = nColon >= 0 ? static_cast<size_t>(nColon) + 1 : 0;  // start of the part
  // For "C:\a\b" the scan starts behind the colon: the '\' at 2 closes an empty part and makes
  // nothing, the one at 4 makes "C:\a\", and the call after the loop makes the whole path.
  // Stepping by whole characters keeps the second byte of a double-byte character from being taken
  // for a '\'.
  for (size_t i = nPart; i < strPath.size(); i += Mbcs::CharLen(pPath + i)) {
    if (pPath[i] != '\\') continue;
    if (i > nPart && !MakeOne(strPath.substr(0, i + 1))) return eDirMakeParent;
    nPart = i + 1;
  }
  if (!MakeOne(strPath)) return eDirMakeLast;
  return 0;
}

DWORD CDirectory::Move(const char* pSource, const char* pTarget, int bMake) {
  if (!pSource) return eErrArg1;
  if (!pTarget) return eErrArg2;
  if (bMake && Make(pTarget) != 0) return eDirMoveTarget;
  std::string strSource(pSource), strTarget(pTarget);
  // An object whose listing is still open fails here too, since Open refuses it; by then the
  // target may already have been made.
  if (Open((strSource + "\\*.*").c_str()) != 0) return eDirMoveNotListed;
  // The whole listing first: moving entries out while it runs could make it skip some.
  std::vector<std::string> vNames;
  DWORD nEnd;
  do {
    if (!IsSelfOrParent(_info.cFileName)) vNames.push_back(_info.cFileName);
  } while ((nEnd = Find()) == 0);
  Close();
  for (const std::string& strName : vNames) {
    std::string strFrom = strSource + "\\" + strName, strTo = strTarget + "\\" + strName;
    if (MoveFileA(strFrom.c_str(), strTo.c_str())) continue;
    DWORD nErr = GetLastError();
    // Only a name collision is worth a second try: the entry in the way is deleted and the move
    // repeated. DeleteFileA does not delete folders, so an existing target folder ends the move
    // with eDirMoveNotDeleted.
    if (nErr != ERROR_ALREADY_EXISTS && nErr != ERROR_FILE_EXISTS) return eDirMoveFailed;
    SetFileAttributesA(strTo.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileA(strTo.c_str())) return eDirMoveNotDeleted;
    if (!MoveFileA(strFrom.c_str(), strTo.c_str())) return eDirMoveRetry;
  }
  // A listing that broke off is reported only now, after the entries it did deliver have been
  // moved.
  if (nEnd != ERROR_NO_MORE_FILES) return eDirMoveRetry;
  return 0;
}

DWORD CDirectory::Remove(const char* pPath) {
  if (!pPath) return eErrArg1;
  std::string strPath(pPath);
  if (Open((strPath + "\\*.*").c_str()) != 0) return eDirRemoveNotListed;
  std::vector<SEntry> vEntries;
  DWORD nEnd;
  do {
    if (!IsSelfOrParent(_info.cFileName))
      vEntries.push_back(SEntry{_info.cFileName, _info.dwFileAttributes});
  } while ((nEnd = Find()) == 0);
  Close();
  for (const SEntry& entry : vEntries) {
    std::string strEntry = strPath + "\\" + entry.s_strName;
    SetFileAttributesA(strEntry.c_str(), FILE_ATTRIBUTE_NORMAL);  // read-only would refuse
    if (entry.s_nAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // A linked folder goes as the link: its target's contents are not ours to delete.
      if (!(entry.s_nAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        // RemoveDirectoryA takes only an empty folder, so the contents have to go first.
        CDirectory sub;
        if (sub.Remove(strEntry.c_str()) != 0) return eDirRemoveEntry;
      }
      if (!RemoveDirectoryA(strEntry.c_str())) return eDirRemoveEntry;
    } else if (!DeleteFileA(strEntry.c_str())) {
      return eDirRemoveEntry;
    }
  }
  return nEnd == ERROR_NO_MORE_FILES ? 0 : nEnd;
}

}  // namespace Kestal
