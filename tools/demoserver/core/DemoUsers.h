// The run's user records: each ID's record is made from the world's (or the defaults)
// at its first login and then kept for the run, so that what one login changed (saved
// options, a nickname, later purchases and results) a later login sees. At most
// kMaxRecords are kept; a login past them is served from the defaults, unkept.
#ifndef Q7_DEMOSERVER_DEMOUSERS_H
#define Q7_DEMOSERVER_DEMOUSERS_H

#include <cstdint>
#include <map>
#include <string>

#include "DemoWorld.h"

struct SDemoUserRecord {
  SDemoUser s_User;
  std::string s_strNickname;   // the ID until a change
  std::string s_astrMacro[8];  // chat macros, at most 54 bytes each
  uint32_t s_nMusicWord;       // volume | 0x100 music on | 0x200 music effect on
  uint32_t s_nSoundWord;       // volume | 0x100 sound on
};

class CDemoUsers {
 public:
  static constexpr size_t kMaxRecords = 1024;

  CDemoUsers();
  void Init(const SDemoWorld& world);
  // The record of this ID, made at its first call; 0 when kMaxRecords are held.
  SDemoUserRecord* Get(const std::string& strId);
  const SDemoUserRecord* Find(const std::string& strId) const;
  // A record as the world gives it, not kept.
  SDemoUserRecord Make(const std::string& strId) const;
  size_t Count() const { return m_Records.size(); }

 private:
  SDemoWorld m_World;
  std::map<std::string, SDemoUserRecord> m_Records;
};

#endif
