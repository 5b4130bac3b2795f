// Test helper: a sender that records every payload it is given and answers with a
// chosen result, and a request builder that counts its error reports.
#ifndef Q7_TESTS_NET_NETRECORDER_H
#define Q7_TESTS_NET_NETRECORDER_H

#include <cstring>
#include <vector>

#include "NetRequests.h"

class CRecordingSender : public INetSender {
 public:
  CRecordingSender() : m_nResult(0) { std::memset(&m_Identity, 0, sizeof(m_Identity)); }
  uint32_t SendPayload(const uint8_t* pPayload, uint32_t nLen) override {
    m_vSent.push_back(std::vector<uint8_t>(pPayload, pPayload + nLen));
    return m_nResult;
  }
  SPeerInfo GetIdentity() override { return m_Identity; }

  std::vector<std::vector<uint8_t>> m_vSent;
  uint32_t m_nResult;
  SPeerInfo m_Identity;
};

class CTestRequests : public CNetRequests {
 public:
  CTestRequests() : m_nErrors(0), m_nPeekId(0), m_pPeek(0), m_nPeekLen(0) {}
  int m_nErrors;
  uint32_t m_nPeekId;
  const uint8_t* m_pPeek;
  uint32_t m_nPeekLen;

 protected:
  void ShowRequestError() override { ++m_nErrors; }
  bool PeekMsg(uint32_t& nId, const uint8_t*& pData, uint32_t& nLen) const override {
    if (m_pPeek == 0) return false;
    nId = m_nPeekId;
    pData = m_pPeek;
    nLen = m_nPeekLen;
    return true;
  }
};

#endif
