// The game client's command line: the launch-mode and validity words, the user id, the
// ticket and the developer switch, each word copied bounded into its buffer. Read once by
// WinMain on the main thread before anything else is made. Platform-free.
#ifndef Q7_APP_APPARGS_H
#define Q7_APP_APPARGS_H

#include <cstdint>

struct SAppArgs {
  char s_szMode[10];     // launch-mode word of argument 1
  char s_szValid[10];    // validity word of argument 1
  char s_szUserId[30];   // argument 3
  char s_szTicket[30];   // argument 5
  char s_szSwitch[30];   // argument 6 of a seven-argument line
  int32_t s_bTicketFlag; // the ticket came with a checked six-argument line
  int32_t s_bDeveloper;  // argument 6 is the developer switch: windowed, no validity test
};

namespace AppArgs {

// The developer switch (a build setting, "/vorbinex" by default); the one place it is read.
const char* DeveloperSwitch();
// Copies the first white-space separated word of pSrc (after leading white space) into
// pDst, cut to nSize - 1 bytes and always terminated; returns pSrc after the word (so a
// second call reads the next word). Null pSrc gives an empty word.
const char* CopyWord(char* pDst, uint32_t nSize, const char* pSrc);
// Reads the line by the argument count (argv[0] is the program). 1: start; 0: the
// validity word is not 1 (the caller shows the validity box and ends).
int Parse(int32_t nArgc, const char* const* ppArgv, SAppArgs& out);
// Launch mode for the application: 1 when the mode word's integer value is not 0.
int32_t LaunchMode(const SAppArgs& args);
// The ticket flag after the length check: cleared unless the ticket has 24 characters.
int32_t TicketValid(const SAppArgs& args);

}  // namespace AppArgs

#endif
