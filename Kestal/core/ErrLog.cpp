/*
 * Turns error numbers into symbolic names and writes one-line failure messages into a caller's
 * buffer. A name is sought from the narrowest source to the widest: the results of the named
 * operation, then ErrName, then the constant table of system codes, and at last the word
 * "unknown". The message functions end in a single formatter, which skips that search when the
 * caller supplies the name itself.
 */
#include "ErrLog.h"

#include <cstdio>

namespace Kestal {

namespace {
struct SSysErr {
  uint32_t s_nValue;
  const char* s_pName;
};

// System codes the library and the client pass through; the values are the platform's
// (a Windows test holds every row against the platform's own headers).
const SSysErr g_aSysErrors[] = {
    // Win32
    {2, "ERROR_FILE_NOT_FOUND"},
    {3, "ERROR_PATH_NOT_FOUND"},
    {5, "ERROR_ACCESS_DENIED"},
    {6, "ERROR_INVALID_HANDLE"},
    {8, "ERROR_NOT_ENOUGH_MEMORY"},
    {14, "ERROR_OUTOFMEMORY"},
    {18, "ERROR_NO_MORE_FILES"},
    {19, "ERROR_WRITE_PROTECT"},
    {32, "ERROR_SHARING_VIOLATION"},
    {33, "ERROR_LOCK_VIOLATION"},
    {38, "ERROR_HANDLE_EOF"},
    {50, "ERROR_NOT_SUPPORTED"},
    {64, "ERROR_NETNAME_DELETED"},
    {80, "ERROR_FILE_EXISTS"},
    {87, "ERROR_INVALID_PARAMETER"},
    {109, "ERROR_BROKEN_PIPE"},
    {110, "ERROR_OPEN_FAILED"},
    {112, "ERROR_DISK_FULL"},
    {120, "ERROR_CALL_NOT_IMPLEMENTED"},
    {122, "ERROR_INSUFFICIENT_BUFFER"},
    {123, "ERROR_INVALID_NAME"},
    {145, "ERROR_DIR_NOT_EMPTY"},
    {161, "ERROR_BAD_PATHNAME"},
    {183, "ERROR_ALREADY_EXISTS"},
    {192, "WAIT_IO_COMPLETION"},
    {206, "ERROR_FILENAME_EXCED_RANGE"},
    {234, "ERROR_MORE_DATA"},
    {258, "WAIT_TIMEOUT"},
    {259, "ERROR_NO_MORE_ITEMS"},
    {995, "ERROR_OPERATION_ABORTED"},
    {997, "ERROR_IO_PENDING"},
    {998, "ERROR_NOACCESS"},
    {1010, "ERROR_BADKEY"},
    {1011, "ERROR_CANTOPEN"},
    {1012, "ERROR_CANTREAD"},
    {1013, "ERROR_CANTWRITE"},
    {1018, "ERROR_KEY_DELETED"},
    {1150, "ERROR_OLD_WIN_VERSION"},
    {1225, "ERROR_CONNECTION_REFUSED"},
    {1231, "ERROR_NETWORK_UNREACHABLE"},
    {1232, "ERROR_HOST_UNREACHABLE"},
    {1234, "ERROR_PORT_UNREACHABLE"},
    {1236, "ERROR_CONNECTION_ABORTED"},
    // Winsock
    {10004, "WSAEINTR"},
    {10009, "WSAEBADF"},
    {10013, "WSAEACCES"},
    {10014, "WSAEFAULT"},
    {10022, "WSAEINVAL"},
    {10024, "WSAEMFILE"},
    {10035, "WSAEWOULDBLOCK"},
    {10036, "WSAEINPROGRESS"},
    {10037, "WSAEALREADY"},
    {10038, "WSAENOTSOCK"},
    {10039, "WSAEDESTADDRREQ"},
    {10040, "WSAEMSGSIZE"},
    {10041, "WSAEPROTOTYPE"},
    {10042, "WSAENOPROTOOPT"},
    {10043, "WSAEPROTONOSUPPORT"},
    {10044, "WSAESOCKTNOSUPPORT"},
    {10045, "WSAEOPNOTSUPP"},
    {10046, "WSAEPFNOSUPPORT"},
    {10047, "WSAEAFNOSUPPORT"},
    {10048, "WSAEADDRINUSE"},
    {10049, "WSAEADDRNOTAVAIL"},
    {10050, "WSAENETDOWN"},
    {10051, "WSAENETUNREACH"},
    {10052, "WSAENETRESET"},
    {10053, "WSAECONNABORTED"},
    {10054, "WSAECONNRESET"},
    {10055, "WSAENOBUFS"},
    {10056, "WSAEISCONN"},
    {10057, "WSAENOTCONN"},
    {10058, "WSAESHUTDOWN"},
    {10060, "WSAETIMEDOUT"},
    {10061, "WSAECONNREFUSED"},
    {10064, "WSAEHOSTDOWN"},
    {10065, "WSAEHOSTUNREACH"},
    {10091, "WSASYSNOTREADY"},
    {10092, "WSAVERNOTSUPPORTED"},
    {10093, "WSANOTINITIALISED"},
    {10101, "WSAEDISCON"},
    {11001, "WSAHOST_NOT_FOUND"},
    {11002, "WSATRY_AGAIN"},
    {11003, "WSANO_RECOVERY"},
    {11004, "WSANO_DATA"},
    // CryptoAPI (the packet cipher's provider)
    {0x80090001u, "NTE_BAD_UID"},
    {0x80090002u, "NTE_BAD_HASH"},
    {0x80090003u, "NTE_BAD_KEY"},
    {0x80090004u, "NTE_BAD_LEN"},
    {0x80090005u, "NTE_BAD_DATA"},
    {0x80090008u, "NTE_BAD_ALGID"},
    {0x80090009u, "NTE_BAD_FLAGS"},
    {0x8009000Bu, "NTE_BAD_KEY_STATE"},
    {0x8009000Cu, "NTE_BAD_HASH_STATE"},
    {0x8009000Eu, "NTE_NO_MEMORY"},
    {0x8009000Fu, "NTE_EXISTS"},
    {0x80090010u, "NTE_PERM"},
    {0x80090013u, "NTE_BAD_PROVIDER"},
    {0x80090014u, "NTE_BAD_PROV_TYPE"},
    {0x80090016u, "NTE_BAD_KEYSET"},
    {0x80090017u, "NTE_PROV_TYPE_NOT_DEF"},
    {0x80090019u, "NTE_KEYSET_NOT_DEF"},
    {0x8009001Du, "NTE_PROVIDER_DLL_FAIL"},
    {0x8009001Fu, "NTE_BAD_KEYSET_PARAM"},
    {0x80090020u, "NTE_FAIL"},
};

// A kind other than the two named here, even a value outside the enum, prints as "none".
const char* KindTag(EFailKind eKind) {
  switch (eKind) {
    case eFailInput:
      return "input";
    case eFailEnv:
      return "env";
    default:
      return "none";
  }
}
}  // namespace

// A linear scan, so rows need no order, though the first of two equal values would win. Returns
// null when no row matches, which lets a caller try another source.
const char* SysErrName(uint32_t nErr) {
  for (const SSysErr& e : g_aSysErrors)
    if (e.s_nValue == nErr) return e.s_pName;
  return 0;
}

// ErrName goes first, so its answer wins for a number that the system table holds too. The result
// is never null.
const char* ErrNameAny(uint32_t nErr) {
  if (const char* p = ErrName(nErr)) return p;
  if (const char* p = SysErrName(nErr)) return p;
  return "unknown";
}

// The operation is asked first because small results repeat: 1 is eThreadNotMade from a thread's
// Start but eBufNoMemory from a buffer's Open.
const char* ErrNameOf(const char* pOp, uint32_t nErr) {
  if (const char* p = ResultName(pOp, nErr)) return p;
  return ErrNameAny(nErr);
}

int FormatFail(char* pBuf, int nSize, EFailKind eKind, const char* pWhere, const char* pCall,
               uint32_t nErr) {
  return FormatFailNamed(pBuf, nSize, eKind, pWhere, pCall, 0, nErr);
}

// pCall serves twice, as printed text and as the key of the name search. For "Load", "CreateFile",
// error 5 and eFailEnv, with the name found in the system table, the text is "Load: CreateFile
// failed: ERROR_ACCESS_DENIED (5) [env]".
int FormatFailNamed(char* pBuf, int nSize, EFailKind eKind, const char* pWhere, const char* pCall,
                    const char* pName, uint32_t nErr) {
  // Even an empty message needs one byte for its terminator.
  if (!pBuf || nSize < 1) return 0;
  int n = std::snprintf(pBuf, static_cast<size_t>(nSize), "%s: %s failed: %s (%lu) [%s]",
                        pWhere ? pWhere : "?", pCall ? pCall : "?", pName ? pName : ErrNameOf(pCall, nErr),
                        static_cast<unsigned long>(nErr), KindTag(eKind));
  // After a formatting error the buffer's content cannot be relied on, so it is made an empty
  // string.
  if (n < 0) {
    pBuf[0] = 0;
    return 0;
  }
  // snprintf returns the length the whole text would need, not what it stored. A 40-character
  // message in a 16-byte buffer is cut, and 15 is returned, the characters really present before
  // the terminator.
  return n < nSize ? n : nSize - 1;
}

}  // namespace Kestal
