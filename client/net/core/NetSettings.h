// The network settings of the client: install folder and the folders and files beside
// it, the server port, update times, buffer count, reply time-out and the packet key.
// Read once by the network thread's owner (main thread) from a key/value source (the
// registry key of the client in the product, a fake in tests), then read-only.
#ifndef Q7_NET_NETSETTINGS_H
#define Q7_NET_NETSETTINGS_H

#include <cstdint>
#include <string>

// A source of named settings (one registry key).
class ISettingSource {
 public:
  virtual ~ISettingSource() {}
  // A text value; false when it is missing or not text.
  virtual bool ReadText(const char* pName, std::string& strValue) = 0;
  // A 32-bit number; false when it is missing or not a number.
  virtual bool ReadDword(const char* pName, uint32_t& nValue) = 0;
};

// The client's registry key under HKEY_LOCAL_MACHINE.
extern const char* const kClientRegKey;

class CNetSettings {
 public:
  static constexpr uint32_t kTextSize = 257;
  static constexpr uint32_t kOptNameExecute = 0x01;

  CNetSettings();

  // Reads every value in order: 0; 2 when "PATH" is missing; 17 when PATH (or PATH plus
  // a folder or file value) reaches 256 characters, the values after it then unread.
  uint32_t Read(ISettingSource& src);

  uint8_t m_nOption;
  char m_szPath[kTextSize];
  char m_szUpdater[kTextSize];
  char m_szDownload[kTextSize];
  char m_szDownloadUp[kTextSize];
  char m_szExecute[kTextSize];
  uint16_t m_nPort;
  uint32_t m_nHighTimeUpdate;
  uint32_t m_nLowTimeUpdate;
  uint32_t m_nBufferCount;
  uint32_t m_nReplyTimeout;
  uint8_t m_aPacketKey[4];

 private:
  uint32_t Compose(char* pDst, const std::string& strValue) const;
};

#endif
