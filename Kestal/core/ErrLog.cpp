#include "ErrLog.h"

#include <cstdio>

#include "ErrorList.h"

namespace Kestal {

namespace {
struct SSysErr {
  uint32_t s_nValue;
  const char* s_pName;
};

// System codes the library and the client pass through; the values are the platform's.
const SSysErr g_aSysErrors[] = {
    {2, "ERROR_FILE_NOT_FOUND"},     {3, "ERROR_PATH_NOT_FOUND"},
    {5, "ERROR_ACCESS_DENIED"},      {6, "ERROR_INVALID_HANDLE"},
    {8, "ERROR_NOT_ENOUGH_MEMORY"},  {14, "ERROR_OUTOFMEMORY"},
    {32, "ERROR_SHARING_VIOLATION"}, {80, "ERROR_FILE_EXISTS"},
    {122, "ERROR_INSUFFICIENT_BUFFER"}, {183, "ERROR_ALREADY_EXISTS"},
    {995, "ERROR_OPERATION_ABORTED"}, {997, "ERROR_IO_PENDING"},
    {1232, "ERROR_HOST_UNREACHABLE"}, {1234, "ERROR_PORT_UNREACHABLE"},
    {10004, "WSAEINTR"},             {10009, "WSAEBADF"},
    {10013, "WSAEACCES"},            {10014, "WSAEFAULT"},
    {10022, "WSAEINVAL"},            {10024, "WSAEMFILE"},
    {10035, "WSAEWOULDBLOCK"},       {10036, "WSAEINPROGRESS"},
    {10037, "WSAEALREADY"},          {10038, "WSAENOTSOCK"},
    {10040, "WSAEMSGSIZE"},          {10048, "WSAEADDRINUSE"},
    {10049, "WSAEADDRNOTAVAIL"},     {10050, "WSAENETDOWN"},
    {10051, "WSAENETUNREACH"},       {10053, "WSAECONNABORTED"},
    {10055, "WSAENOBUFS"},           {10056, "WSAEISCONN"},
    {10057, "WSAENOTCONN"},          {10058, "WSAESHUTDOWN"},
    {10060, "WSAETIMEDOUT"},         {10061, "WSAECONNREFUSED"},
    {10065, "WSAEHOSTUNREACH"},      {10091, "WSASYSNOTREADY"},
    {10092, "WSAVERNOTSUPPORTED"},   {10093, "WSANOTINITIALISED"},
    {11001, "WSAHOST_NOT_FOUND"},
};
}  // namespace

const char* SysErrName(uint32_t nErr) {
  for (const SSysErr& e : g_aSysErrors)
    if (e.s_nValue == nErr) return e.s_pName;
  return 0;
}

const char* ErrNameAny(uint32_t nErr) {
  if (const char* p = ErrName(nErr)) return p;
  if (const char* p = SysErrName(nErr)) return p;
  return "unknown";
}

int FormatFail(char* pBuf, int nSize, EFailKind eKind, const char* pWhere, const char* pCall,
               uint32_t nErr) {
  return FormatFailNamed(pBuf, nSize, eKind, pWhere, pCall, 0, nErr);
}

int FormatFailNamed(char* pBuf, int nSize, EFailKind eKind, const char* pWhere, const char* pCall,
                    const char* pName, uint32_t nErr) {
  if (!pBuf || nSize < 1) return 0;
  int n = std::snprintf(pBuf, static_cast<size_t>(nSize), "%s: %s failed: %s (%lu) [%s]",
                        pWhere ? pWhere : "?", pCall ? pCall : "?", pName ? pName : ErrNameAny(nErr),
                        static_cast<unsigned long>(nErr), eKind == eFailInput ? "input" : "env");
  if (n < 0) {
    pBuf[0] = 0;
    return 0;
  }
  return n < nSize ? n : nSize - 1;
}

}  // namespace Kestal
