// Test helper: the test creature's files as a line's sprite set, loaded by the caller's
// loader into TFile (a parsed CDmsData natively, a CDmsFile under Wine) with a player from
// the caller's maker on the arrow and the icon slots. Owns the files and the players.
#ifndef Q7_TESTS_CHARACTER_CREATURESET_H
#define Q7_TESTS_CHARACTER_CREATURESET_H

#include <functional>
#include <map>
#include <memory>

#include "CharacterSeams.h"
#include "CreatureWriter.h"

template <class TFile>
class CCreatureSet : public ICharacterSprites {
 public:
  // False when a file does not write or load.
  bool Load(const std::function<bool(TFile&, const CDmsBytes&)>& fnLoad,
            const std::function<IFramePlayer*()>& fnMakePlayer) {
    for (const SCreatureFile& file : MakeTestCreature()) {
      const CDmsBytes bytes = WriteDms(file.s_Desc);
      std::unique_ptr<TFile>& pFile = m_Files[file.s_nSlot];
      pFile.reset(new TFile);
      if (bytes.empty() || !fnLoad(*pFile, bytes)) return false;
      // Bodies are attached to the character's own player; the arrow and the icons have theirs.
      if (file.s_nSlot != eSlotArrow && file.s_nSlot < eSlotLoading) continue;
      m_Players[file.s_nSlot].reset(fnMakePlayer());
      m_Players[file.s_nSlot]->Attach(pFile.get());
    }
    return true;
  }
  HSprite GetSprite(int32_t n) const override {
    auto it = m_Files.find(n);
    return it != m_Files.end() ? it->second.get() : nullptr;
  }
  IFramePlayer* GetPlayer(int32_t n) override {
    auto it = m_Players.find(n);
    return it != m_Players.end() ? it->second.get() : nullptr;
  }
  const uint16_t* GetPalette(int32_t, int32_t) const override { return nullptr; }

 private:
  std::map<int32_t, std::unique_ptr<TFile>> m_Files;
  std::map<int32_t, std::unique_ptr<IFramePlayer>> m_Players;
};

#endif
