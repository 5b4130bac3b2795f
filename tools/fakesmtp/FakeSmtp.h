// CFakeSmtpServer: a mail server for the reporter's tests on 127.0.0.1: greeting, EHLO with
// a multi-line reply (optionally one line per packet with delays, or refused with 500 for
// the HELO fallback), optional AUTH LOGIN (235 or 535), scripted MAIL/RCPT replies, DATA to
// "\r\n.\r\n" with the dots un-stuffed, QUIT; for the hostile cases an endless reply (bytes
// without a line end, or "250-" lines) after a command, replies dripped a byte at a time,
// and a lenient reading that takes a bare LF as a line end. Serves one connection at a time
// on its own thread and keeps every command, message and raw data. Open, script, read; Close.
#ifndef Q7_TOOLS_FAKESMTP_H
#define Q7_TOOLS_FAKESMTP_H

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackListener.h"

struct SFakeSmtpScript {
  int s_nGreeting = 220;         // 0: accept and never answer
  bool s_bSplitEhlo = false;     // each EHLO line in its own packet, 150 ms apart
  bool s_bRefuseEhlo = false;    // "500" to EHLO
  int s_nAuth = 0;               // 0: no AUTH offered; 235 or 535 after the password
  int s_nMailReply = 250;        // 250 or 530 to every MAIL FROM
  std::vector<int> s_vRcpt;      // replies to RCPT TO in turn (the last repeats); empty: 250
  std::string s_strSilentAfter;  // a command word ("DATA", "MAIL" ...) that gets no reply
  enum EEndless { eEndlessNone, eEndlessBytes, eEndlessLines };
  EEndless s_eEndless = eEndlessNone;  // the reply to s_strEndlessAfter never ends
  std::string s_strEndlessAfter;       // a command word, or empty for the greeting
  uint32_t s_nDripMs = 0;              // each reply a byte at a time, this far apart
  bool s_bBareLf = false;              // a bare LF ends a line too (commands and data)
};

class CFakeSmtpServer : public CLoopbackListener {
 public:
  CFakeSmtpServer();
  ~CFakeSmtpServer();

  // Listens on 127.0.0.1:nPort (0: any free port) and serves, forgetting what earlier
  // openings received; false when it cannot.
  bool Open(uint16_t nPort, const SFakeSmtpScript& script);
  uint16_t Port() const { return GetPort(); }

  // Command lines received (without CR LF) and whole messages (dots un-stuffed).
  std::vector<std::string> Commands();
  std::vector<std::string> Messages();
  // The data of each DATA as it came, stuffed dots and all, its final "." line included.
  std::vector<std::string> RawData();
  // Waits until nCount messages arrived since Open.
  bool WaitMessages(size_t nCount, DWORD nMs);
  int Sessions() const { return m_nSessions.load(); }

 private:
  void Serve(SOCKET h) override;
  void Session(SOCKET h);
  bool ReadLine(SOCKET h, std::string& strLine);
  bool Reply(SOCKET h, const std::string& strText);
  // The endless reply: until the client goes or the test closes.
  void ReplyForever(SOCKET h);
  int NextRcpt();

  SFakeSmtpScript m_Script;
  std::mutex m_Lock;
  std::vector<std::string> m_vCommands;
  std::vector<std::string> m_vMessages;
  std::vector<std::string> m_vRawData;
  std::string m_strPending;  // bytes received past the last line
  size_t m_nRcpt;
  std::atomic<int> m_nSessions;
};

#endif
