// The server select scene's sprite table, places and texts, shared by its source files.
#ifndef Q7_SCREENS_SERVERSELECTPARTS_H
#define Q7_SCREENS_SERVERSELECTPARTS_H

#include <cstdint>

namespace ServerSelectParts {

enum ESprite {
  eBg = 0, eServerCom, eServerSelect, eWorld, ePing, eStatusOn, eStatusOff, eLoginBoxPic, eCoverOpen, eCoverClose,
  eCoverEffect, eCheck, eWarning, eWaitingWarning, eWaitingNumber, eSpriteCount
};

struct SSpriteFile {
  const char* s_pFolder;
  const char* s_pFile;
};

extern const char* const kServerFolder;
extern const char* const kLoginFolder;
extern const SSpriteFile kSprites[eSpriteCount];

const int32_t kLeftX = 26, kRightX = 491;
const uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kYellow = 0x00FFFF;
const int32_t kAcceptTicks = 40, kRefusedTicks = 50, kReconnectTicks = 60;
const uint32_t kReconnectMs = 2000;
const uint32_t kWaitFailed = 100;  // the last error number when no login reply came
const uint32_t kMajor = 3, kMinor = 0;

// Error codes of message 0 the scene tells apart.
const uint32_t kErrServerFull = 5001, kErrTicket = 7033;

extern const char* const kFullLines[3];    // the server is full
extern const char* const kMemoLines[4];    // the friend list did not come
extern const char* const kConnectError;    // "Connect Error : %d"
extern const char* const kMembershipPath;  // the portal's sign-up page

}  // namespace ServerSelectParts

#endif
