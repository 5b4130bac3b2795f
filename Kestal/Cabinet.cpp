/*
 * Unpacks cabinet files through the Windows FDI decoder, which does its memory, file and progress
 * work through the static callbacks here. Open creates the decoder, IsCabinet checks a file and
 * remembers its path, and Extract unpacks that remembered path below the folder given to
 * SetDestination. During Extract the decoder calls _Notify for each stored file; it finds the
 * object again through the user pointer and opens the output file. Names that RelativeName rejects
 * are skipped and counted, while other failures to create an output end the run.
 */
#include "Cabinet.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "RelativeName.h"
#include "Directory.h"
#include "ErrorList.h"
#include "Mbcs.h"

namespace Kestal {

namespace {
// The C library's open flags and permissions, as the decoder hands them to _Open.
enum : int {
  kWrOnly = 0x0001, kRdWr = 0x0002, kAppend = 0x0008, kRandom = 0x0010, kSequential = 0x0020,
  kTemporary = 0x0040, kCreate = 0x0100, kTrunc = 0x0200, kExcl = 0x0400, kShortLived = 0x1000,
  kText = 0x4000, kBinary = 0x8000
};
enum : int { kPermWrite = 0x0080, kPermRead = 0x0100 };

void SlashesToBackslashes(char* p) {
  for (; *p; ++p) {
    if (*p == '/') *p = '\\';
  }
}

// Steps by whole characters, since in some double-byte code pages the second byte of a character
// can equal a backslash.
int CountBackslashes(const char* p) {
  int n = 0;
  for (; *p; p += Mbcs::CharLen(p)) n += *p == '\\';
  return n;
}

// The decoder's operation codes are passed through under the result list's names.
constexpr bool Same(uint32_t nOurs, int nFdi) { return nOurs == static_cast<uint32_t>(nFdi); }
// OperError returns the decoder's codes untranslated, so a differing value must stop the build.
static_assert(Same(eCabNotFound, FDIERROR_CABINET_NOT_FOUND) && Same(eCabNotACabinet, FDIERROR_NOT_A_CABINET) &&
                  Same(eCabUnknownVersion, FDIERROR_UNKNOWN_CABINET_VERSION) &&
                  Same(eCabCorrupt, FDIERROR_CORRUPT_CABINET) && Same(eCabAllocFail, FDIERROR_ALLOC_FAIL) &&
                  Same(eCabBadCompression, FDIERROR_BAD_COMPR_TYPE) && Same(eCabDecompressFail, FDIERROR_MDI_FAIL) &&
                  Same(eCabTargetFile, FDIERROR_TARGET_FILE) &&
                  Same(eCabReserveMismatch, FDIERROR_RESERVE_MISMATCH) &&
                  Same(eCabWrongCabinet, FDIERROR_WRONG_CABINET) && Same(eCabUserAbort, FDIERROR_USER_ABORT),
              "the result list holds the decoder's codes");

// The fallback covers a failure for which the decoder recorded no code.
DWORD OperError(const ERF& erf, DWORD nFallback) {
  return erf.erfOper ? static_cast<DWORD>(erf.erfOper) : nFallback;
}
}  // namespace

CCabinet::CCabinet()
    : _hFdi(0), _erf(), _hCab(-1), _info(), _strDestination(), _strCabinet(), _nRefused(0) {}

CCabinet::~CCabinet() { Close(); }

DWORD CCabinet::Open(int nCpuType) {
  if (_hFdi) return eErrArg1;
  std::memset(&_erf, 0, sizeof(_erf));
  // The decoder keeps the address of _erf and writes later errors there, so the structure has to
  // live as long as the context.
  _hFdi = FDICreate(_AllocX(), _FreeX(), _OpenX(), _ReadX(), _WriteX(), _CloseX(), _SeekX(),
                    nCpuType, &_erf);
  if (!_hFdi) return OperError(_erf, eCabAllocFail);
  return 0;
}

void CCabinet::Close() {
  // The null test lets the destructor run after an explicit Close without destroying the context
  // twice.
  if (_hFdi) {
    FDIDestroy(_hFdi);
    _hFdi = 0;
  }
}

void CCabinet::SetDestination(const char* pFolder) { _strDestination = pFolder ? pFolder : ""; }

DWORD CCabinet::IsCabinet(const char* pPath) {
  if (!_hFdi) return eErrArg1;
  if (!pPath) return eErrArg2;
  // A writable copy, because _Open changes slashes to backslashes in place.
  std::vector<char> vPath(pPath, pPath + std::strlen(pPath) + 1);
  // Cleared so that a refusal made by _Open itself, such as an overlong path, yields
  // eErrOpenFailed and not a stale system code.
  SetLastError(0);
  _hCab = _OpenX()(vPath.data(), kBinary | kSequential, kPermRead);
  if (_hCab == -1) {
    DWORD nErr = GetLastError();
    return nErr ? nErr : static_cast<DWORD>(eErrOpenFailed);
  }
  std::memset(&_erf, 0, sizeof(_erf));
  std::memset(&_info, 0, sizeof(_info));
  BOOL bCab = FDIIsCabinet(_hFdi, _hCab, &_info);
  _CloseX()(_hCab);
  _hCab = -1;
  if (!bCab) return OperError(_erf, eCabNotACabinet);
  // Stored only on success and after _Open has normalised the slashes, which lets Extract split
  // the path at a backslash alone. A failed check keeps the earlier path.
  _strCabinet.assign(vPath.data());
  return 0;
}

DWORD CCabinet::Extract() {
  if (!_hFdi) return eErrArg1;
  std::vector<char> vPath(_strCabinet.begin(), _strCabinet.end());
  vPath.push_back(0);
  ptrdiff_t nSep = Mbcs::FindLast(vPath.data(), '\\');
  std::string strFolder, strName;
  if (nSep >= 0) {
    strFolder.assign(vPath.data(), static_cast<size_t>(nSep) + 1);
    strName.assign(vPath.data() + nSep + 1);
  } else {
    strName.assign(vPath.data());
  }
  std::vector<char> vFolder(strFolder.begin(), strFolder.end()), vName(strName.begin(), strName.end());
  vFolder.push_back(0);
  vName.push_back(0);
  std::memset(&_erf, 0, sizeof(_erf));
  // The count covers one run, so GetRefused must be read before the next Extract.
  _nRefused = 0;
  if (!FDICopy(_hFdi, vName.data(), vFolder.data(), 0, _NotifyX(), NULL, this))
    return OperError(_erf, eCabUserAbort);
  return 0;
}

DWORD CCabinet::GetRefused() const { return _nRefused; }

const FDICABINETINFO& CCabinet::GetInfo() const { return _info; }

PFNALLOC CCabinet::_AllocX() { return &_Alloc; }
PFNFREE CCabinet::_FreeX() { return &_Free; }
PFNOPEN CCabinet::_OpenX() { return &_Open; }
PFNREAD CCabinet::_ReadX() { return &_Read; }
PFNWRITE CCabinet::_WriteX() { return &_Write; }
PFNSEEK CCabinet::_SeekX() { return &_Seek; }
PFNCLOSE CCabinet::_CloseX() { return &_Close; }
PFNFDINOTIFY CCabinet::_NotifyX() { return &_Notify; }

FNALLOC(CCabinet::_Alloc) { return std::malloc(cb); }

FNFREE(CCabinet::_Free) { std::free(pv); }

// Maps C library open flags onto CreateFileA and returns the handle as an integer, or -1. Text
// mode is refused because cabinet data must pass through unchanged. The path buffer must be
// writable.
FNOPEN(CCabinet::_Open) {
  if (!pszFile || std::strlen(pszFile) > _cPathMax || (oflag & kText)) return -1;
  SlashesToBackslashes(pszFile);
  DWORD nAccess = GENERIC_READ;
  if (oflag & kWrOnly) {
    nAccess = GENERIC_WRITE;
  } else if (oflag & kRdWr) {
    nAccess = GENERIC_READ | GENERIC_WRITE;
  } else {
    // A read-only open also lets others read the file, whatever permissions were passed.
    pmode |= kPermRead;
  }
  DWORD nShare = ((pmode & kPermRead) ? FILE_SHARE_READ : 0) | ((pmode & kPermWrite) ? FILE_SHARE_WRITE : 0);
  DWORD nFlags = FILE_ATTRIBUTE_NORMAL;
  if (oflag & kRandom) nFlags |= FILE_FLAG_RANDOM_ACCESS;
  if (oflag & kSequential) nFlags |= FILE_FLAG_SEQUENTIAL_SCAN;
  DWORD nDisposition;
  if (oflag & kCreate) {
    if (oflag & kTemporary) nFlags |= FILE_FLAG_DELETE_ON_CLOSE;
    if (oflag & kShortLived) nFlags |= FILE_ATTRIBUTE_TEMPORARY;
    // A read-only attribute would make the deletion below fail.
    SetFileAttributesA(pszFile, FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(pszFile);
    // One backslash, as in C:\a.txt, means the parent is the drive root and there is nothing to
    // make; C:\out\a.txt has two, so C:\out is made.
    if (CountBackslashes(pszFile) >= 2) {
      std::string strParent(pszFile, static_cast<size_t>(Mbcs::FindLast(pszFile, '\\')));
      CDirectory::Make(strParent.c_str());
    }
    nDisposition = (oflag & kExcl) ? CREATE_NEW : (oflag & kTrunc) ? CREATE_ALWAYS : OPEN_ALWAYS;
  } else {
    nDisposition = (oflag & kTrunc) ? TRUNCATE_EXISTING : OPEN_EXISTING;
  }
  HANDLE h = CreateFileA(pszFile, nAccess, nShare, NULL, nDisposition, nFlags, NULL);
  if (h == INVALID_HANDLE_VALUE) return -1;
  // The invalid value can also be the low half of a real position, so the last error decides.
  if ((oflag & kAppend) && SetFilePointer(h, 0, NULL, FILE_END) == INVALID_SET_FILE_POINTER &&
      GetLastError() != NO_ERROR) {
    CloseHandle(h);
    return -1;
  }
  return reinterpret_cast<INT_PTR>(h);
}

FNREAD(CCabinet::_Read) {
  DWORD nDone = 0;
  // All bits set is the decoder's failure value; a count of 0 is simply the end of the file.
  if (!ReadFile(reinterpret_cast<HANDLE>(hf), pv, cb, &nDone, NULL)) return 0xFFFFFFFFu;
  return nDone;
}

FNWRITE(CCabinet::_Write) {
  DWORD nDone = 0;
  if (!WriteFile(reinterpret_cast<HANDLE>(hf), pv, cb, &nDone, NULL)) return 0xFFFFFFFFu;
  return nDone;
}

FNCLOSE(CCabinet::_Close) { return CloseHandle(reinterpret_cast<HANDLE>(hf)) ? 0 : -1; }

FNSEEK(CCabinet::_Seek) {
  // Indexed by the C library's seek origin: 0 start, 1 current position, 2 end.
  static const DWORD aMethod[] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
  if (seektype < 0 || seektype > 2) return -1;
  // Reset first, so that an old error is not mistaken for a failed seek.
  SetLastError(NO_ERROR);
  DWORD nPos = SetFilePointer(reinterpret_cast<HANDLE>(hf), dist, NULL, aMethod[seektype]);
  if (nPos == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return -1;
  return static_cast<__LONG32>(nPos);
}

FNFDINOTIFY(CCabinet::_Notify) {
  // The pointer is the one Extract gave to FDICopy.
  CCabinet* pSelf = static_cast<CCabinet*>(pfdin->pv);
  switch (fdint) {
    case fdintCOPY_FILE:
      // The cabinet says per file whether its name is UTF-8 or in the ANSI code page.
      if (pfdin->attribs & _A_NAME_IS_UTF) return pSelf->_NotifyFileCopyUtf8(pfdin->psz1);
      return pSelf->_NotifyFileCopy(pfdin->psz1);
    case fdintCLOSE_FILE_INFO:
      pSelf->_NotifyFileClose(pfdin->hf);
      return TRUE;
    default:
      // For the other notices 0 tells the decoder to carry on.
      return 0;
  }
}

// Returns the open output handle, 0 to skip this file, or -1 to end the whole extraction.
INT_PTR CCabinet::_NotifyFileCopy(char* pName) {
  if (!RelativeName::IsSafe(pName)) {
    ++_nRefused;
    return 0;
  }
  std::string strPath = _strDestination + "\\";
  size_t nBase = strPath.size();
  strPath += pName;
  // Checked before any folder is made: a file refused here must leave nothing behind.
  if (strPath.size() > _cPathMax) return -1;
  // Every folder along the stored name, below the destination.
  for (size_t i = nBase; i < strPath.size(); ++i) {
    if (strPath[i] != '\\' && strPath[i] != '/') continue;
    std::string strFolder = strPath.substr(0, i + 1);
    // An existing folder is normal, since several files may share it.
    if (!CreateDirectoryA(strFolder.c_str(), NULL) && GetLastError() != ERROR_ALREADY_EXISTS)
      return -1;
  }
  std::vector<char> vPath(strPath.begin(), strPath.end());
  vPath.push_back(0);
  return _OpenX()(vPath.data(), kBinary | kCreate | kSequential | kWrOnly, kPermRead | kPermWrite);
}

namespace {

// pText of code page nCodePage as UTF-16; false for bytes that are no text of it.
bool ToWide(UINT nCodePage, const char* pText, std::wstring* pOut) {
  pOut->clear();
  if (*pText == 0) return true;
  const int n = MultiByteToWideChar(nCodePage, MB_ERR_INVALID_CHARS, pText, -1, NULL, 0);
  if (n <= 0) return false;
  std::vector<wchar_t> v(static_cast<size_t>(n));
  if (MultiByteToWideChar(nCodePage, MB_ERR_INVALID_CHARS, pText, -1, v.data(), n) != n) return false;
  pOut->assign(v.data());
  return true;
}

}  // namespace

INT_PTR CCabinet::_NotifyFileCopyUtf8(char* pName) {
  // The same rules as an ANSI name, on the wide calls: the ANSI ones would take the
  // UTF-8 bytes for code-page characters and make other names.
  std::wstring strPath, strName;
  // The name is checked as stored, before conversion. Malformed UTF-8 counts as a refused name and
  // skips just this file.
  if (!RelativeName::IsSafe(pName) || !ToWide(CP_UTF8, pName, &strName)) {
    ++_nRefused;
    return 0;
  }
  // The destination came in as ANSI text, so it is converted from that code page before the two
  // are joined. A failure here would affect every such file, so it ends the run.
  if (!ToWide(CP_ACP, _strDestination.c_str(), &strPath)) return -1;
  strPath += L"\\";
  const size_t nBase = strPath.size();
  strPath += strName;
  // Counted in UTF-16 units here, in bytes for an ANSI name.
  if (strPath.size() > _cPathMax) return -1;
  for (size_t i = nBase; i < strPath.size(); ++i) {
    if (strPath[i] != L'\\' && strPath[i] != L'/') continue;
    const std::wstring strFolder = strPath.substr(0, i + 1);
    if (!CreateDirectoryW(strFolder.c_str(), NULL) && GetLastError() != ERROR_ALREADY_EXISTS) return -1;
  }
  // As _Open makes an output file: a file there already is replaced.
  SetFileAttributesW(strPath.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(strPath.c_str());
  HANDLE h = CreateFileW(strPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, NULL);
  return h == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<INT_PTR>(h);
}

// Serves both copy routines, since each returns a plain system handle.
void CCabinet::_NotifyFileClose(INT_PTR hFile) { _CloseX()(hFile); }

}  // namespace Kestal
