// CWinMailSystem: the MIME builder's machine on Windows: GetLocalTime with the time zone's
// bias, GetTickCount, files opened with read and write sharing (a caller's open log can be
// attached) and the "Content Type" values under HKEY_CLASSES_ROOT. No state; any thread.
#ifndef Q7_REPORT_WINMAILSYSTEM_H
#define Q7_REPORT_WINMAILSYSTEM_H

#include "MailSystem.h"

class CWinMailSystem : public IMailSystem {
 public:
  void Now(SMailTime& time, int32_t& nZone) override;
  uint32_t TickCount() override;
  int ReadFile(const std::string& strPath, std::string& strBytes) override;
  std::string ContentTypeOf(const std::string& strExtension) override;
};

#endif
