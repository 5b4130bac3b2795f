// Kestal::CAdr: an IPv4 socket address with the family, type and protocol a socket
// needs for it; a 28-byte value that also travels inside messages (do not widen it).
// CAdrList: the machine's own interface addresses that are up and not loopback.
// CWinSock: Winsock start-up for the process, opened before any socket call and
// closed after the last socket. None has a lock: one owner thread each.
#ifndef KESTAL_ADR_H
#define KESTAL_ADR_H

#include <winsock2.h>
#include <windows.h>

#include "KestalApi.h"

namespace Kestal {

class KESTAL_API CAdr {
 public:
  // Address class by the first byte: A to E.
  enum ESubClass { eSubClassA = 0, eSubClassB, eSubClassC, eSubClassD, eSubClassE };
  // Highest first byte of each class.
  static const unsigned char _aMax[5];

  // Protocol 6 for a stream (type 1), else 17; the address is zeroed.
  explicit CAdr(int nType = 1, int nFamily = 2);

  // 0; 901 family not 2 (IPv6 does not fit the address field), 902 type not 1 or 2,
  // 903 protocol not 6 or 17. Any pairing of type and protocol is accepted.
  DWORD SetEx(int nFamily, int nType, int nProtocol);
  // Resolves host (null: any local address) and port (host order); a numeric host is
  // not looked up by name. 0; eErrAfNoSupport (10047) no answer of this family, or the
  // object is not IPv4; else the resolver's code. The address is unchanged on failure.
  DWORD Set(WORD nPort, const char* pHost, int nNumeric);
  // The port, already in network order.
  void SetPortA(WORD nPortNet);
  // The local address socket s is bound to; 0 or the Winsock error.
  DWORD SetMeFromSock(SOCKET s);
  // The address as numeric text into nSize bytes of pText; 0, eErrFault (10014) no text
  // or size 0, else the resolver's code.
  DWORD GetDotIp(char* pText, DWORD nSize) const;

  operator sockaddr*() { return &_sa; }
  operator const sockaddr*() const { return &_sa; }
  // The length of the address field handed to the system.
  operator unsigned long() const { return sizeof(_sa); }
  // Copies the 16 bytes of an address field; null is ignored.
  CAdr& operator=(const sockaddr* pSa);
  // Compare the IPv4 addresses only (not port, family, type or protocol).
  bool operator==(const CAdr& other) const;
  bool operator!=(const CAdr& other) const { return !(*this == other); }

  int GetFamily() const { return _nFamily; }
  int GetType() const { return _nType; }
  int GetProtocol() const { return _nProtocol; }
  ESubClass GetSubClass() const;

 private:
  int _nFamily;
  int _nType;
  int _nProtocol;
  sockaddr _sa;
};

class KESTAL_API CAdrList {
 public:
  static const DWORD _cMaxAdr = 100;

  CAdrList();
  // Lists the interfaces that are up and not loopback, in the system's order, through
  // a socket of this family and type. 0; eErrAfNoSupport (10047) another family; else the
  // Winsock error (the list stays as it was when no socket could be made).
  DWORD GetList(int nType = 1, int nFamily = 2);

  CAdr* Begin() { return _aAdr; }
  CAdr* End() { return _aAdr + _nCount; }
  const CAdr* Begin() const { return _aAdr; }
  const CAdr* End() const { return _aAdr + _nCount; }

 private:
  DWORD _nCount;
  CAdr _aAdr[_cMaxAdr];
};

class KESTAL_API CWinSock {
 public:
  static const unsigned long _cFlagIsInitial = 0x01;

  CWinSock();
  // Close.
  ~CWinSock();

  // Starts Winsock asking for major.minor. 0; 901 / 902 a negative major / minor;
  // eErrVersion (1150) when the granted version differs (Winsock stays started: Close it);
  // else the start-up's error.
  DWORD Open(int nMajor, int nMinor);
  // eErrInvalidParameter (87) when this object did not start Winsock; else 0 or the
  // Winsock error.
  DWORD Close();
  const WSADATA& GetData() const { return _wsaData; }

 private:
  CWinSock(const CWinSock&);
  CWinSock& operator=(const CWinSock&);

  unsigned long _nFlags;
  WSADATA _wsaData;
};

}  // namespace Kestal

#endif
