/*
 * Plays a scripted mail dialogue. Open stores the script and starts the listener; Serve counts the
 * connection and runs Session, which takes lines from ReadLine, branches on the command word and
 * the script, and answers through Reply. Commands and messages are shared with the caller's thread
 * under the lock. The script, the pending bytes and the recipient counter have no lock, so the
 * script is set only before listening starts.
 */
#include "FakeSmtp.h"

#include <cstring>

namespace {

std::string Upper(const std::string& s) {
  std::string u = s;
  for (char& c : u) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return u;
}

// Only the line is raised to upper case, so pWord must be upper case already. A line shorter than
// the word does not match.
bool Starts(const std::string& strLine, const char* pWord) {
  return Upper(strLine).compare(0, std::strlen(pWord), pWord) == 0;
}

}  // namespace

CFakeSmtpServer::CFakeSmtpServer() : m_nRcpt(0), m_nSessions(0) {}

CFakeSmtpServer::~CFakeSmtpServer() { Close(); }

// Closes first, because the script and the records are replaced here without the lock. The session
// count is not reset and runs on across openings.
bool CFakeSmtpServer::Open(uint16_t nPort, const SFakeSmtpScript& script) {
  Close();
  m_Script = script;
  m_vCommands.clear();
  m_vMessages.clear();
  m_vRawData.clear();
  return CLoopbackListener::Open(nPort);
}

std::vector<std::string> CFakeSmtpServer::Commands() {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_vCommands;
}

std::vector<std::string> CFakeSmtpServer::Messages() {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_vMessages;
}

std::vector<std::string> CFakeSmtpServer::RawData() {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_vRawData;
}

bool CFakeSmtpServer::WaitMessages(size_t nCount, DWORD nMs) {
  DWORD nStart = GetTickCount();
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      if (m_vMessages.size() >= nCount) {
        return true;
      }
    }
    // The unsigned difference survives a wrap of the tick count: from 0xFFFFFFF0 to 0x10 is 32 ms.
    // The messages are checked before the time, so even nMs 0 looks once.
    if (GetTickCount() - nStart > nMs) {
      return false;
    }
    Sleep(20);
  }
}

void CFakeSmtpServer::Serve(SOCKET h) {
  ++m_nSessions;
  Session(h);
}

// One recv may bring half a line or several; what lies past the returned line waits in
// m_strPending for the next call.
bool CFakeSmtpServer::ReadLine(SOCKET h, std::string& strLine) {
  for (;;) {
    // With s_bBareLf, "A\r\nB\n" yields "A" and "B", the CR being stripped below. Without it a
    // lone LF stays inside the line.
    size_t n = m_Script.s_bBareLf ? m_strPending.find('\n') : m_strPending.find("\r\n");
    if (n != std::string::npos) {
      strLine = m_strPending.substr(0, n);
      m_strPending.erase(0, n + (m_Script.s_bBareLf ? 1 : 2));
      if (m_Script.s_bBareLf && !strLine.empty() && strLine.back() == '\r') {
        strLine.pop_back();
      }
      return true;
    }
    // Wake now and then to see whether the test is closing.
    fd_set set;
    FD_ZERO(&set);
    FD_SET(h, &set);
    timeval tv = {0, 200000};
    int nReady = select(0, &set, 0, 0, &tv);
    if (IsStopping()) {
      return false;
    }
    if (nReady == 0) {
      continue;
    }
    char a[4096];
    int nGot = recv(h, a, sizeof(a), 0);
    if (nGot <= 0) {
      return false;
    }
    m_strPending.append(a, static_cast<size_t>(nGot));
  }
}

bool CFakeSmtpServer::Reply(SOCKET h, const std::string& strText) {
  if (m_Script.s_nDripMs == 0) {
    return send(h, strText.data(), static_cast<int>(strText.size()), 0) == static_cast<int>(strText.size());
  }
  for (char c : strText) {
    if (IsStopping() || send(h, &c, 1, 0) != 1) {
      return false;
    }
    Sleep(m_Script.s_nDripMs);
  }
  return true;
}

// The hyphen in "250-" promises another line, so the client's multi-line reply never completes;
// the run of digits never even ends a line.
void CFakeSmtpServer::ReplyForever(SOCKET h) {
  const std::string strPiece = m_Script.s_eEndless == SFakeSmtpScript::eEndlessLines
                                   ? std::string("250-and more\r\n")
                                   : std::string(1024, '2');
  while (!IsStopping() && send(h, strPiece.data(), static_cast<int>(strPiece.size()), 0) > 0) {
  }
}

int CFakeSmtpServer::NextRcpt() {
  if (m_Script.s_vRcpt.empty()) {
    return 250;
  }
  // With the script {250, 550} the recipients get 250, 550, 550 and so on. The counter restarts
  // with each session, not with each MAIL.
  size_t i = m_nRcpt < m_Script.s_vRcpt.size() ? m_nRcpt : m_Script.s_vRcpt.size() - 1;
  ++m_nRcpt;
  return m_Script.s_vRcpt[i];
}

void CFakeSmtpServer::Session(SOCKET h) {
  // Bytes left over from an earlier connection would otherwise be read as this client's first
  // command.
  m_strPending.clear();
  m_nRcpt = 0;
  if (m_Script.s_nGreeting == 0) {
    std::string strIgnored;
    while (ReadLine(h, strIgnored)) {
    }
    return;
  }
  if (m_Script.s_eEndless != SFakeSmtpScript::eEndlessNone && m_Script.s_strEndlessAfter.empty()) {
    ReplyForever(h);
    return;
  }
  // Any greeting but 220, such as 554, is sent once; after that the client's lines are read and
  // dropped, unanswered and unrecorded.
  if (!Reply(h, std::to_string(m_Script.s_nGreeting) + " fake.test ESMTP ready\r\n") || m_Script.s_nGreeting != 220) {
    std::string strIgnored;
    while (ReadLine(h, strIgnored)) {
    }
    return;
  }
  std::string strLine;
  while (ReadLine(h, strLine)) {
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      m_vCommands.push_back(strLine);
    }
    // "MAIL FROM:<a>" gives "MAIL"; a line without a space is taken whole. The script's words are
    // compared exactly and must therefore be upper case.
    std::string strWord = Upper(strLine.substr(0, strLine.find(' ')));
    if (!m_Script.s_strSilentAfter.empty() && strWord == m_Script.s_strSilentAfter) {
      continue;  // the client's reply wait runs out
    }
    if (m_Script.s_eEndless != SFakeSmtpScript::eEndlessNone && strWord == m_Script.s_strEndlessAfter) {
      ReplyForever(h);
      return;
    }
    if (strWord == "EHLO") {
      if (m_Script.s_bRefuseEhlo) {
        Reply(h, "500 command not recognised\r\n");
        continue;
      }
      std::vector<std::string> v = {"250-fake.test greets you\r\n", "250-SIZE 10240000\r\n", "250-8BITMIME\r\n"};
      if (m_Script.s_nAuth) {
        v.push_back("250-AUTH LOGIN\r\n");
      }
      // The space after the code marks the last line of the reply, so this one must stay behind
      // the optional AUTH line.
      v.push_back("250 HELP\r\n");
      if (m_Script.s_bSplitEhlo) {
        for (const std::string& s : v) {
          Reply(h, s);
          Sleep(150);
        }
      } else {
        std::string strAll;
        for (const std::string& s : v) {
          strAll += s;
        }
        Reply(h, strAll);
      }
    } else if (strWord == "HELO") {
      Reply(h, "250 fake.test\r\n");
    } else if (Starts(strLine, "AUTH LOGIN")) {
      if (!m_Script.s_nAuth) {
        Reply(h, "502 not offered\r\n");
        continue;
      }
      // The two credential lines are read here rather than by the main loop, which would take them
      // for commands. They are recorded as received.
      std::string strUser, strPass;
      Reply(h, "334 VXNlcm5hbWU6\r\n");  // "Username:"
      if (!ReadLine(h, strUser)) {
        return;
      }
      Reply(h, "334 UGFzc3dvcmQ6\r\n");  // "Password:"
      if (!ReadLine(h, strPass)) {
        return;
      }
      {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_vCommands.push_back(strUser);
        m_vCommands.push_back(strPass);
      }
      Reply(h, m_Script.s_nAuth == 235 ? "235 authenticated\r\n" : "535 credentials refused\r\n");
    } else if (strWord == "MAIL") {
      Reply(h, m_Script.s_nMailReply == 250 ? "250 sender ok\r\n" : std::to_string(m_Script.s_nMailReply) +
                                                                         " authentication required\r\n");
    } else if (strWord == "RCPT") {
      int nCode = NextRcpt();
      Reply(h, std::to_string(nCode) + (nCode < 300 ? " recipient ok\r\n" : " no such user\r\n"));
    } else if (strWord == "DATA") {
      Reply(h, "354 end with <CRLF>.<CRLF>\r\n");
      std::string strMessage, strData, strRaw;
      bool bFirst = true;
      while (ReadLine(h, strData)) {
        // The raw copy is taken before the dot is examined. The lines "a", "..b" and "." give the
        // message "a\r\n.b" and the raw data "a\r\n..b\r\n.\r\n".
        strRaw += strData + "\r\n";
        if (strData == ".") {
          break;
        }
        if (!strData.empty() && strData[0] == '.') {
          strData.erase(0, 1);  // un-stuff
        }
        // A flag rather than a test for an empty message, so that a leading blank line keeps its
        // line end.
        if (!bFirst) {
          strMessage += "\r\n";
        }
        strMessage += strData;
        bFirst = false;
      }
      {
        // Stored before the reply, so a client that has read "250 queued" can already find its
        // message in Messages.
        std::lock_guard<std::mutex> lock(m_Lock);
        m_vMessages.push_back(strMessage);
        m_vRawData.push_back(strRaw);
      }
      Reply(h, "250 queued\r\n");
    } else if (strWord == "QUIT") {
      Reply(h, "221 bye\r\n");
      return;
    } else if (strWord == "RSET" || strWord == "NOOP") {
      Reply(h, "250 ok\r\n");
    } else {
      Reply(h, "500 command not recognised\r\n");
    }
  }
}
