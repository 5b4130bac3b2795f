// CSmtp: the reporter's SMTP client over one blocking Winsock 1.1 TCP socket: greeting,
// EHLO/HELO, AUTH LOGIN, MAIL FROM, RCPT TO, DATA and QUIT. Owns its socket; one thread at
// a time. Each command (its send and its reply) is bounded by the reply time-out (30 s),
// the whole dialogue from Connect on by the total (300 s) and a cancel flag another thread
// may set; replies by the reader's line bounds; the AUTH and MAIL FROM loops by counts.
// Order: Connect (host or "host:port"), SendMessage, Close; the destructor closes.
#ifndef Q7_REPORT_SMTP_H
#define Q7_REPORT_SMTP_H

// windows.h renames SendMessage; every user sees the same name through this include.
#include <winsock2.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "SmtpMessage.h"

class CSmtp {
 public:
  // Retries after which a refusing server ends the loop with its last code.
  static constexpr int kMaxAuthRounds = 3;
  static constexpr int kMaxPrompts = 4;
  static constexpr int kMaxMailRetries = 3;
  static constexpr uintptr_t kNoSocket = ~static_cast<uintptr_t>(0);  // INVALID_SOCKET
  static constexpr uint32_t kDefaultTotalMs = 300000;

  CSmtp();
  virtual ~CSmtp();

  // Notifications; the defaults change nothing.
  virtual int OnWarning(int nCode, const char* pReply);
  virtual int OnError(int nCode, const char* pReply);
  virtual void OnResponse(const char* pCommand, int nCode, const char* pReply);
  virtual int OnProgress(const char* pCommand, uint32_t nSent, uint32_t nTotal);

  // 1 when connected, greeted (220) and welcomed (EHLO or HELO 250); else 0, closed.
  int Connect(const char* pHost);
  // 0 when the server took the message; -1 without a valid sender or recipient (nothing
  // sent) or on a socket failure; else the refusing reply code.
  int SendMessage(CSmtpMessage& message);
  // QUIT when greeted, then shutdown and close; idempotent.
  void Close();

  // The reply code to the command (null: read the greeting only), or -1.
  int SendCommand(const char* pCommand, size_t nLen);
  int SendCommand(const std::string& strCommand) { return SendCommand(strCommand.data(), strCommand.size()); }
  int Hello();
  int AuthLogin();
  int MailFrom(const std::string& strAddress);
  int RcptTo(const std::string& strAddress);
  int Data(CSmtpMessage& message);
  int Quit();

  void SetLogin(const char* pUser, const char* pPassword);
  void SetReplyTimeout(int32_t nSeconds) { m_nReplyTimeout = nSeconds > 0 ? nSeconds : 1; }
  // The bound of the whole dialogue, counted from Connect (0: the default).
  void SetTotalTimeout(uint32_t nMs) { m_nTotalMs = nMs != 0 ? nMs : kDefaultTotalMs; }
  // A flag that, once nonzero, ends every wait as a time-out (another thread sets it; the
  // caller keeps it alive while this client is used). Null: none.
  void SetCancel(volatile LONG* pCancel) { m_pCancel = pCancel; }
  void SetTryEhlo(int32_t bTry) { m_bTryEhlo = bTry; }
  const std::string& LastReply() const { return m_strLastReply; }
  int IsGreeted() const { return m_bGreeted; }
  int IsExtended() const { return m_bExtended; }
  int IsOpen() const { return m_hSocket != kNoSocket; }

 private:
  // bBody: the message, whose send only the total bounds (its reply the reply time-out).
  int SendCommandWithin(const char* pCommand, size_t nLen, bool bBody);
  int SendAll(const char* pCommand, size_t nLen, bool bBody);
  // select() in short slices within nMs, the command's and the total's time: >0 ready,
  // 0 time-out or cancelled, <0 error.
  int WaitSocket(bool bWrite, uint32_t nMs);
  uint32_t TimeLeft() const;
  int Drain();
  int ReadReply();
  int Fail();

  int32_t m_bTryEhlo;
  int32_t m_nReplyTimeout;
  uint32_t m_nTotalMs;
  uint32_t m_nTotalStart;
  uint32_t m_nCommandMs;  // ~0 for the message's send
  uint32_t m_nCommandStart;
  volatile LONG* m_pCancel;
  uint16_t m_nPort;  // network byte order
  std::string m_strUser;
  std::string m_strPassword;
  uintptr_t m_hSocket;  // a SOCKET; kNoSocket when closed
  std::string m_strLastReply;
  int32_t m_bGreeted;
  int32_t m_bExtended;

  CSmtp(const CSmtp&);
  CSmtp& operator=(const CSmtp&);
};

#endif
