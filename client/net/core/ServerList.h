// The server list from svr.info: one line per server, "id type value host name", the
// name being the rest of the line (it may hold blanks); "#" starts a comment line.
// Read once by the network thread's owner before the thread runs, read-only afterwards.
// Entries are kept sorted by id (ids need not be unique; the first added comes first).
#ifndef Q7_NET_SERVERLIST_H
#define Q7_NET_SERVERLIST_H

#include <cstdint>
#include <string>
#include <vector>

#include "NetRecords.h"

// Server types.
enum EServerType {
  SERVER_LIST = 0,    // list server, reached by datagram
  SERVER_LOGIN1 = 1,  // login server when "Name Execute" is absent
  SERVER_LOGIN2 = 2,  // login server when "Name Execute" is present
  SERVER_GAME = 3     // game server; the only type a player connects to
};

struct CServerInfo {
  uint32_t m_nId;
  uint32_t m_nType;
  SNetAdr m_Adr;      // stream address (family 2, type 1, protocol 6) with the port
  std::string m_strName;
  int32_t m_nValue;
};

// The fields of one svr.info line.
struct SServerLine {
  int32_t s_nId;
  int32_t s_nType;
  int32_t s_nValue;
  char s_szHost[64];
  std::string s_strName;
};

class CServerList {
 public:
  static constexpr uint32_t kMaxLine = 1023;

  // Splits one line (without its line end or with it); false for comments and lines
  // without all five fields (also a host longer than 63 characters).
  static bool ParseServerLine(const char* pLine, SServerLine& out);
  // Fills a stream address from a numeric IPv4 host ("a.b.c.d") and a port in host
  // order; false for any other host text.
  static bool ResolveNumeric(const char* pHost, uint16_t nPort, SNetAdr& adr);

  // Empties the list and reads a whole file: 0; 1 when the file cannot be opened or any
  // line named a host that is not a numeric IPv4 address (the other lines are kept).
  uint32_t ReadServerList(const char* pPath, uint16_t nPort);
  // The same over text in memory (lines end with LF or CR LF; longer lines are cut).
  uint32_t ReadServerText(const char* pText, size_t nLen, uint16_t nPort);

  // Appends one entry, keeping the list sorted by id.
  void AddServer(const CServerInfo& info);
  // The first entry with that id, or null.
  const CServerInfo* FindServer(uint32_t nId) const;

  const std::vector<CServerInfo>& GetList() const { return m_vServers; }
  void Clear() { m_vServers.clear(); }

 private:
  uint32_t TakeLine(const char* pLine, uint16_t nPort);

  std::vector<CServerInfo> m_vServers;
};

#endif
