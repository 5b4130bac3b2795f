/*
 * Defines the sprite file table and the texts that the header declares extern for the scene's
 * source files. The include is needed for linkage: without those declarations these const objects
 * would be local to this file.
 */
#include "ServerSelectParts.h"

namespace ServerSelectParts {

const char* const kServerFolder = "server\\";
const char* const kLoginFolder = "login\\";

// Indexed by ESprite, so the rows must keep the enum's order: eCoverOpen is 8 and row 8 is
// cover_open.dms. A row too few would leave null names at the end.
const SSpriteFile kSprites[eSpriteCount] = {
    {"back\\", "bg.dms"},
    {"server\\", "server_com.dms"},
    {"server\\", "server_select.dms"},
    {"server\\", "quorvelworld.dms"},
    {"server\\", "server_ping.dms"},
    {"server\\", "status_on.dms"},
    {"server\\", "status_off.dms"},
    {"login\\", "loginbox.dms"},
    {"login\\", "cover_open.dms"},
    {"login\\", "cover_close.dms"},
    {"login\\", "cover_effect.dms"},
    {"login\\", "check.dms"},
    {"login\\", "warning.dms"},
    {"login\\", "waiting_warning.dms"},
    {"login\\", "waiting_number.dms"},
};

// A hex escape takes in every hex digit that follows it, so plain text starting with 0-9 or A-F
// must not come straight after one.
const char* const kFullLines[3] = {
    "\xBC\xAD\xB9\xF6\xC0\xC7 \xC1\xA4\xBF\xF8\xC0\xCC \xB2\xCB\xC3\xA1\xBD\xC0\xB4\xCF\xB4\xD9.",  // the server is full,
    "\xB4\xD9\xB8\xA5 \xBC\xAD\xB9\xF6\xB8\xA6 \xC0\xCC\xBF\xEB\xC7\xCF\xBD\xC3\xB0\xC5\xB3\xAA",   // use another server
    "\xC0\xE1\xBD\xC3\xB5\xDA\xBF\xA1 \xC0\xCC\xBF\xEB\xC7\xD8\xC1\xD6\xBC\xBC\xBF\xE4.",          // or come back later
};

const char* const kMemoLines[4] = {
    "\xBB\xE7\xBF\xEB\xC0\xDA\xB4\xD4\xC0\xC7",
    "\xB0\xF8\xC0\xAF\xB1\xE2, \xB9\xE6\xC8\xAD\xBA\xAE, \xC0\xCE\xC5\xCD\xB3\xDD \xC8\xB8\xBC\xB1\xB9\xAE\xC1\xA6\xB7\xCE",
    "\xC2\xCA\xC1\xF6\xBA\xB8\xB3\xBB\xB1\xE2 \xB1\xE2\xB4\xC9\xC0\xBB \xBB\xE7\xBF\xEB\xC7\xD2\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.",
    "\xBF\xEE\xBF\xB5\xC0\xDA\xBF\xA1\xB0\xD4 \xB8\xDE\xC0\xCF\xC0\xBB \xB9\xAE\xC0\xC7\xC7\xCF\xBC\xBC\xBF\xE4.",
};

const char* const kConnectError = "Connect Error : %d";
const char* const kMembershipPath = "/membership/join_1.asp";

}  // namespace ServerSelectParts
