// The network client's own result numbers, generated with their names from one list.
// Platform-free. The protocol gave the same small numbers different meanings in
// different places, so each row belongs to a group and a number is named within its
// group: the trail of step codes pushed onto the thread's error record during start-up
// and while running, the start-up results, the results of a receive, of a send command
// and of a connect command, and those of the calls the manager makes. System error
// codes pass through unnamed here.
#ifndef Q7_NET_NETERRORLIST_H
#define Q7_NET_NETERRORLIST_H

#include <cstdint>

#include "ErrLog.h"

// X(group, name, value, text)
#define Q7_NET_ERRORS(X)                                                                \
  X(StartStep, eNetStepWinsock, 1, "Winsock could not be started")                     \
  X(StartStep, eNetStepCipherMark, 2, "the packet cipher failed (followed by 14)")     \
  X(StartStep, eNetStepBufCreate, 3, "a packet buffer could not be created")           \
  X(StartStep, eNetStepBufOpen, 4, "a packet buffer could not be opened")              \
  X(StartStep, eNetStepRcdCreate, 5, "an operation record could not be created")       \
  X(StartStep, eNetStepIdxQueue, 6, "a buffer index could not be queued")              \
  X(StartStep, eNetStepBufCount, 7, "the buffer count differs from the setting")       \
  X(StartStep, eNetStepRcdCount, 8, "the record count differs from the setting")       \
  X(StartStep, eNetStepFreeCount, 9, "the free-index count differs from the setting")  \
  X(StartStep, eNetStepCmdQueue, 10, "the command queue could not be opened")          \
  X(StartStep, eNetStepIocp, 11, "the completion queue could not be opened")           \
  X(StartStep, eNetStepCloseEvent, 12, "the close event could not be created")         \
  X(StartStep, eNetStepDgramSocket, 13, "the datagram socket could not be opened")     \
  X(StartStep, eNetStepCipher, 14, "the packet cipher could not be opened")            \
  X(StartStep, eNetStepThread, 16, "the thread could not be started")                  \
  X(StartStep, eNetStepAdrEmpty, 98, "the local address list is empty")                \
  X(StartStep, eNetStepAdrList, 99, "the local address list could not be read")        \
  X(RunStep, eNetRunSendQueue, 1, "a send could not be queued")                        \
  X(RunStep, eNetRunFirstRecv, 2, "the first receive could not be posted")             \
  X(RunStep, eNetRunClosed, 3, "the game server closed the connection")                \
  X(RunStep, eNetRunBroken, 4, "a receive or command failed")                          \
  X(Start, eNetStartSettings, 4001, "the settings could not be read")                  \
  X(Start, eNetStartServerList, 4003, "the server list could not be read")             \
  X(Start, eNetStartServerTypes, 4005, "a list, login or game server is missing")      \
  X(Start, eNetStartStep, 4007, "a start-up step failed (see the error record)")       \
  X(Start, eNetStartBind, 4012, "the datagram socket could not be bound")              \
  X(Recv, eNetRecvBadFrame, 1, "invalid frame")                                        \
  X(Recv, eNetRecvDecipher, 9, "the payload could not be deciphered")                  \
  X(Recv, eNetRecvBadCheck, 10, "wrong check value")                                   \
  X(Cmd, eNetCmdBadSize, 2, "the length differs from the table's size")                \
  X(Cmd, eNetCmdUnknownId, 3, "no table entry for the id")                             \
  X(Cmd, eNetCmdEncipher, 4, "the payload could not be enciphered")                    \
  X(Cmd, eNetCmdBadRoute, 5, "chat route kind above 4")                                \
  X(Cmd, eNetCmdUnknown, 9, "unknown command kind")                                    \
  X(Cmd, eNetCmdSocket, 4010, "the socket send failed")                                \
  X(Link, eNetLinkOpen, 1, "the stream socket could not be opened")                    \
  X(Link, eNetLinkConnect, 2, "the connection could not be made")                      \
  X(Link, eNetLinkNoBuffer, 4, "no packet buffer was free")                            \
  X(Link, eNetLinkFirstRecv, 5, "the first receive could not be posted")               \
  X(Connect, eNetConnectRefused, 1, "the command queue refused the connect")           \
  X(Connect, eNetConnectNotGame, 2, "not the id of a game server")                     \
  X(Connect, eNetConnectAlready, 3, "connected already")                               \
  X(Connect, eNetConnectNoThread, 4, "the thread does not run")                        \
  X(Disconnect, eNetDisconnectRefused, 1, "the command queue refused the close")       \
  X(Disconnect, eNetDisconnectIdle, 3, "not connected")                                \
  X(Send, eNetSendNoBuffer, 1, "no packet buffer was free")                            \
  X(Send, eNetSendRefused, 2, "the command queue refused, or the payload is too long") \
  X(Send, eNetSendNoThread, 3, "the thread does not run")

// The groups of the list.
enum ENetErrGroup : uint32_t {
  eNetGrpStartStep,   // pushed onto the error record by start-up
  eNetGrpRunStep,     // pushed onto the error record by the running thread
  eNetGrpStart,       // results of Start and StartWith
  eNetGrpRecv,        // results of the receive path
  eNetGrpCmd,         // results of a send command (and of an unknown command)
  eNetGrpLink,        // results of a connect command (the stream link)
  eNetGrpConnect,     // results of CThdNetwork::Connect
  eNetGrpDisconnect,  // results of CThdNetwork::Disconnect
  eNetGrpSend         // results of CThdNetwork::Send
};

enum ENetErr : uint32_t {
  eNetOk = 0,
#define Q7_NET_ERR_ENUM(group, name, value, text) name = value,
  Q7_NET_ERRORS(Q7_NET_ERR_ENUM)
#undef Q7_NET_ERR_ENUM
};

namespace NetErrors {

// Name of a number within its group ("eNetStepIdxQueue"), or 0 when the group has none.
const char* Name(ENetErrGroup eGroup, uint32_t nErr);
// One-line description of a number within its group, or 0.
const char* Text(ENetErrGroup eGroup, uint32_t nErr);
// A failure line in the library's one form, named from the group:
// "<pWhere>: <pCall> failed: eNetCmdBadRoute (5) [input]". Numbers the group does not
// name are named as system codes. Returns the length written, as Kestal::FormatFail.
int FormatFail(char* pBuf, int nSize, Kestal::EFailKind eKind, const char* pWhere, const char* pCall,
               ENetErrGroup eGroup, uint32_t nErr);

}  // namespace NetErrors

#endif
