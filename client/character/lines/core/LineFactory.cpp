/*
 * Maps a case to a newly allocated line class through a single switch; a further line needs its
 * include and its case here.
 */
#include "LineFactory.h"

#include "Character0.h"
#include "Character1.h"
#include "Character2.h"
#include "Character3.h"
#include "Character4.h"
#include "Character5.h"
#include "Character6.h"
#include "Character7.h"

CCharacter* CreateLineCharacter(int32_t nCase) {
  // The class numbers do not follow the order of the cases, so choose by the enum name.
  switch (nCase) {
    case eLineGorrox:
      return new CCharacter0;
    case eLineHalvinder:
      return new CCharacter1;
    case eLineZeppik:
      return new CCharacter3;
    case eLineJuxlan:
      return new CCharacter4;
    case eLineOzzrik:
      return new CCharacter6;
    case eLineFennox:
      return new CCharacter7;
    case eLineWistra:
      return new CCharacter2;
    case eLineLumsey:
      return new CCharacter5;
    default:
      return nullptr;
  }
}
