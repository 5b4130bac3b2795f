/*
 * Runs an SMTP dialogue as a chain of command and reply pairs. Connect opens the socket, reads the
 * greeting and calls Hello, which may log in through AuthLogin; SendMessage then goes through
 * MailFrom, RcptTo and Data. These steps pass through SendCommandWithin, which drains stale input,
 * sends, reads one reply and returns its code, leaving the text in m_strLastReply for the caller.
 * Waits for sending and for replies are bounded by two clocks, one for the current command and one
 * for the whole dialogue. A socket failure clears m_bGreeted, so a later Close skips QUIT.
 */
#include "Smtp.h"

#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "Encoder.h"
#include "MailText.h"
#include "SmtpReply.h"

namespace {

const size_t kPiece = 1024;
const size_t kMaxHost = 259;  // the host name's 260-byte buffer
const uint32_t kSliceMs = 100;  // how soon a wait sees the cancel flag
// What a previous reply may have left: its continuation lines, within the reader's bounds.
const size_t kMaxDrain = CSmtpReplyReader::kMaxLine * CSmtpReplyReader::kMaxLines;

uint32_t Less(uint32_t a, uint32_t b) { return a < b ? a : b; }

// Unsigned subtraction keeps this right when the tick count wraps: start 0xFFFFFFF0 and now 0x10
// give 0x20, so 32 ms are spent. A limit of ~0u is about 49 days, in effect no limit.
uint32_t LeftOf(uint32_t nStart, uint32_t nLimit) {
  const uint32_t nSpent = GetTickCount() - nStart;
  return nSpent >= nLimit ? 0 : nLimit - nSpent;
}

SOCKET Sock(uintptr_t h) { return static_cast<SOCKET>(h); }

// Folds ASCII letters only, so the result does not depend on the locale. The loop stops at the
// shorter string's end, and the last comparison is true only when both ended there.
bool EqualNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
    char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (x != y) {
      return false;
    }
  }
  return *a == *b;
}

}  // namespace

CSmtp::CSmtp()
    : m_bTryEhlo(1),
      m_nReplyTimeout(30),
      m_nTotalMs(kDefaultTotalMs),
      m_nTotalStart(GetTickCount()),
      m_nCommandMs(~0u),
      m_nCommandStart(GetTickCount()),
      m_pCancel(0),
      m_nPort(0),
      m_hSocket(kNoSocket),
      m_bGreeted(0),
      m_bExtended(0) {
  servent* pService = getservbyname("SMTP", "tcp");
  // s_port is already in network byte order, so only the fallback port needs htons.
  m_nPort = pService ? static_cast<uint16_t>(pService->s_port) : htons(25);
}

// Virtual calls made during destruction reach this class's own versions, so a derived class that
// wants to hear about the QUIT must call Close itself first.
CSmtp::~CSmtp() { Close(); }

// The result matters to AuthLogin after a 535: 0 gives up, 1 asks for another round.
int CSmtp::OnWarning(int, const char*) { return 0; }
int CSmtp::OnError(int, const char*) { return 0; }
void CSmtp::OnResponse(const char*, int, const char*) {}
// Returning 0 makes SendAll stop, which ends the command as a socket failure.
int CSmtp::OnProgress(const char*, uint32_t, uint32_t) { return 1; }

void CSmtp::SetLogin(const char* pUser, const char* pPassword) {
  m_strUser = StripLineBreaks(pUser);
  m_strPassword = StripLineBreaks(pPassword);
}

int CSmtp::Fail() {
  // A broken connection gets no QUIT.
  m_bGreeted = 0;
  return -1;
}

// The smaller remainder wins: 290 s into a 300 s dialogue and 5 s into a 30 s command leave 10 s,
// not 25 s. A raised cancel flag looks like no time left, so callers need no separate check.
uint32_t CSmtp::TimeLeft() const {
  if (m_pCancel && *m_pCancel) {
    return 0;
  }
  return Less(LeftOf(m_nTotalStart, m_nTotalMs), LeftOf(m_nCommandStart, m_nCommandMs));
}

// A wait of 250 ms runs as slices of 100, 100 and about 50 ms, and each turn asks TimeLeft again,
// which is how a cancel is noticed. With nothing left it still polls once, so a wait of 0 ms is an
// immediate test. The set is rebuilt each turn because select overwrites it.
int CSmtp::WaitSocket(bool bWrite, uint32_t nMs) {
  const DWORD nStart = GetTickCount();
  for (;;) {
    const uint32_t nLeft = Less(LeftOf(nStart, nMs), TimeLeft());
    const uint32_t nSlice = Less(nLeft, kSliceMs);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(Sock(m_hSocket), &set);
    timeval tv;
    tv.tv_sec = 0;
    tv.tv_usec = static_cast<long>(nSlice * 1000);
    const int n = select(0, bWrite ? 0 : &set, bWrite ? &set : 0, 0, &tv);
    if (n != 0 || nLeft == 0) {
      return n;
    }
  }
}

int CSmtp::Drain() {
  // Continuation lines a previous read left behind; a closed peer reads 0 and ends it. A
  // server that keeps streaming is no server to talk to.
  char a[kPiece];
  size_t nDrained = 0;
  // The zero wait takes only bytes that have already arrived. Left in place, they would be read as
  // the answer to the next command.
  while (WaitSocket(false, 0) > 0) {
    int n = recv(Sock(m_hSocket), a, sizeof(a), 0);
    if (n <= 0) {
      break;
    }
    nDrained += static_cast<size_t>(n);
    if (nDrained > kMaxDrain) {
      return 0;
    }
  }
  return 1;
}

// send may take fewer bytes than offered, so the next piece starts at nSent. If each send is taken
// whole, 2500 bytes go out as 1024, 1024 and 452.
int CSmtp::SendAll(const char* pCommand, size_t nLen, bool bBody) {
  size_t nSent = 0;
  while (nSent < nLen) {
    size_t nPiece = nLen - nSent < kPiece ? nLen - nSent : kPiece;
    // Each piece gets the reply time-out afresh, also for the message body, so a peer that accepts
    // nothing for that long ends the send before the total runs out.
    if (WaitSocket(true, static_cast<uint32_t>(m_nReplyTimeout) * 1000) <= 0) {
      return 0;
    }
    int n = send(Sock(m_hSocket), pCommand + nSent, static_cast<int>(nPiece), 0);
    if (n <= 0) {
      return 0;
    }
    nSent += static_cast<size_t>(n);
    // Texts that fit in one piece report no progress, which keeps short commands quiet.
    if (nLen > kPiece && !OnProgress(pCommand, static_cast<uint32_t>(nSent), static_cast<uint32_t>(nLen))) {
      return 0;
    }
  }
  if (bBody) {
    // The reply to the message has the reply time-out of its own.
    m_nCommandStart = GetTickCount();
    m_nCommandMs = static_cast<uint32_t>(m_nReplyTimeout) * 1000;
  }
  return 1;
}

// Feeds received pieces to the reader until it has a complete reply, since one reply may arrive in
// several reads. For an ordinary command the command clock has been running since before the send,
// so WaitSocket may stop earlier than the limit computed here.
int CSmtp::ReadReply() {
  CSmtpReplyReader reader;
  DWORD nStart = GetTickCount();
  DWORD nLimit = static_cast<DWORD>(m_nReplyTimeout) * 1000;
  char a[kPiece];
  for (;;) {
    DWORD nElapsed = GetTickCount() - nStart;
    if (nElapsed >= nLimit) {
      return -1;
    }
    int nReady = WaitSocket(false, nLimit - nElapsed);
    if (nReady <= 0) {
      return -1;  // time-out, cancel or select error
    }
    int n = recv(Sock(m_hSocket), a, sizeof(a), 0);
    if (n <= 0) {
      return -1;
    }
    CSmtpReplyReader::EFeed e = reader.Feed(a, static_cast<size_t>(n));
    // Stored after each piece, so the text received so far is available even when the read then
    // fails.
    m_strLastReply = reader.Text();
    if (e == CSmtpReplyReader::eFailed) {
      return -1;
    }
    if (e == CSmtpReplyReader::eDone) {
      return reader.Code();
    }
  }
}

int CSmtp::SendCommand(const char* pCommand, size_t nLen) { return SendCommandWithin(pCommand, nLen, false); }

// Starts the command clock before draining, so drain, send and reply share it. The body starts
// with ~0u instead, and SendAll restarts the clock once the body is out. Any failure returns -1
// through Fail, and OnResponse is called only for a reply with a code.
int CSmtp::SendCommandWithin(const char* pCommand, size_t nLen, bool bBody) {
  if (m_hSocket == kNoSocket) {
    return -1;
  }
  m_strLastReply.clear();
  m_nCommandStart = GetTickCount();
  m_nCommandMs = bBody ? ~0u : static_cast<uint32_t>(m_nReplyTimeout) * 1000;
  // A null command must skip the drain as well, or the greeting it waits for could be thrown away.
  if (pCommand) {
    if (!Drain() || !SendAll(pCommand, nLen, bBody)) {
      return Fail();
    }
  }
  int nCode = ReadReply();
  if (nCode < 0) {
    return Fail();
  }
  OnResponse(pCommand, nCode, m_strLastReply.c_str());
  return nCode;
}

// Each attempt starts from a closed socket, and every failure after the socket is stored goes
// through Close, so a result of 0 leaves none open.
int CSmtp::Connect(const char* pHost) {
  Close();
  if (!pHost) {
    return 0;
  }
  // "host" or "host:port".
  std::string strHost = pHost;
  uint16_t nPort = m_nPort;
  // "mail:2525" gives host "mail" and port 2525, while "mail:" parses as 0 and is refused. The
  // port goes into a local, so m_nPort stays the default for the next call.
  size_t nColon = strHost.rfind(':');
  if (nColon != std::string::npos) {
    long n = std::strtol(strHost.c_str() + nColon + 1, 0, 10);
    if (n <= 0 || n > 65535) {
      return 0;
    }
    nPort = htons(static_cast<u_short>(n));
    strHost.resize(nColon);
  }
  if (strHost.empty() || strHost.size() > kMaxHost) {
    return 0;
  }
  sockaddr_in addr;
  std::memset(&addr, 0, sizeof(addr));
  addr.sin_family = AF_INET;
  addr.sin_port = nPort;
  addr.sin_addr.s_addr = inet_addr(strHost.c_str());
  // INADDR_NONE means the text is not a dotted address, so it is looked up as a name.
  if (addr.sin_addr.s_addr == INADDR_NONE) {
    hostent* pEnt = gethostbyname(strHost.c_str());
    if (!pEnt || !pEnt->h_addr_list || !pEnt->h_addr_list[0]) {
      return 0;
    }
    std::memcpy(&addr.sin_addr, pEnt->h_addr_list[0], sizeof(addr.sin_addr));
  }
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) {
    return 0;
  }
  m_nTotalStart = GetTickCount();  // the whole dialogue from here
  m_hSocket = static_cast<uintptr_t>(s);
  // Connect without blocking, bounded by the reply time-out, then block again.
  u_long nNonBlocking = 1;
  ioctlsocket(s, FIONBIO, &nNonBlocking);
  int nConnected = connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
  // WSAEWOULDBLOCK means the connection is still being made. Winsock then reports success through
  // the write set and failure through the except set, so both are watched.
  if (!nConnected && WSAGetLastError() == WSAEWOULDBLOCK) {
    fd_set wr, ex;
    FD_ZERO(&wr);
    FD_ZERO(&ex);
    FD_SET(s, &wr);
    FD_SET(s, &ex);
    const uint32_t nMs = Less(static_cast<uint32_t>(m_nReplyTimeout) * 1000, LeftOf(m_nTotalStart, m_nTotalMs));
    timeval tv = {static_cast<long>(nMs / 1000), static_cast<long>((nMs % 1000) * 1000)};
    nConnected = select(0, 0, &wr, &ex, &tv) > 0 && FD_ISSET(s, &wr) && !FD_ISSET(s, &ex);
  }
  nNonBlocking = 0;
  ioctlsocket(s, FIONBIO, &nNonBlocking);
  if (!nConnected) {
    Close();
    return 0;
  }
  // No command is sent because the server speaks first. m_bGreeted is still 0 here, so the Close
  // calls below send no QUIT.
  int nCode = SendCommand(0, 0);
  if (nCode != 220) {
    OnError(nCode, m_strLastReply.c_str());
    Close();
    return 0;
  }
  if (Hello() != 0) {
    Close();
    return 0;
  }
  return 1;
}

// Tries EHLO when allowed and falls back to HELO on any code but 250. Login is attempted only
// after an accepted EHLO. Returns 0, or the code that refused HELO.
int CSmtp::Hello() {
  char szName[65] = {0};
  DWORD nSize = 64;
  if (!GetComputerNameA(szName, &nSize)) {
    std::strcpy(szName, "localhost");
  }
  char szLine[96];
  std::snprintf(szLine, sizeof(szLine), "EHLO %s\r\n", szName);
  int nCode = m_bTryEhlo ? SendCommand(szLine, std::strlen(szLine)) : 0;
  if (m_bTryEhlo && nCode == 250) {
    m_bExtended = 1;
  } else {
    m_bExtended = 0;
    // Swapping the first two letters turns "EHLO name" into "HELO name" in the same buffer.
    szLine[0] = 'H';
    szLine[1] = 'E';
    nCode = SendCommand(szLine, std::strlen(szLine));
    if (nCode != 250) {
      OnError(nCode, m_strLastReply.c_str());
      return nCode;
    }
  }
  // Set before the login, so that a connection breaking during AuthLogin can clear it again
  // through Fail.
  m_bGreeted = 1;
  if (m_bExtended) {
    AuthLogin();  // a refusal does not stop the greeting
  }
  return 0;
}

// Each round sends AUTH LOGIN and answers up to kMaxPrompts prompts, picking the answer by the
// decoded prompt text and not by its position. Returns 0 on 235 or when no user name is set, else
// the last code.
int CSmtp::AuthLogin() {
  if (m_strUser.empty()) {
    return 0;
  }
  int nCode = 0;
  for (int nRound = 0; nRound < kMaxAuthRounds; ++nRound) {
    nCode = SendCommand("AUTH LOGIN\r\n", 12);
    if (nCode != 334) {
      OnWarning(nCode, m_strLastReply.c_str());
      return nCode;
    }
    bool bRestart = false;
    for (int nPrompt = 0; nPrompt < kMaxPrompts && nCode == 334; ++nPrompt) {
      CBase64 prompt;
      // Skips the three digits and the separator of "334 "; a shorter reply decodes as empty and
      // matches neither prompt.
      prompt.Decode(m_strLastReply.size() > 4 ? m_strLastReply.c_str() + 4 : "");
      const char* pPrompt = prompt.DecodedData() ? reinterpret_cast<const char*>(prompt.DecodedData()) : "";
      const std::string* pAnswer = 0;
      if (EqualNoCase(pPrompt, "Username:")) {
        pAnswer = &m_strUser;
      } else if (EqualNoCase(pPrompt, "Password:")) {
        pAnswer = &m_strPassword;
      } else {
        OnError(334, m_strLastReply.c_str());
        return 334;
      }
      CBase64 answer;
      answer.Encode(pAnswer->c_str());
      std::string strLine = std::string(answer.EncodedData() ? answer.EncodedData() : "") + "\r\n";
      nCode = SendCommand(strLine);
      if (nCode == 535) {
        int nWarn = OnWarning(nCode, m_strLastReply.c_str());
        if (nWarn == 0) {
          OnError(535, m_strLastReply.c_str());
          return 535;
        }
        // The handler's value takes the place of the code. A 1 is not 334, so it ends the prompt
        // loop, and bRestart then leads to a new round while rounds remain.
        nCode = nWarn;
      }
      if (nCode == 1) {
        bRestart = true;
      }
    }
    if (nCode == 235) {
      return 0;
    }
    if (!bRestart) {
      OnError(nCode, m_strLastReply.c_str());
      return nCode;
    }
  }
  OnError(nCode, m_strLastReply.c_str());
  return nCode;
}

// 530 means the server wants a login first, so it logs in and repeats the command, for at most
// four MAIL FROM lines in all. The login's own result is not tested; the repeated command's code
// decides.
int CSmtp::MailFrom(const std::string& strAddress) {
  if (!IsMailAddress(strAddress)) {
    return -1;
  }
  std::string strLine = "MAIL FROM: <" + strAddress + ">\r\n";
  int nCode = SendCommand(strLine);
  for (int nRetry = 0; nCode == 530 && nRetry < kMaxMailRetries; ++nRetry) {
    AuthLogin();
    nCode = SendCommand(strLine);
  }
  if (nCode != 250) {
    OnError(nCode, m_strLastReply.c_str());
    return nCode;
  }
  return 0;
}

int CSmtp::RcptTo(const std::string& strAddress) {
  if (!IsMailAddress(strAddress)) {
    return -1;
  }
  int nCode = SendCommand("RCPT TO: <" + strAddress + ">\r\n");
  // 251 means the server will forward the mail, which counts as accepted. Other codes are only
  // warnings, because another recipient may still be taken.
  if (nCode == 250 || nCode == 251) {
    return 0;
  }
  OnWarning(nCode, m_strLastReply.c_str());
  return nCode;
}

int CSmtp::SendMessage(CSmtpMessage& message) {
  // Every address that will be sent must be plain; refused ones go nowhere.
  std::vector<std::string> vTo;
  if (!message.m_To.s_strAddress.empty()) {
    vTo.push_back(message.m_To.s_strAddress);
  }
  for (const SMailAddress& a : message.m_vRecipients) {
    vTo.push_back(a.s_strAddress);
  }
  for (const SMailAddress& a : message.m_vBlind) {
    vTo.push_back(a.s_strAddress);
  }
  bool bAnyValid = false;
  // One usable recipient is enough. This is checked before MAIL FROM, so a hopeless message never
  // starts a transaction.
  for (const std::string& s : vTo) {
    bAnyValid = bAnyValid || IsMailAddress(s);
  }
  if (!IsMailAddress(message.m_From.s_strAddress) || !bAnyValid) {
    return -1;
  }
  int nCode = MailFrom(message.m_From.s_strAddress);
  if (nCode != 0) {
    return nCode;
  }
  int nAccepted = 0;
  int nLast = -1;
  for (const std::string& s : vTo) {
    if (!IsMailAddress(s)) {
      continue;
    }
    nLast = RcptTo(s);
    if (nLast == 0) {
      ++nAccepted;
    } else if (nLast < 0 && !IsOpen()) {
      break;
    }
  }
  // With three recipients and one refused, the message still goes to the other two; only when none
  // is accepted does the last code become the result.
  if (!nAccepted) {
    OnError(nLast, m_strLastReply.c_str());
    return nLast;
  }
  return Data(message);
}

int CSmtp::Data(CSmtpMessage& message) {
  int nCode = SendCommand("DATA\r\n", 6);
  if (nCode != 354) {
    OnError(nCode, m_strLastReply.c_str());
    return nCode;
  }
  std::string strData;
  message.BuildData(strData);
  // The text goes out exactly as BuildData made it, so the line that ends the message must already
  // be in it.
  nCode = SendCommandWithin(strData.data(), strData.size(), true);
  if (nCode != 250) {
    OnError(nCode, m_strLastReply.c_str());
    return nCode;
  }
  return 0;
}

int CSmtp::Quit() {
  if (!m_bGreeted) {
    return 0;
  }
  int nCode = SendCommand("QUIT\r\n", 6);
  if (nCode != 221) {
    OnError(nCode, m_strLastReply.c_str());
  }
  m_bGreeted = 0;
  return nCode == 221 ? 0 : nCode;
}

void CSmtp::Close() {
  if (m_hSocket == kNoSocket) {
    m_bGreeted = m_bExtended = 0;
    return;
  }
  // QUIT needs the open socket, so it comes before the shutdown. Quit clears m_bGreeted whatever
  // the answer, so it is not sent twice.
  if (m_bGreeted) {
    Quit();
  }
  shutdown(Sock(m_hSocket), 2);  // both directions
  closesocket(Sock(m_hSocket));
  m_hSocket = kNoSocket;
  m_bGreeted = m_bExtended = 0;
}
