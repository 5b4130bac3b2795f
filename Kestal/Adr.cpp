/*
 * Resolves, compares and classifies IPv4 addresses, lists the machine's own, and starts and stops
 * Winsock. The socket calls here need a successful CWinSock::Open first, since Winsock refuses
 * them before start-up. A CAdr holds the family, type and protocol that Set turns into resolver
 * hints, and the address bytes that the other calls fill or read in place. Results are 0 or an
 * error code, from the resolver, Winsock or the shared error list.
 */
#include "Adr.h"

#include <ws2tcpip.h>

#include <stdio.h>
#include <string.h>

#include "ErrorList.h"

namespace Kestal {

namespace {
const int kFamilyIpV4 = 2;
const int kFamilyIpV6 = 23;
}  // namespace

// The address travels inside messages as 28 bytes.
static_assert(sizeof(CAdr) == 28, "CAdr is a 28-byte record");

const unsigned char CAdr::_aMax[5] = {127, 191, 223, 239, 255};
const DWORD CAdrList::_cMaxAdr;
const unsigned long CWinSock::_cFlagIsInitial;

CAdr::CAdr(int nType, int nFamily)
    : _nFamily(nFamily), _nType(nType), _nProtocol(nType == 1 ? 6 : 17), _sa() {}

DWORD CAdr::SetEx(int nFamily, int nType, int nProtocol) {
  if (nFamily != kFamilyIpV4) return eErrArg1;
  if (nType != 1 && nType != 2) return eErrArg2;
  if (nProtocol != 6 && nProtocol != 17) return eErrArg3;
  _nFamily = nFamily;
  _nType = nType;
  _nProtocol = nProtocol;
  return 0;
}

DWORD CAdr::Set(WORD nPort, const char* pHost, int nNumeric) {
  // An IPv6 answer would not fit the 16-byte field.
  if (_nFamily != kFamilyIpV4) return eErrAfNoSupport;
  addrinfo hints;
  memset(&hints, 0, sizeof(hints));
  hints.ai_family = _nFamily;
  hints.ai_socktype = _nType;
  hints.ai_protocol = _nProtocol;
  hints.ai_flags = !pHost ? AI_PASSIVE : (nNumeric ? AI_NUMERICHOST : AI_CANONNAME);
  // Room for the longest port, 65535, with its terminator.
  char szPort[8];
  snprintf(szPort, sizeof(szPort), "%u", static_cast<unsigned>(nPort));
  addrinfo* pList = 0;
  int nErr = getaddrinfo(pHost, szPort, &hints, &pList);
  if (nErr != 0) return static_cast<DWORD>(nErr);
  DWORD nResult = eErrAfNoSupport;
  for (addrinfo* p = pList; p; p = p->ai_next) {
    // The size test guards the fixed-length copy below, which would otherwise read past a shorter
    // answer. The first fitting answer wins.
    if (p->ai_family != _nFamily || !p->ai_addr || p->ai_addrlen < sizeof(sockaddr_in)) continue;
    memcpy(&_sa, p->ai_addr, sizeof(_sa));
    nResult = 0;
    break;
  }
  // Reached with or without a match, so the resolver's list is released either way.
  freeaddrinfo(pList);
  return nResult;
}

void CAdr::SetPortA(WORD nPortNet) { reinterpret_cast<sockaddr_in*>(&_sa)->sin_port = nPortNet; }

DWORD CAdr::SetMeFromSock(SOCKET s) {
  int nLen = sizeof(_sa);
  return getsockname(s, &_sa, &nLen) == 0 ? 0 : static_cast<DWORD>(WSAGetLastError());
}

DWORD CAdr::GetDotIp(char* pText, DWORD nSize) const {
  if (!pText || nSize == 0) return eErrFault;
  return static_cast<DWORD>(getnameinfo(&_sa, sizeof(_sa), pText, nSize, NULL, 0, NI_NUMERICHOST));
}

CAdr& CAdr::operator=(const sockaddr* pSa) {
  if (pSa) memcpy(&_sa, pSa, sizeof(_sa));
  return *this;
}

// Bytes 4 to 7 of an IPv4 socket address hold the host address; bytes 0 to 3 are family and port.
bool CAdr::operator==(const CAdr& other) const {
  return memcmp(reinterpret_cast<const char*>(&_sa) + 4, reinterpret_cast<const char*>(&other._sa) + 4, 4) == 0;
}

CAdr::ESubClass CAdr::GetSubClass() const {
  unsigned char nFirst = reinterpret_cast<const unsigned char*>(&_sa)[4];
  int i = 0;
  while (i < 4 && nFirst > _aMax[i]) ++i;
  return static_cast<ESubClass>(i);
}

CAdrList::CAdrList() : _nCount(0) {}

DWORD CAdrList::GetList(int nType, int nFamily) {
  if (nFamily != kFamilyIpV4) return eErrAfNoSupport;  // entries of other families do not fit
  SOCKET s = socket(nFamily, nType, nType == 1 ? 6 : 17);
  if (s == INVALID_SOCKET) return static_cast<DWORD>(WSAGetLastError());
  // Emptied only once a socket exists; a failure after this point leaves an empty list.
  _nCount = 0;
  INTERFACE_INFO aInfo[_cMaxAdr];
  DWORD nBytes = 0;
  int nIoctl = WSAIoctl(s, SIO_GET_INTERFACE_LIST, NULL, 0, aInfo, sizeof(aInfo), &nBytes, NULL, NULL);
  DWORD nErr = nIoctl == 0 ? 0 : static_cast<DWORD>(WSAGetLastError());
  closesocket(s);
  if (nErr) return nErr;
  // The system reports bytes written, so dividing by the record size gives the number of
  // interfaces.
  DWORD nInfo = nBytes / sizeof(INTERFACE_INFO);
  for (DWORD i = 0; i < nInfo && i < _cMaxAdr; ++i) {
    if (!(aInfo[i].iiFlags & IFF_UP) || (aInfo[i].iiFlags & IFF_LOOPBACK)) continue;
    _aAdr[_nCount] = reinterpret_cast<const sockaddr*>(&aInfo[i].iiAddress);
    ++_nCount;
  }
  return 0;
}

CWinSock::CWinSock() : _nFlags(0), _wsaData() {}

CWinSock::~CWinSock() { Close(); }

DWORD CWinSock::Open(int nMajor, int nMinor) {
  if (nMajor < 0) return eErrArg1;
  if (nMinor < 0) return eErrArg2;
  int nErr = WSAStartup(MAKEWORD(nMajor, nMinor), &_wsaData);
  if (nErr != 0) {
    _nFlags &= ~_cFlagIsInitial;
    return static_cast<DWORD>(nErr);
  }
  // Set before the version test, so that Close still balances the start-up when eErrVersion is
  // returned.
  _nFlags |= _cFlagIsInitial;
  if (LOBYTE(_wsaData.wVersion) != nMajor || HIBYTE(_wsaData.wVersion) != nMinor) return eErrVersion;
  return 0;
}

DWORD CWinSock::Close() {
  if (!(_nFlags & _cFlagIsInitial)) return eErrInvalidParameter;
  if (WSACleanup() != 0) return static_cast<DWORD>(WSAGetLastError());
  // Cleared only after a successful clean-up, so a failed Close can be tried again.
  _nFlags &= ~_cFlagIsInitial;
  return 0;
}

}  // namespace Kestal
