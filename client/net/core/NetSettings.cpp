/*
 * Fills the client's network settings from a named-value source. The constructor sets defaults,
 * then Read takes PATH first, because Compose puts it in front of each folder and file value that
 * follows. A missing optional value gets its default, while a missing PATH or an overlong text
 * stops Read and leaves the fields already written as they are.
 */
#include "NetSettings.h"

#include <cstring>

#include "NetRecords.h"

const char* const kClientRegKey = "Software\\Q7Daveda\\Quorvel Daveda V1.5";

namespace {

const uint32_t kMaxCompose = 256;

std::string TextOr(ISettingSource& src, const char* pName, const char* pDefault, bool* pFound) {
  std::string strValue;
  bool bFound = src.ReadText(pName, strValue);
  if (pFound != 0) *pFound = bFound;
  return bFound ? strValue : std::string(pDefault);
}

}  // namespace

CNetSettings::CNetSettings()
    : m_nOption(0), m_nPort(0), m_nHighTimeUpdate(0), m_nLowTimeUpdate(0), m_nBufferCount(50),
      m_nReplyTimeout(8000) {
  m_szPath[0] = 0;
  m_szUpdater[0] = 0;
  m_szDownload[0] = 0;
  m_szDownloadUp[0] = 0;
  m_szExecute[0] = 0;
  std::memcpy(m_aPacketKey, kDefaultPacketKey, sizeof(m_aPacketKey));
}

// Joins folder, backslash and value. The two lengths may add up to 255, so with the backslash and
// the NUL at most 257 bytes are written, exactly kTextSize; pDst must be that large.
uint32_t CNetSettings::Compose(char* pDst, const std::string& strValue) const {
  size_t nPath = std::strlen(m_szPath);
  if (nPath + strValue.size() >= kMaxCompose) return 17;
  std::memcpy(pDst, m_szPath, nPath);
  pDst[nPath] = '\\';
  std::memcpy(pDst + nPath + 1, strValue.data(), strValue.size());
  pDst[nPath + 1 + strValue.size()] = 0;
  return 0;
}

uint32_t CNetSettings::Read(ISettingSource& src) {
  std::string strPath;
  if (!src.ReadText("PATH", strPath)) return 2;
  // A PATH that cannot even hold "\" and one character is refused like a composition.
  if (strPath.size() >= kMaxCompose) return 17;
  std::memcpy(m_szPath, strPath.c_str(), strPath.size() + 1);

  if (Compose(m_szUpdater, TextOr(src, "Location Updater", "Binup", 0)) != 0) return 17;
  uint32_t nPort = 0;
  m_nPort = src.ReadDword("Port Normal", nPort) ? static_cast<uint16_t>(nPort) : 9874;
  if (Compose(m_szDownload, TextOr(src, "Directory Download Tmp", "Tmp", 0)) != 0) return 17;
  if (Compose(m_szDownloadUp, TextOr(src, "Directory Download Tmp Up", "Tmpup", 0)) != 0) return 17;
  bool bExecute = false;
  std::string strExecute = TextOr(src, "Name Execute", "Quorvel.dll", &bExecute);
  if (Compose(m_szExecute, strExecute) != 0) return 17;
  // Marks a name that came from the source, even when it equals the default.
  if (bExecute) m_nOption |= kOptNameExecute;

  uint32_t nHigh = 0;
  uint32_t nLow = 0;
  bool bHigh = src.ReadDword("High Time Update", nHigh);
  bool bLow = src.ReadDword("Low Time Update", nLow);
  // Both halves must be present; if either is missing, both become 0.
  m_nHighTimeUpdate = (bHigh && bLow) ? nHigh : 0;
  m_nLowTimeUpdate = (bHigh && bLow) ? nLow : 0;

  // The packet key: a DWORD whose little-endian bytes are the key, else the built-in one.
  uint32_t nKey = 0;
  if (src.ReadDword("Packet Key", nKey)) {
    // A value of 0x04030201 gives the key bytes 01 02 03 04.
    for (int i = 0; i < 4; ++i) m_aPacketKey[i] = static_cast<uint8_t>(nKey >> (8 * i));
  }
  return 0;
}
