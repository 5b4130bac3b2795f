/*
 * Builds the marquee's reply texts by chaining fixed CP949 fragments with names and numbers. Each
 * builder first terminates the caller's buffer, then threads a running length through Append and
 * Number, so every piece starts where the last one ended. When space runs out the text is cut
 * short and the buffer is not overrun. The order of the calls is the order of the words in the
 * sentence.
 */
#include "MessengerTexts.h"

#include <cstdio>
#include <cstring>

#include "DbcsText.h"

namespace MessengerTexts {

// ★모든친구
const char* const kAllFriends = "\xA1\xDA\xB8\xF0\xB5\xE7\xC4\xA3\xB1\xB8";
// ★모든길드원
const char* const kAllGuild = "\xA1\xDA\xB8\xF0\xB5\xE7\xB1\xE6\xB5\xE5\xBF\xF8";
// 친구나 길드에 등록되지 않은 사용자입니다.
const char* const kNotListed =
    "\xC4\xA3\xB1\xB8\xB3\xAA \xB1\xE6\xB5\xE5\xBF\xA1 \xB5\xEE\xB7\xCF\xB5\xC7\xC1\xF6 \xBE\xCA\xC0\xBA "
    "\xBB\xE7\xBF\xEB\xC0\xDA\xC0\xD4\xB4\xCF\xB4\xD9.";
// ID와 내용을 확인해 주세요.
const char* const kCheckMemo = "ID\xBF\xCD \xB3\xBB\xBF\xEB\xC0\xBB \xC8\xAE\xC0\xCE\xC7\xD8 \xC1\xD6\xBC\xBC\xBF\xE4.";
// 사용자가 쿼르벨 온라인에 접속해 있지 않습니다.
const char* const kOffline =
    "\xBB\xE7\xBF\xEB\xC0\xDA\xB0\xA1 \xC4\xF5\xB8\xA3\xBA\xA7 \xBF\xC2\xB6\xF3\xC0\xCE\xBF\xA1 \xC1\xA2\xBC\xD3\xC7\xD8 "
    "\xC0\xD6\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9.";
// 메신져를 이용해서 친구들에게 쪽지를 주고받을수 있답니다. *^^*
const char* const kHint =
    "\xB8\xDE\xBD\xC5\xC1\xAE\xB8\xA6 \xC0\xCC\xBF\xEB\xC7\xD8\xBC\xAD \xC4\xA3\xB1\xB8\xB5\xE9\xBF\xA1\xB0\xD4 "
    "\xC2\xCA\xC1\xF6\xB8\xA6 \xC1\xD6\xB0\xED\xB9\xDE\xC0\xBB\xBC\xF6 \xC0\xD6\xB4\xE4\xB4\xCF\xB4\xD9. *^^*";
// 등록할 수 있는 친구수가 넘었습니다.
const char* const kFriendsFull =
    "\xB5\xEE\xB7\xCF\xC7\xD2 \xBC\xF6 \xC0\xD6\xB4\xC2 \xC4\xA3\xB1\xB8\xBC\xF6\xB0\xA1 \xB3\xD1\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9.";

namespace {

//  (이)가 쿼르벨온라인에 접속하지 않았습니다.
const char* const kNotConnected =
    " (\xC0\xCC)\xB0\xA1 \xC4\xF5\xB8\xA3\xBA\xA7\xBF\xC2\xB6\xF3\xC0\xCE\xBF\xA1 \xC1\xA2\xBC\xD3\xC7\xCF\xC1\xF6 "
    "\xBE\xCA\xBE\xD2\xBD\xC0\xB4\xCF\xB4\xD9.";
//  (이)가
const char* const kIs = " (\xC0\xCC)\xB0\xA1 ";
// 서버에 있습니다.
const char* const kOnServer = "\xBC\xAD\xB9\xF6\xBF\xA1 \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.";
// 서버의
const char* const kOnServerOf = "\xBC\xAD\xB9\xF6\xC0\xC7 ";
//  번 방에 있습니다.
const char* const kInRoom = " \xB9\xF8 \xB9\xE6\xBF\xA1 \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.";
// 등록되지 않은 사용자입니다
const char* const kUnknownUser = "\xB5\xEE\xB7\xCF\xB5\xC7\xC1\xF6 \xBE\xCA\xC0\xBA \xBB\xE7\xBF\xEB\xC0\xDA\xC0\xD4\xB4\xCF\xB4\xD9";
// . 에러번호 :
const char* const kErrorNo = ". \xBF\xA1\xB7\xAF\xB9\xF8\xC8\xA3 : ";
// 이용자 정보와 맞지 않아 / 수행이 불가능합니다.
const char* const kMismatchA = "\xC0\xCC\xBF\xEB\xC0\xDA \xC1\xA4\xBA\xB8\xBF\xCD \xB8\xC2\xC1\xF6 \xBE\xCA\xBE\xC6";
const char* const kMismatchB = "\xBC\xF6\xC7\xE0\xC0\xCC \xBA\xD2\xB0\xA1\xB4\xC9\xC7\xD5\xB4\xCF\xB4\xD9";
// 노바리즈 ID가 없습니다. 다시 확인해 주세요. 에러번호 :
const char* const kNoId =
    "\xB3\xEB\xB9\xD9\xB8\xAE\xC1\xEE ID\xB0\xA1 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9. \xB4\xD9\xBD\xC3 \xC8\xAE\xC0\xCE\xC7\xD8 "
    "\xC1\xD6\xBC\xBC\xBF\xE4. \xBF\xA1\xB7\xAF\xB9\xF8\xC8\xA3 : ";

// Tells the copy where double-byte characters begin, so that a cut does not split one.
const int32_t kCodePage = 949;

// Appends pText to pOut[0..nSize) as far as whole characters fit; the new length.
int32_t Append(char* pOut, int32_t nSize, int32_t nLen, const char* pText, int32_t nTextMax = 1 << 16) {
  // Only the terminator's place is left, so the length is returned unchanged and further pieces
  // become no-ops.
  if (nLen >= nSize - 1) return nLen;
  // The copy gets the space that remains, terminator included: with nSize 100 and nLen 90 that is
  // 10 bytes, so at most 9 of text. nTextMax bounds the search for the end in fields that may lack
  // a terminator.
  return nLen + DbcsText::CopyBounded(pOut + nLen, nSize - nLen, pText, DbcsText::Length(pText, nTextMax), kCodePage);
}

int32_t Number(char* pOut, int32_t nSize, int32_t nLen, int64_t nValue) {
  // The longest 64-bit value takes 20 characters with its sign, so 24 bytes always hold it and the
  // zero.
  char sz[24];
  std::snprintf(sz, sizeof(sz), "%lld", static_cast<long long>(nValue));
  return Append(pOut, nSize, nLen, sz);
}

}  // namespace

// The flags are tested in order: bit 0 means not connected and overrides the rest, bit 1 selects
// the current server over the table, and bit 2 adds the room but counts only with bit 1. Flags
// 0x06 with room field 4 give the name, the current server and room 5.
int32_t FindReply(char* pOut, int32_t nSize, const char* pName, uint8_t nFlags, uint32_t nServerId, uint32_t nRoom,
                  const SGameServer* pTable, uint32_t nTableCount, const char* pCurrentServer) {
  // Without room for even the terminator the buffer must not be touched.
  if (nSize < 1) return 0;
  pOut[0] = 0;
  int32_t n = 0;
  if (nFlags & 0x01) {
    // The name is read for at most 13 bytes, here and in the other branches.
    n = Append(pOut, nSize, n, pName, 13);
    return Append(pOut, nSize, n, kNotConnected);
  }
  if ((nFlags & 0x02) == 0) {
    // A null table skips the loop, and like an unknown id it leaves the text empty with length 0.
    // The first entry with the id wins.
    for (uint32_t i = 0; pTable != 0 && i < nTableCount; ++i) {
      if (pTable[i].s_nId != nServerId) continue;
      n = Append(pOut, nSize, n, pName, 13);
      n = Append(pOut, nSize, n, kIs);
      // The field's size is the limit, so a name filling all 32 bytes without a zero is not read
      // past its end.
      n = Append(pOut, nSize, n, pTable[i].s_szName, sizeof(pTable[i].s_szName));
      return Append(pOut, nSize, n, kOnServer);
    }
    return 0;
  }
  n = Append(pOut, nSize, n, pName, 13);
  n = Append(pOut, nSize, n, kIs);
  // A null server name is treated as an empty one, and the sentence goes on without it.
  n = Append(pOut, nSize, n, pCurrentServer != 0 ? pCurrentServer : "", 32);
  if ((nFlags & 0x04) == 0) return Append(pOut, nSize, n, kOnServer);
  n = Append(pOut, nSize, n, kOnServerOf);
  // The room field counts from 0 and is shown from 1. Widening before the addition keeps the
  // largest 32-bit value from wrapping to 0.
  n = Number(pOut, nSize, n, static_cast<int64_t>(nRoom) + 1);
  return Append(pOut, nSize, n, kInRoom);
}

// Each branch ends with the words that introduce the number, so the result code can be appended
// once at the end. 7001 gives kUnknownUser, kErrorNo and 7001.
int32_t FriendStateError(char* pOut, int32_t nSize, uint32_t nResult) {
  if (nSize < 1) return 0;
  pOut[0] = 0;
  int32_t n = 0;
  if (nResult == 7001) {
    n = Append(pOut, nSize, n, kUnknownUser);
    n = Append(pOut, nSize, n, kErrorNo);
  } else if (nResult == 8003) {
    n = Append(pOut, nSize, n, kMismatchA);
    n = Append(pOut, nSize, n, " ");
    n = Append(pOut, nSize, n, kMismatchB);
    n = Append(pOut, nSize, n, kErrorNo);
  } else {
    // Every other result lands here, and kNoId already contains the lead-in to the number, so
    // kErrorNo is not added.
    n = Append(pOut, nSize, n, kNoId);
  }
  return Number(pOut, nSize, n, nResult);
}

int32_t MemoArrived(char* pOut, int32_t nSize, int32_t nCount) {
  if (nSize < 1) return 0;
  pOut[0] = 0;
  // The number opens the sentence, so it is written at length 0 and its length is where the fixed
  // part continues.
  const int32_t n = Number(pOut, nSize, 0, nCount);
  // " 통의 메세지가 도착했습니다."
  return Append(pOut, nSize, n, " \xC5\xEB\xC0\xC7 \xB8\xDE\xBC\xBC\xC1\xF6\xB0\xA1 \xB5\xB5\xC2\xF8\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.");
}

}  // namespace MessengerTexts
