/*
 * Builds one constant table from two macro lists, base actions first and evolved attacks after,
 * and finds rows in it by id.
 */
#include "CharacterActions.h"

#include "Character.h"

// The handlers are protected members of CCharacter; the table is made inside its scope.
class CCharacterActionTable : public CCharacter {
 public:
  // C++ lets a derived class take pointers to protected members only through its own name, hence
  // &CCharacterActionTable::handler.
  static const SCharacterAction* Rows(uint32_t* pCount) {
    static const SCharacterAction kRows[] = {
#define Q7_ROW(id, name, slot, handler, setup) {id, #name, slot, static_cast<PFN_HANDLER>(&CCharacterActionTable::handler), setup},
        Q7_CHARACTER_ACTIONS(Q7_ROW)
#undef Q7_ROW
#define Q7_EVO_ACTION_ROW(id, handler, step, ...) \
  {id, #handler, -1, static_cast<PFN_HANDLER>(&CCharacterActionTable::handler), eSetupEvoSprite},
        Q7_EVOLVED_ACTIONS(Q7_EVO_ACTION_ROW)
#undef Q7_EVO_ACTION_ROW
    };
    *pCount = sizeof(kRows) / sizeof(kRows[0]);
    return kRows;
  }
};

namespace CharacterActions {

const SCharacterAction* GetRows(uint32_t* pCount) {
  uint32_t n = 0;
  const SCharacterAction* p = CCharacterActionTable::Rows(&n);
  if (pCount != 0) *pCount = n;
  return p;
}

const SCharacterAction* FindBase(int32_t nId) {
  uint32_t n = 0;
  const SCharacterAction* p = CCharacterActionTable::Rows(&n);
  // Few rows, in id order: a search by halves.
  uint32_t lo = 0, hi = n;
  // Rows before lo have ids below nId, rows from hi on do not; a list entry out of id order could
  // be missed.
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (p[mid].s_nId < nId) lo = mid + 1;
    else hi = mid;
  }
  // lo equals n when nId is above the last id, so the bound is tested first. For id 23, lo stops
  // at index 23, which holds id 24: null.
  return lo < n && p[lo].s_nId == nId ? &p[lo] : 0;
}

const char* GetName(int32_t nId) {
  const SCharacterAction* p = FindBase(nId);
  return p != 0 ? p->s_pName : "unknown";
}

}  // namespace CharacterActions
