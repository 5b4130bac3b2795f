/*
 * Keeps procedure replies in memory and answers repeated requests from them while they are fresh
 * enough. Store and Lookup both build the request text and its hash key, and Find settles which
 * entry under that key is meant. Activate must come first, as both return at once while the mode
 * is not active. Ageing happens only in Lookup: no timer removes old entries.
 */
#include "ResultCache.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "Md5.h"

CResultCache::CResultCache(IResultClock* pClock) : m_pClock(pClock), m_nMode(0), m_Index() {}

std::string CResultCache::RequestText(const char* pName, int32_t nSkip, int32_t nCount) {
  int n = std::snprintf(nullptr, 0, "%s~%d~%d", pName, static_cast<int>(nSkip), static_cast<int>(nCount));
  if (n < 0) return std::string();
  // The extra byte takes the zero that snprintf writes; the resize below drops it again.
  std::string str(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(&str[0], str.size(), "%s~%d~%d", pName, static_cast<int>(nSkip), static_cast<int>(nCount));
  str.resize(static_cast<size_t>(n));
  return str;
}

uint32_t CResultCache::Key(const char* pName, int32_t nSkip, int32_t nCount) {
  uint8_t aText[kKeyTextSize];
  std::memset(aText, 0, sizeof(aText));
  std::string str = RequestText(pName, nSkip, nCount);
  // Texts that share their first 256 bytes get the same key, which is one reason why Find also
  // compares the whole request.
  std::memcpy(aText, str.data(), str.size() < kKeyTextSize ? str.size() : kKeyTextSize);
  CMd5 md5;
  md5.Update(aText, sizeof(aText));
  uint8_t aDigest[16];
  md5.Final(aDigest);
  uint32_t nKey = 0;
  for (int i = 0; i < 4; ++i)
    nKey ^= static_cast<uint32_t>(aDigest[i * 4]) | static_cast<uint32_t>(aDigest[i * 4 + 1]) << 8 |
            static_cast<uint32_t>(aDigest[i * 4 + 2]) << 16 | static_cast<uint32_t>(aDigest[i * 4 + 3]) << 24;
  return nKey;
}

void CResultCache::Activate() {
  m_Index.clear();
  m_nMode.store(kModeActive);
}

void CResultCache::Deactivate() {
  if (!IsActive()) return;
  // The mode changes before the entries go, so a thread that reads only the mode stops seeing an
  // active cache before it is emptied.
  m_nMode.store(kModeResetting);
  m_Index.clear();
}

CResultCache::TIndex::iterator CResultCache::Find(uint32_t nKey, const std::string& strRequest) {
  auto range = m_Index.equal_range(nKey);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second.s_strRequest == strRequest) return it;
  return m_Index.end();
}

size_t CResultCache::Store(const char* pName, int32_t nSkip, int32_t nCount, const uint8_t* pReply, size_t nLength) {
  if (!IsActive()) return 0;
  std::string strRequest = RequestText(pName, nSkip, nCount);
  uint32_t nKey = Key(pName, nSkip, nCount);
  // A kept reply is not replaced, even if it is old. A newer one can enter only after Lookup has
  // dropped the stale entry or the index was cleared.
  if (Find(nKey, strRequest) != m_Index.end()) return 0;
  int64_t nNow = 0;
  if (!m_pClock || !m_pClock->Now(&nNow)) return 0;
  try {
    SEntry entry;
    entry.s_strRequest = strRequest;
    entry.s_nStamp = nNow;
    entry.s_vReply.assign(pReply, pReply + nLength);
    m_Index.emplace(nKey, std::move(entry));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return m_Index.size();
}

bool CResultCache::Lookup(const char* pName, int32_t nSkip, int32_t nCount, int32_t nPeriod,
                          std::vector<uint8_t>* pReply) {
  if (!IsActive()) return false;
  auto it = Find(Key(pName, nSkip, nCount), RequestText(pName, nSkip, nCount));
  if (it == m_Index.end()) return false;
  int64_t nNow = 0;
  if (!m_pClock || !m_pClock->Now(&nNow)) return false;
  int64_t nAge = nNow - it->second.s_nStamp;
  if (nAge < 0) return false;
  // The division drops part hours: with nPeriod 2, an age of 2 h 59 min gives 2 and is answered,
  // while 3 h gives 3 and the entry is erased. An nPeriod above 23 gains nothing because of the
  // one-day limit, and a negative one never matches.
  if (nAge < 24 * kHour && nAge / kHour <= nPeriod) {
    *pReply = it->second.s_vReply;
    return true;
  }
  m_Index.erase(it);
  return false;
}
