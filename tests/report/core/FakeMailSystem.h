// Test double of the MIME builder's machine: a fixed time and zone, a counting tick, files
// and registered content types from maps.
#ifndef Q7_TESTS_REPORT_FAKEMAILSYSTEM_H
#define Q7_TESTS_REPORT_FAKEMAILSYSTEM_H

#include <map>
#include <string>

#include "MailSystem.h"

class CFakeMailSystem : public IMailSystem {
 public:
  CFakeMailSystem() : m_nZone(900), m_nTick(0x1234ABCD) {
    // Saturday, 6 March 2004, 7:31:18.
    m_Time = SMailTime{2004, 3, 6, 6, 7, 31, 18};
  }
  void Now(SMailTime& time, int32_t& nZone) override {
    time = m_Time;
    nZone = m_nZone;
  }
  uint32_t TickCount() override { return m_nTick++; }
  int ReadFile(const std::string& strPath, std::string& strBytes) override {
    auto it = m_Files.find(strPath);
    if (it == m_Files.end()) {
      return 0;
    }
    strBytes = it->second;
    return 1;
  }
  std::string ContentTypeOf(const std::string& strExtension) override {
    auto it = m_Types.find(strExtension);
    return it == m_Types.end() ? std::string() : it->second;
  }

  SMailTime m_Time;
  int32_t m_nZone;
  uint32_t m_nTick;
  std::map<std::string, std::string> m_Files;
  std::map<std::string, std::string> m_Types;
};

#endif
