/*
 * Hands out one changeable record per ID, built on the first Get from a private copy of the world;
 * Find looks without creating, and Init drops every record.
 */
#include "DemoUsers.h"

CDemoUsers::CDemoUsers() : m_World(), m_Records() {}

void CDemoUsers::Init(const SDemoWorld& world) {
  m_World = world;
  m_Records.clear();
}

SDemoUserRecord CDemoUsers::Make(const std::string& strId) const {
  SDemoUserRecord r;
  r.s_User = m_World.User(strId);
  r.s_strNickname = strId;
  r.s_nMusicWord = r.s_User.s_nMusic | 0x100;
  r.s_nSoundWord = r.s_User.s_nSound | 0x100;
  return r;
}

SDemoUserRecord* CDemoUsers::Get(const std::string& strId) {
  std::map<std::string, SDemoUserRecord>::iterator it = m_Records.find(strId);
  if (it != m_Records.end()) return &it->second;
  // Checked after the lookup, so IDs already held still get their record when the map is full.
  if (m_Records.size() >= kMaxRecords) return 0;
  return &m_Records.insert(std::make_pair(strId, Make(strId))).first->second;
}

const SDemoUserRecord* CDemoUsers::Find(const std::string& strId) const {
  std::map<std::string, SDemoUserRecord>::const_iterator it = m_Records.find(strId);
  return it == m_Records.end() ? 0 : &it->second;
}
