// The main menu's nickname dialog rules: the checks a new nickname passes before the
// change is asked for, in their order, and the warning lines of each refusal. Pure
// functions; main thread. Platform-free.
#ifndef Q7_SCREENS_CORE_NICKNAMERULES_H
#define Q7_SCREENS_CORE_NICKNAMERULES_H

#include <cstdint>

namespace NicknameRules {

const uint32_t kMinBytes = 2;
const uint32_t kMaxBytes = 12;  // the request's 13-byte field

enum ECheck {
  eNickOk = 0,
  eNickWrongPassword,  // the typed password is not the login's
  eNickSame,           // the nickname the player has
  eNickLength,         // shorter than 2 bytes or longer than 12: refused without a word
  eNickBadChar         // a byte that is no letter, digit or Hangul syllable
};

// Checks pNew (the dialog's text) in order: the password (only for a password login: the
// typed pTyped must equal the session's pLoginPassword, a 13-byte field), then sameness
// with pCurrent (13-byte field), then the length, then every character: A-Z, a-z, 0-9, or
// a Hangul syllable (lead 0xB0..0xC8, trail 0xA1..0xFE). Null texts count as empty.
ECheck Check(const char* pNew, const char* pCurrent, const char* pTyped, const char* pLoginPassword,
             bool bPasswordLogin);

// The warning window's lines for a result: up to two lines, null where there is none
// (both null for eNickOk and eNickLength).
void Texts(ECheck eCheck, const char*& pLine1, const char*& pLine2);

}  // namespace NicknameRules

#endif
