// The names of system codes against the platform's own headers, and the library's own
// numbers that are system codes against their system names.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "ErrLog.h"
#include "ErrorList.h"

namespace {

// The # operator takes the argument as written, before macro expansion, while the cast sees its
// value: Q7_SYS(WAIT_TIMEOUT) gives {258, "WAIT_TIMEOUT"}. The cast is needed because the headers
// give these codes different types, some of them signed; the NTE_ codes would otherwise be
// negative numbers in a braced list of unsigned keys.
#define Q7_SYS(name) {static_cast<uint32_t>(name), #name}

// Every code the name list may hold, as the platform's headers define it.
const std::map<uint32_t, std::string>& PlatformNames() {
  // Built on the first call and shared from then on. Callers compare an iterator from one call
  // with end() from another, which is valid only because each call returns the same map. A map
  // keeps one entry per number, so of two names with an equal value only one could stay; list the
  // one that SysErrName returns.
  static const std::map<uint32_t, std::string> mNames = {
      Q7_SYS(ERROR_FILE_NOT_FOUND),      Q7_SYS(ERROR_PATH_NOT_FOUND),       Q7_SYS(ERROR_ACCESS_DENIED),
      Q7_SYS(ERROR_INVALID_HANDLE),      Q7_SYS(ERROR_NOT_ENOUGH_MEMORY),    Q7_SYS(ERROR_OUTOFMEMORY),
      Q7_SYS(ERROR_NO_MORE_FILES),       Q7_SYS(ERROR_WRITE_PROTECT),        Q7_SYS(ERROR_SHARING_VIOLATION),
      Q7_SYS(ERROR_LOCK_VIOLATION),      Q7_SYS(ERROR_HANDLE_EOF),           Q7_SYS(ERROR_NOT_SUPPORTED),
      Q7_SYS(ERROR_NETNAME_DELETED),     Q7_SYS(ERROR_FILE_EXISTS),          Q7_SYS(ERROR_INVALID_PARAMETER),
      Q7_SYS(ERROR_BROKEN_PIPE),         Q7_SYS(ERROR_OPEN_FAILED),          Q7_SYS(ERROR_DISK_FULL),
      Q7_SYS(ERROR_CALL_NOT_IMPLEMENTED), Q7_SYS(ERROR_INSUFFICIENT_BUFFER), Q7_SYS(ERROR_INVALID_NAME),
      Q7_SYS(ERROR_DIR_NOT_EMPTY),       Q7_SYS(ERROR_BAD_PATHNAME),         Q7_SYS(ERROR_ALREADY_EXISTS),
      Q7_SYS(WAIT_IO_COMPLETION),        Q7_SYS(ERROR_FILENAME_EXCED_RANGE), Q7_SYS(ERROR_MORE_DATA),
      Q7_SYS(WAIT_TIMEOUT),              Q7_SYS(ERROR_NO_MORE_ITEMS),        Q7_SYS(ERROR_OPERATION_ABORTED),
      Q7_SYS(ERROR_IO_PENDING),          Q7_SYS(ERROR_NOACCESS),             Q7_SYS(ERROR_BADKEY),
      Q7_SYS(ERROR_CANTOPEN),            Q7_SYS(ERROR_CANTREAD),             Q7_SYS(ERROR_CANTWRITE),
      Q7_SYS(ERROR_KEY_DELETED),         Q7_SYS(ERROR_OLD_WIN_VERSION),      Q7_SYS(ERROR_CONNECTION_REFUSED),
      Q7_SYS(ERROR_NETWORK_UNREACHABLE), Q7_SYS(ERROR_HOST_UNREACHABLE),     Q7_SYS(ERROR_PORT_UNREACHABLE),
      Q7_SYS(ERROR_CONNECTION_ABORTED),
      Q7_SYS(WSAEINTR),                  Q7_SYS(WSAEBADF),                   Q7_SYS(WSAEACCES),
      Q7_SYS(WSAEFAULT),                 Q7_SYS(WSAEINVAL),                  Q7_SYS(WSAEMFILE),
      Q7_SYS(WSAEWOULDBLOCK),            Q7_SYS(WSAEINPROGRESS),             Q7_SYS(WSAEALREADY),
      Q7_SYS(WSAENOTSOCK),               Q7_SYS(WSAEDESTADDRREQ),            Q7_SYS(WSAEMSGSIZE),
      Q7_SYS(WSAEPROTOTYPE),             Q7_SYS(WSAENOPROTOOPT),             Q7_SYS(WSAEPROTONOSUPPORT),
      Q7_SYS(WSAESOCKTNOSUPPORT),        Q7_SYS(WSAEOPNOTSUPP),              Q7_SYS(WSAEPFNOSUPPORT),
      Q7_SYS(WSAEAFNOSUPPORT),           Q7_SYS(WSAEADDRINUSE),              Q7_SYS(WSAEADDRNOTAVAIL),
      Q7_SYS(WSAENETDOWN),               Q7_SYS(WSAENETUNREACH),             Q7_SYS(WSAENETRESET),
      Q7_SYS(WSAECONNABORTED),           Q7_SYS(WSAECONNRESET),              Q7_SYS(WSAENOBUFS),
      Q7_SYS(WSAEISCONN),                Q7_SYS(WSAENOTCONN),                Q7_SYS(WSAESHUTDOWN),
      Q7_SYS(WSAETIMEDOUT),              Q7_SYS(WSAECONNREFUSED),            Q7_SYS(WSAEHOSTDOWN),
      Q7_SYS(WSAEHOSTUNREACH),           Q7_SYS(WSASYSNOTREADY),             Q7_SYS(WSAVERNOTSUPPORTED),
      Q7_SYS(WSANOTINITIALISED),         Q7_SYS(WSAEDISCON),                 Q7_SYS(WSAHOST_NOT_FOUND),
      Q7_SYS(WSATRY_AGAIN),              Q7_SYS(WSANO_RECOVERY),             Q7_SYS(WSANO_DATA),
      Q7_SYS(NTE_BAD_UID),               Q7_SYS(NTE_BAD_HASH),               Q7_SYS(NTE_BAD_KEY),
      Q7_SYS(NTE_BAD_LEN),               Q7_SYS(NTE_BAD_DATA),               Q7_SYS(NTE_BAD_ALGID),
      Q7_SYS(NTE_BAD_FLAGS),             Q7_SYS(NTE_BAD_KEY_STATE),          Q7_SYS(NTE_BAD_HASH_STATE),
      Q7_SYS(NTE_NO_MEMORY),             Q7_SYS(NTE_EXISTS),                 Q7_SYS(NTE_PERM),
      Q7_SYS(NTE_BAD_PROVIDER),          Q7_SYS(NTE_BAD_PROV_TYPE),          Q7_SYS(NTE_BAD_KEYSET),
      Q7_SYS(NTE_PROV_TYPE_NOT_DEF),     Q7_SYS(NTE_KEYSET_NOT_DEF),         Q7_SYS(NTE_PROVIDER_DLL_FAIL),
      Q7_SYS(NTE_BAD_KEYSET_PARAM),      Q7_SYS(NTE_FAIL),
  };
  return mNames;
}

#undef Q7_SYS

// The check runs both ways. The sweep catches a name in the list that is wrong or absent from the
// table above, and the last loop catches a table entry that the list lacks or spells differently.
// A code added to one side must therefore be added to the other.
TEST(SysErrName, EveryNameIsThePlatformsNameOfItsNumber) {
  // Every number the list names, over the ranges its codes come from.
  auto Check = [](uint32_t n) {
    const char* pName = Kestal::SysErrName(n);
    // Null means the list has no name for the number, which is the normal case for much of the
    // sweep and no failure.
    if (!pName) return;
    auto it = PlatformNames().find(n);
    // A failed ASSERT leaves only this lambda, so the sweep goes on with the next number. It must
    // come before the next line, which would otherwise dereference end().
    ASSERT_NE(it, PlatformNames().end()) << n << " " << pName;
    // The left side is a std::string, so this compares the text and not two pointers.
    EXPECT_EQ(it->second, pName) << n;
  };
  // Covers the plain system codes and the socket codes, which start at 10000: WSAEINTR is 10004
  // and WSANO_DATA is 11004.
  for (uint32_t n = 0; n < 0x10000; ++n) Check(n);
  // The CryptoAPI codes lie here, from NTE_BAD_UID at 0x80090001 up. The sweep does not see a name
  // given to a number outside these two ranges, so a new family of codes needs a loop of its own.
  for (uint32_t n = 0x80090000u; n < 0x80090100u; ++n) Check(n);
  // And every platform code of the table has its name in the list.
  for (const auto& e : PlatformNames()) EXPECT_STREQ(Kestal::SysErrName(e.first), e.second.c_str());
}

// Each of these system constants is also in the table above, so equal numbers mean that SysErrName
// finds a name for the library's code too: eErrTimeout is 258 and reads as WAIT_TIMEOUT.
TEST(ErrorList, TheLibrarysSystemCodesAreTheSystemsNumbers) {
  const struct {
    // Both columns share one unsigned type, so the enum values and the header constants compare
    // without a sign mismatch.
    uint32_t nOurs;
    uint32_t nSystem;
  } aCases[] = {
      {Kestal::eErrNoMemory, ERROR_NOT_ENOUGH_MEMORY},
      {Kestal::eErrInvalidParameter, ERROR_INVALID_PARAMETER},
      {Kestal::eErrOpenFailed, ERROR_OPEN_FAILED},
      {Kestal::eErrNotImplemented, ERROR_CALL_NOT_IMPLEMENTED},
      {Kestal::eErrBufferTooSmall, ERROR_INSUFFICIENT_BUFFER},
      {Kestal::eErrTimeout, WAIT_TIMEOUT},
      {Kestal::eErrFault, WSAEFAULT},
      {Kestal::eErrAfNoSupport, WSAEAFNOSUPPORT},
      {Kestal::eErrConnReset, WSAECONNRESET},
  };
  for (const auto& c : aCases) EXPECT_EQ(c.nOurs, c.nSystem);
}

}  // namespace
