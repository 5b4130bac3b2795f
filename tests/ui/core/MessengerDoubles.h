// Test doubles of the messenger's collaborators: an edit box that keeps its text and caret
// as the real one does (byte limit, caret clamped), a view that records what the rules
// asked of the window, a sender that records the requests, and message builders.
#ifndef Q7_TESTS_UI_MESSENGERDOUBLES_H
#define Q7_TESTS_UI_MESSENGERDOUBLES_H

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "MemoEditor.h"
#include "MessengerCore.h"
#include "NetRequests.h"

class CFakeMemoEdit : public IMemoEditBox {
 public:
  void Activate() override { m_bActive = true; }
  void Deactivate() override { m_bActive = false; }
  void GetText(char* pOut, int32_t nSize) override {
    const size_t n = m_strText.size() < size_t(nSize - 1) ? m_strText.size() : size_t(nSize - 1);
    std::memcpy(pOut, m_strText.data(), n);
    pOut[n] = 0;
  }
  void SetText(const char* pText) override {
    m_strText.assign(pText, std::min(std::strlen(pText), size_t(m_nLimit)));
    m_nCaret = int32_t(m_strText.size());
  }
  void Clear() override {
    m_strText.clear();
    m_nCaret = 0;
  }
  void SetLimit(int32_t n) override { m_nLimit = n; }
  void SetCaretEnd() override { m_nCaret = int32_t(m_strText.size()); }
  void SetCaret(int32_t n) override { m_nCaret = std::max(0, std::min(n, int32_t(m_strText.size()))); }
  int32_t GetCaret() override { return m_nCaret; }
  int32_t GetTextLength() override { return int32_t(m_strText.size()); }
  int32_t IsComposing() override { return m_bComposing; }
  int32_t IsDeleteAtEnd() override { return m_nCaret >= int32_t(m_strText.size()); }
  int32_t IsBackAtStart() override { return m_nCaret == 0; }
  // Typing replaces the text (as far as the limit lets it).
  void Type(const char* p) {
    m_strText.assign(p, std::min(std::strlen(p), size_t(m_nLimit)));
    m_nCaret = int32_t(m_strText.size());
  }

  std::string m_strText;
  int32_t m_nLimit = 1000;
  int32_t m_nCaret = 0;
  int32_t m_bComposing = 0;
  bool m_bActive = false;
};

class CFakeMessengerView : public IMessengerView {
 public:
  void SetControls(int32_t b) override { m_vControls.push_back(b); }
  void EnableSceneButton() override {}
  void Hide() override { ++m_nHidden; }
  void SetEditFocus(int32_t n) override { m_nFocus = n; }
  int32_t RenderMarquee(const char* p) override {
    m_vMarquee.push_back(p);
    return int32_t(std::strlen(p)) * 6;
  }
  const MessengerTexts::SGameServer* GetServers(uint32_t& n) override {
    n = uint32_t(m_vServers.size());
    return m_vServers.empty() ? nullptr : m_vServers.data();
  }
  void Log(const char* p) override { m_vLog.push_back(p); }

  std::vector<int32_t> m_vControls;
  std::vector<std::string> m_vMarquee;
  std::vector<std::string> m_vLog;
  std::vector<MessengerTexts::SGameServer> m_vServers;
  int32_t m_nHidden = 0;
  int32_t m_nFocus = -1;
};

class CRecordingRequests : public CNetRequests, public INetSender {
 public:
  CRecordingRequests() {
    std::memset(&m_Identity, 0, sizeof(m_Identity));
    SetSender(this);
  }
  uint32_t SendPayload(const uint8_t* p, uint32_t n) override {
    m_vSent.push_back(std::vector<uint8_t>(p, p + n));
    return 0;
  }
  SPeerInfo GetIdentity() override { return m_Identity; }
  std::vector<uint8_t> Ids() const {
    std::vector<uint8_t> v;
    for (const auto& s : m_vSent) v.push_back(s[0]);
    return v;
  }

  std::vector<std::vector<uint8_t>> m_vSent;
  SPeerInfo m_Identity;
};

// A payload of nLen zero bytes with its id.
inline std::vector<uint8_t> Msg(uint8_t nId, size_t nLen) {
  std::vector<uint8_t> v(nLen, 0);
  v[0] = nId;
  return v;
}

// A memo (chat 34) of route kind nRoute from pSender.
inline std::vector<uint8_t> MemoMsg(const std::string& strText, const char* pSender, uint8_t nRoute = 3) {
  std::vector<uint8_t> v = Msg(34, 280);
  v[9] = nRoute;
  std::memcpy(&v[10], strText.data(), std::min<size_t>(strText.size(), 193));
  std::strncpy(reinterpret_cast<char*>(&v[232]), pSender, 16);
  return v;
}

#endif
