/*
 * Keeps the pairs in a singly linked list behind a head node; Add links in at the front, and Find
 * scans from there.
 */
#include "KickList.h"

#include <new>

CKickList::CKickList() : m_Head{0, 0, 0} {}

CKickList::~CKickList() { Clear(); }

void CKickList::Add(uint8_t nChannel, uint16_t nRoom) {
  SNode* pNode = new (std::nothrow) SNode{nChannel, nRoom, m_Head.s_pNext};
  if (pNode) m_Head.s_pNext = pNode;
}

int CKickList::Find(uint8_t nChannel, uint16_t nRoom) const {
  for (const SNode* p = m_Head.s_pNext; p; p = p->s_pNext)
    if (p->s_nChannel == nChannel && p->s_nRoom == nRoom) return 1;
  return 0;
}

void CKickList::Clear() {
  SNode* p = m_Head.s_pNext;
  while (p) {
    // The link must be read before delete frees the node that holds it.
    SNode* pNext = p->s_pNext;
    delete p;
    p = pNext;
  }
  m_Head.s_pNext = 0;
}
