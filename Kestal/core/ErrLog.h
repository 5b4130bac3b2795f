// One form for every failure line the library and the client write to a log:
//   "CThdNetwork::StartWith: WSASocket failed: WSAEADDRINUSE (10048) [env]"
// Platform-free; callers hand the line to their own log (CFile::Logging, a test sink).
// Three kinds of failure are kept apart (EFailKind, ErrorList.h): programmer bugs are
// asserts and never become log lines; bad outside input (a damaged file, a hostile
// packet: the object keeps its state, the peer is dropped) is tagged [input]; the
// environment (a refused system call, no memory, a busy port: soft, the caller may
// retry) is tagged [env].
#ifndef KESTAL_ERRLOG_H
#define KESTAL_ERRLOG_H

#include <cstdint>
#include "ErrorList.h"
#include "KestalApi.h"

namespace Kestal {

// Name of a number: the library's own list first, then the system error codes the
// library meets (Win32, Winsock, CryptoAPI); "unknown" when it is in neither. Never null.
KESTAL_API const char* ErrNameAny(uint32_t nErr);
// As ErrNameAny, but operation pOp's own small results first ("CDirectory::Make" 2 is
// eDirMakeLast, not ERROR_FILE_NOT_FOUND). pOp may be null. Never null.
KESTAL_API const char* ErrNameOf(const char* pOp, uint32_t nErr);
// Name of a system error code the library meets ("WSAEADDRINUSE"), or 0.
KESTAL_API const char* SysErrName(uint32_t nErr);

// Writes "<pWhere>: <pCall> failed: <name> (<nErr>) [input|env]" into pBuf, cut to
// nSize - 1 bytes and always terminated; the name is ErrNameOf(pCall, nErr). Null texts
// print as "?". Returns the length written (0 when pBuf is null or nSize < 1).
KESTAL_API int FormatFail(char* pBuf, int nSize, EFailKind eKind, const char* pWhere,
                          const char* pCall, uint32_t nErr);
// The same line with the name taken from the caller's own list of numbers (a client
// that gives small numbers meanings of its own); a null name is looked up as above.
KESTAL_API int FormatFailNamed(char* pBuf, int nSize, EFailKind eKind, const char* pWhere,
                               const char* pCall, const char* pName, uint32_t nErr);

}  // namespace Kestal

#endif
