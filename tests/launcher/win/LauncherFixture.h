// Test helpers of the launcher's program parts: registry values under HKEY_LOCAL_MACHINE
// removed again at the end, stub program files, a loopback listener that takes one message,
// the generated skin loaded for a suite of frames.
#ifndef Q7_TESTS_LAUNCHER_LAUNCHERFIXTURE_H
#define Q7_TESTS_LAUNCHER_LAUNCHERFIXTURE_H

#include <winsock2.h>

#include <windows.h>

#include <string>
#include <vector>

#include "PanelContainer.h"
#include "SkinImage.h"
#include "SkinWriter.h"
#include "TestDir.h"

// Registry keys written by a test (one level of values each), deleted in reverse order.
class CRegistryFixture {
 public:
  ~CRegistryFixture() {
    for (size_t i = m_vKeys.size(); i-- > 0;) RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_vKeys[i].c_str());
  }
  void Set(const std::string& strKey, const char* pName, const std::string& strValue, DWORD nType = REG_SZ) {
    HKEY h = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, strKey.c_str(), 0, 0, 0, KEY_ALL_ACCESS, 0, &h, 0) != ERROR_SUCCESS) return;
    RegSetValueExA(h, pName, 0, nType, reinterpret_cast<const BYTE*>(strValue.c_str()),
                   static_cast<DWORD>(strValue.size() + 1));
    RegCloseKey(h);
    for (const std::string& s : m_vKeys)
      if (s == strKey) return;
    m_vKeys.push_back(strKey);
  }

 private:
  std::vector<std::string> m_vKeys;
};

// A listener on 127.0.0.1 (a free port) that accepts one connection and reads it to its end.
class CLoopbackSink {
 public:
  CLoopbackSink() : m_hListen(INVALID_SOCKET), m_nPort(0) {
    WSADATA wsa;
    WSAStartup(0x0202, &wsa);
    m_hListen = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a = sockaddr_in();
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = inet_addr("127.0.0.1");
    bind(m_hListen, reinterpret_cast<sockaddr*>(&a), sizeof(a));
    listen(m_hListen, 1);
    int n = sizeof(a);
    getsockname(m_hListen, reinterpret_cast<sockaddr*>(&a), &n);
    m_nPort = ntohs(a.sin_port);
  }
  ~CLoopbackSink() { closesocket(m_hListen); }
  std::string Address() const { return "127.0.0.1:" + std::to_string(m_nPort); }
  // The bytes of the one connection (waits up to 5 s for it).
  std::string Take() {
    fd_set rd;
    FD_ZERO(&rd);
    FD_SET(m_hListen, &rd);
    timeval tv = {5, 0};
    if (select(0, &rd, 0, 0, &tv) <= 0) return "<no connection>";
    SOCKET s = accept(m_hListen, 0, 0);
    std::string str;
    char buf[2048];
    int n;
    while ((n = recv(s, buf, sizeof(buf), 0)) > 0) str.append(buf, n);
    closesocket(s);
    return str;
  }

 private:
  SOCKET m_hListen;
  unsigned short m_nPort;
};

inline bool WriteStub(const std::string& strPath) {
  HANDLE h = CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

// The generated skin written to a scratch folder and loaded as the atlas, the container's
// slide made instant: a suite's set-up for frames in this process.
inline bool LoadTestSkin(const std::string& strDirName) {
  CTestDir dir(strDirName);
  CPanelContainer::s_anSlideMs[0] = CPanelContainer::s_anSlideMs[1] = CPanelContainer::s_anSlideMs[2] = 0;
  return SkinWriter::WriteLauncherSkin(dir.Path()) == 1 &&
         LoadSkinArchive(dir.Path("skin\\default.zip").c_str(), SkinAtlas()) == eSkinLoadOk;
}

#endif
