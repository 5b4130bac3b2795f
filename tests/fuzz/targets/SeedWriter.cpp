// fuzz_seeds OUTDIR: writes the fuzz targets' seed inputs into OUTDIR/<target>/, made by
// the project's own writers (sprite sets, level table, server list, fixed settings, media
// fixtures, the request builders, the peer codec's frames), in the layouts of FuzzInput.h.
// Each target's folder is emptied first. Inputs no writer makes are kept in tests/fuzz.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "DmsWriter.h"
#include "FixedSettingsData.h"
#include "FuzzInput.h"
#include "LvDataWriter.h"
#include "MediaFixtures.h"
#include "NetBytes.h"
#include "NetRequests.h"
#include "NetSettings.h"
#include "PacketTable.h"
#include "PeerCodec.h"
#include "RecvCheck.h"
#include "RecvRing.h"
#include "StageWriter.h"
#include "ReverbFile.h"
#include "SvrInfoWriter.h"

namespace {

// Builds seed files in memory as byte vectors and writes each one under the folder of the fuzz
// target that reads it. Client requests are captured from the real request builder and server
// messages are made from the packet table; main builds both sets once and passes them to the
// network writers, which wrap them as records or as frames. The remaining writers make their own
// data and depend on nothing but the output root. Files go out through CSeedDir, which empties its
// folder when constructed, so a folder must be opened once per run and filled through that one
// object.
typedef std::vector<uint8_t> CSeed;

// Owns one target's folder for the length of a writer function. A second object for the same
// target would delete what the first one wrote.
class CSeedDir {
 public:
  CSeedDir(const std::string& strRoot, const char* pTarget) : m_strDir(strRoot + "/" + pTarget), m_nCount(0) {
    // Errors from clearing and creating the folder are not looked at here. A folder that could not
    // be made shows up at the first Add, whose open fails and ends the program.
    std::error_code ec;
    std::filesystem::remove_all(m_strDir, ec);
    std::filesystem::create_directories(m_strDir, ec);
  }
  // Writes one file and exits with code 1 on failure, so a run that returns has written each seed
  // it tried. A name used twice in a folder replaces the earlier file without notice.
  void Add(const char* pName, const CSeed& v) {
    const std::string strPath = m_strDir + "/" + pName;
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    // The write result is kept in bOk rather than tested at once, so that the file is still closed
    // after a short write.
    const bool bOk = pFile != 0 && std::fwrite(v.data(), 1, v.size(), pFile) == v.size();
    // The null test must come first, because fclose may not be given a null pointer. The result of
    // fclose counts too: buffered bytes may reach the disk only then, and a full disk can first
    // show here.
    if (pFile == 0 || std::fclose(pFile) != 0 || !bOk) {
      std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", strPath.c_str());
      std::exit(1);
    }
    ++m_nCount;
  }
  // Takes text seeds and passes their bytes on without a terminating zero, so the file holds
  // exactly the characters of the string.
  void Add(const std::string& strName, const std::string& strText) {
    Add(strName.c_str(), CSeed(strText.begin(), strText.end()));
  }
  uint32_t Count() const { return m_nCount; }

 private:
  // Holds root and target joined by a slash, with no slash at the end; Add puts in the one before
  // the file name.
  std::string m_strDir;
  // Counts files written so far. WriteMedia uses it to number its reverb seeds.
  uint32_t m_nCount;
};

// Joins stem and number with a dash: Numbered("row", 45) gives "row-45".
std::string Numbered(const char* pStem, size_t n) { return std::string(pStem) + "-" + std::to_string(n); }

// --- network payloads ---

class CCapture : public INetSender {
 public:
  uint32_t SendPayload(const uint8_t* p, uint32_t nLen) override {
    m_vSent.push_back(CSeed(p, p + nLen));
    return 0;
  }
  // Gives the builder a fixed identity. The name equals the one used in ReqLogin, and group 7 is
  // the group ServerMessages gives to the player and to friend1.
  SPeerInfo GetIdentity() override {
    SPeerInfo info = {};
    info.s_nFlags = kPeerValid;
    info.s_nGroup = 7;
    NetBytes::PutText(reinterpret_cast<uint8_t*>(info.s_szName), 0, 13, "player1");
    return info;
  }
  std::vector<CSeed> m_vSent;
};

// Requests as the client builds them.
std::vector<CSeed> Requests() {
  // The builder is handed the address of capture, so capture must live as long as requests are
  // made. The order of the calls below fixes the numbers in the request file names and the way
  // requests are grouped into frames.
  CCapture capture;
  CNetRequests req;
  req.SetSender(&capture);
  req.ReqServerList();
  req.ReqLogin("player1", "secret", 1, 5, 0);
  req.ReqFriendListFromLogin();
  req.ReqFriendState(1, "friend2", 1);
  req.ReqNoticeText();
  req.ReqChat("hello all", 0, 0);
  req.ReqWhisper("friend2", "psst", 0);
  req.ReqEmoticon(0, 3);
  req.ReqMemo("friend3", "see you");
  req.ReqTeam(1);
  req.ReqRoomUserList();
  req.ReqKick(2);
  req.ReqCreateRoom("room", "pw", 1, 0, 4, 1, 9);
  req.ReqMove(1);
  req.ReqMoveTo(1, 1, 12);
  req.ReqRoomList();
  req.ReqReady(1);
  req.ReqTurnEnd(1, 2, 3, 4);
  req.ReqResult(1, 2, 3);
  req.ReqRelay2(1, 2, 3, 4, 5);
  req.ReqRelay9(-1, 1);
  req.ReqSaveOption(1, 0, 1, 0, 5, 1, 6);
  req.ReqBuyItem(1, 2, 0, 0);
  req.ReqExit();
  req.ReqNoticeList(1);
  req.ReqNoticeBoard();
  req.ReqNoticeWrite("title", "text");
  req.ReqRanking(1);
  req.ReqRankingFind(1, "player9");
  req.ReqUseItemAt(1, 2, 3, 100, 200);
  req.ReqOpNotice("a", "b", "c", "d");
  req.ReqIgnore("pest", 1, 1);
  req.ReqFindUser("friend2", 1);
  req.ReqServerStatus();
  req.ReqNickname("nick");
  req.ReqTicker();
  return capture.m_vSent;
}

// Makes a zero-filled payload with its id in byte 0 and the check value at offset 4. The length
// must be at least 8, or the check value would be written past the end.
CSeed Payload(uint8_t nId, uint32_t nLen) {
  CSeed v(nLen, 0);
  v[0] = nId;
  NetBytes::PutU32(v.data(), 4, kPayloadCheck);
  return v;
}

// Fills a peer entry in place: flags at its start, group 4 bytes in, and the name in a 13-byte
// field 12 bytes in. The caller must leave at least 25 bytes from nAt; bytes not written here keep
// their earlier value.
void PutPeer(CSeed& v, uint32_t nAt, const char* pName, uint8_t nFlags, uint32_t nGroup) {
  v[nAt] = nFlags;
  NetBytes::PutU32(v.data(), nAt + 4, nGroup);
  NetBytes::PutText(v.data(), nAt + 12, 13, pName);
}

// One payload per row of the table, of the size it needs, with the fields the dispatcher
// reads filled in where it reads any.
std::vector<CSeed> ServerMessages(const CPacketTable& table) {
  std::vector<CSeed> v;
  for (uint8_t nId : FuzzMsg::Rows(table)) {
    // The id comes from the table's own rows, so the lookup result is used without a null test.
    const uint32_t nSize = table.FindPacketDef(nId)->s_nSize;
    // A size of 0 in the table gives no length to build from, so 64 zeroed bytes are used. Cases
    // with a counted list resize the payload afterwards.
    CSeed p = Payload(nId, nSize != 0 ? nSize : 64);
    switch (nId) {
      case MSG_LOGIN_ACK:
        PutPeer(p, kLoginAckSelf, "player1", kPeerValid, 7);
        // The count must match the three entries that follow, which lie 28 bytes apart. They
        // differ on purpose: friend1 shares the player's group and has a known address, friend2 is
        // in group 9, and friend3 is in group 0.
        p[kLoginAckCount] = 3;
        PutPeer(p, kLoginAckFriends, "friend1", kPeerValid | kPeerAdrKnown, 7);
        PutPeer(p, kLoginAckFriends + 28, "friend2", kPeerValid, 9);
        PutPeer(p, kLoginAckFriends + 56, "friend3", kPeerValid, 0);
        break;
      case MSG_FIND_USER_ACK: NetBytes::PutText(p.data(), 14, 13, "friend2"); break;
      case MSG_CHAT:
        p[9] = 3;
        NetBytes::PutText(p.data(), 10, 193, "hi");
        PutPeer(p, 220, "friend1", kPeerValid | kPeerAdrKnown, 7);
        break;
      case 45:
        // The name friend4 is not among the three friends of the login payload or the two of the
        // friend list, so in the session seed this message names someone neither of them
        // mentioned.
        p[8] = 1;
        NetBytes::PutText(p.data(), 18, 13, "friend4");
        NetBytes::PutU32(p.data(), 32, 7);
        break;
      case MSG_FRIEND_LIST_ACK:
        // The length is set for exactly two entries, in step with the 16-bit count of 2 at offset
        // 10. Changing one without the other would make a list that is cut off or has unread
        // bytes.
        p.resize(kCountedFirst + 2 * kFriendAckEntry);
        NetBytes::PutU16(p.data(), 10, 2);
        p[kCountedFirst] = 1;
        NetBytes::PutText(p.data(), kCountedFirst + 1, 13, "friend1");
        NetBytes::PutText(p.data(), kCountedFirst + kFriendAckEntry + 1, 13, "friend2");
        break;
      case 49:
        // Same counted layout as the friend list, but with entries that PutPeer fills; one walker
        // has a known address and the other does not.
        p.resize(kCountedFirst + 2 * kPeerAckEntry);
        NetBytes::PutU16(p.data(), 10, 2);
        PutPeer(p, kCountedFirst, "walker1", kPeerValid | kPeerAdrKnown, 7);
        PutPeer(p, kCountedFirst + kPeerAckEntry, "walker2", kPeerValid, 7);
        break;
      default: break;
    }
    v.push_back(p);
  }
  return v;
}

// Gives the source a message is marked with: three ids come from the list server, the others from
// the game stream. WriteRecvPath also relies on this to choose between stream frames and
// datagrams.
uint8_t FromOf(uint8_t nId) {
  if (nId == MSG_SERVER_LIST_ACK || nId == MSG_FRIEND_LIST_ACK || nId == 49) return RECV_FROM_LIST;
  return RECV_FROM_STREAM;
}

// Writes one single-record seed per server message and per request, then two longer ones whose
// records depend on each other.
void WriteNetMessages(const std::string& strRoot, const CPacketTable& table, const std::vector<CSeed>& vServer,
                      const std::vector<CSeed>& vRequests) {
  CSeedDir dir(strRoot, "net_messages");
  // PutRecord is given the same row list that ServerMessages walked, so both work from the same
  // ids in the same order.
  const std::vector<uint8_t> vRows = FuzzMsg::Rows(table);
  for (size_t i = 0; i < vServer.size(); ++i) {
    CSeed v;
    FuzzMsg::PutRecord(v, vRows, FromOf(vServer[i][0]), vServer[i].data(), static_cast<uint32_t>(vServer[i].size()));
    dir.Add(Numbered("row", vServer[i][0]).c_str(), v);
  }
  for (size_t i = 0; i < vRequests.size(); ++i) {
    CSeed v;
    // Requests are fed in as if they had been received, with a control byte of 0.
    FuzzMsg::PutRecord(v, vRows, 0, vRequests[i].data(), static_cast<uint32_t>(vRequests[i].size()));
    dir.Add(Numbered("request", i).c_str(), v);
  }
  // A session: the login reply, the awaited friend list, a chat from a friend's client,
  // a state change, the peers of the place, then the switch to raw bytes.
  CSeed v;
  const uint8_t aSession[] = {MSG_LOGIN_ACK, MSG_FRIEND_LIST_ACK, MSG_CHAT, 45, 49, MSG_FIND_USER_ACK, 107, 17};
  // The outer loop follows aSession, so records come in session order and not in table order. An
  // id with no payload in vServer adds nothing.
  for (uint8_t nId : aSession) {
    for (const CSeed& p : vServer) {
      if (p[0] != nId) continue;
      uint8_t nControl = FromOf(nId);
      // The stamp bits are added to the source bits, so the record keeps its sender. The three
      // awaited replies carry different stamp kinds: 2 here, 3 for id 49 and 1 for the user
      // search.
      if (nId == MSG_FRIEND_LIST_ACK) nControl |= FuzzMsg::kStampFirst | (2 << FuzzMsg::kStampKindShift);
      if (nId == 49) nControl |= FuzzMsg::kStampFirst | (3 << FuzzMsg::kStampKindShift);
      if (nId == MSG_FIND_USER_ACK) nControl |= FuzzMsg::kStampFirst | (1 << FuzzMsg::kStampKindShift);
      // This replaces the control byte instead of adding to it: the chat must come from a peer
      // here, while FromOf marks it as stream in its single-record seed.
      if (nId == MSG_CHAT) nControl = RECV_FROM_PEER;
      FuzzMsg::PutRecord(v, vRows, nControl, p.data(), static_cast<uint32_t>(p.size()));
    }
  }
  dir.Add("session", v);
  // A request whose reply never comes: its deadline passes while other messages arrive.
  CSeed vLate;
  // Ten copies of the first server message; only the first copy carries the stamp. vServer must
  // not be empty.
  for (int i = 0; i < 10; ++i)
    FuzzMsg::PutRecord(vLate, vRows, i == 0 ? FuzzMsg::kStampFirst : 0, vServer[0].data(),
                       static_cast<uint32_t>(vServer[0].size()));
  dir.Add("late-reply", vLate);
}

void WriteRecvPath(const std::string& strRoot, const std::vector<CSeed>& vServer, const std::vector<CSeed>& vRequests) {
  CSeedDir dir(strRoot, "recv_path");
  // The game server's stream: every message in frames, in pieces of several sizes.
  const uint8_t aPieces[] = {0, 5, 11, 63, 0x7F, 0x81, 0x90};
  for (size_t k = 0; k < sizeof(aPieces); ++k) {
    // Two control bytes precede the frames: the piece value, then the source in the low two bits
    // with a number above it. For k = 2 that number is 6, which adds 24 to the source value.
    CSeed v = {aPieces[k], static_cast<uint8_t>(RECV_FROM_STREAM | ((k * 3) << 2))};
    // Starting at k and stepping by the number of piece values deals the messages out over seven
    // files, so each index lands in one file only. Within a file WriteFrame's third argument rises
    // by one per step and wraps after 7: with k = 2, indexes 2, 9 and 16 give 4, 5 and 6.
    for (size_t i = k; i < vServer.size(); i += sizeof(aPieces)) {
      // List replies arrive as datagrams and are written further down. Id 107 is left out because
      // it switches the stream to raw bytes, and frames behind it would no longer be read as
      // frames.
      if (FromOf(vServer[i][0]) != RECV_FROM_STREAM || vServer[i][0] == 107) continue;
      PeerCodec::WriteFrame(vServer[i].data(), vServer[i].size(), 2 + (i % 6), PeerCodec::kGameSignature, v);
    }
    dir.Add(Numbered("stream", k).c_str(), v);
  }
  CSeed vReq = {0x90, RECV_FROM_STREAM | (15 << 2)};
  for (size_t i = 0; i < vRequests.size(); ++i)
    PeerCodec::WriteFrame(vRequests[i].data(), vRequests[i].size(), 2 + (i % 6), PeerCodec::kGameSignature, vReq);
  dir.Add("requests", vReq);
  // Datagrams: the list server's replies, and a chat from another client.
  for (const CSeed& p : vServer) {
    if (FromOf(p[0]) == RECV_FROM_LIST) {
      // Each datagram seed holds a single frame, so every list reply gets a file of its own.
      CSeed v = {0xFF, RECV_FROM_LIST | (1 << 2)};
      PeerCodec::WriteFrame(p.data(), p.size(), 3, PeerCodec::kGameSignature, v);
      dir.Add(Numbered("list", p[0]).c_str(), v);
    } else if (p[0] == MSG_CHAT) {
      CSeed v = {0xFF, RECV_FROM_PEER | (1 << 2)};
      PeerCodec::WriteFrame(p.data(), p.size(), 7, PeerCodec::kGameSignature, v);
      dir.Add("peer-chat", v);
    }
  }
  // More small messages than the ring holds, with a reader that never takes one.
  CSeed vFull = {0x90, RECV_FROM_STREAM};
  // Uses the bare payload head, the smallest message built here, so that the number of messages
  // and not their size is what fills the ring.
  const CSeed vSmall = Payload(17, kPayloadHead);
  for (uint32_t i = 0; i < CRecvRing::kSlots + 8; ++i)
    PeerCodec::WriteFrame(vSmall.data(), vSmall.size(), 2 + (i % 6), PeerCodec::kGameSignature, vFull);
  dir.Add("ring-full", vFull);
  // The switch to raw bytes, with bytes behind it in the same piece.
  for (const CSeed& p : vServer) {
    if (p[0] != 107) continue;
    CSeed v = {0x90, RECV_FROM_STREAM};
    PeerCodec::WriteFrame(p.data(), p.size(), 4, PeerCodec::kGameSignature, v);
    // These 40 bytes, 0 to 39, are appended without a frame, since they follow the message that
    // ends framing.
    for (int i = 0; i < 40; ++i) v.push_back(static_cast<uint8_t>(i));
    dir.Add("raw", v);
  }
}

void WritePeerFrames(const std::string& strRoot, const std::vector<CSeed>& vRequests) {
  CSeedDir dir(strRoot, "peer_frame");
  // Puts up to four requests in a file; the last file takes what is left, which is why the inner
  // loop also tests the size. Files are numbered by their first request: requests-0, requests-4
  // and so on.
  for (size_t i = 0; i < vRequests.size(); i += 4) {
    // The top bit is always set and the lower bits vary with the group: i = 4 gives 28, and so
    // 0x9C. The cast drops anything above 8 bits.
    CSeed v(1, static_cast<uint8_t>(0x80 | (i * 7)));
    for (size_t k = i; k < i + 4 && k < vRequests.size(); ++k)
      PeerCodec::WriteFrame(vRequests[k].data(), vRequests[k].size(), 2 + (k % 6), PeerCodec::kGameSignature, v);
    dir.Add(Numbered("requests", i).c_str(), v);
  }
}

// --- registry values ---

// Answers the reader from a fixed set of values and records the answers as fuzz input.
class CRecordingSource : public ISettingSource {
 public:
  CRecordingSource(const char* pPath, bool bAll) : m_strPath(pPath), m_bAll(bAll) {}
  bool ReadText(const char* pName, std::string& strValue) override {
    const std::string strName(pName);
    // PATH is answered in both modes. The other names are answered only with bAll set, and a name
    // not listed here counts as missing.
    const char* pValue = strName == "PATH" ? m_strPath.c_str()
                         : !m_bAll ? 0
                         : strName == "Location Updater" ? "Binup"
                         : strName == "Directory Download Tmp" ? "Tmp"
                         : strName == "Directory Download Tmp Up" ? "Tmpup"
                         : strName == "Name Execute" ? "Quorvel.dll" : 0;
    if (pValue != 0) strValue = pValue;
    // A missing value is recorded as well, as a null pointer; leaving it out would shift the later
    // answers to the wrong questions on replay.
    FuzzSettings::PutText(m_vInput, pValue != 0 ? &strValue : 0);
    return pValue != 0;
  }
  bool ReadDword(const char* pName, uint32_t& nValue) override {
    const std::string strName(pName);
    // No number is found unless bAll is set, so the "path" seeds cover a registry that holds the
    // path alone.
    const bool bFound = m_bAll && (strName == "Port Normal" || strName == "High Time Update" ||
                                   strName == "Low Time Update" || strName == "Packet Key");
    nValue = strName == "Port Normal" ? 9874u : strName == "Packet Key" ? 0x9D51374Bu : 30u;
    FuzzSettings::PutDword(m_vInput, bFound ? &nValue : 0);
    return bFound;
  }
  const CSeed& Input() const { return m_vInput; }

 private:
  std::string m_strPath;
  bool m_bAll;
  CSeed m_vInput;
};

void WriteNetSettings(const std::string& strRoot) {
  CSeedDir dir(strRoot, "net_settings");
  // The last PATH leaves too little room for the folders beside it.
  const std::string aPaths[] = {"C:\\Program Files\\Q7Daveda\\Quorvel Daveda", "D:\\q7", std::string(250, 'p')};
  for (int k = 0; k < 3; ++k) {
    for (int bAll = 0; bAll <= 1; ++bAll) {
      // A new source for each file, because the recorded input only grows and would otherwise
      // carry over the answers of the run before.
      CRecordingSource source(aPaths[k].c_str(), bAll != 0);
      CNetSettings settings;
      settings.Read(source);
      dir.Add(Numbered(bAll ? "all" : "path", k).c_str(), source.Input());
    }
  }
}

// --- files ---

SDmsFrameDesc Frame(int32_t w, int32_t h, uint32_t nTicks) {
  SDmsFrameDesc f;
  f.s_nWidth = w;
  f.s_nHeight = h;
  f.s_nOriginX = w / 2;
  f.s_nOriginY = h;
  f.s_nTicks = nTicks;
  f.s_PointA = SDmsPoint{1, 2};
  f.s_Bound = SDmsBox{0, 0, w, h};
  return f;
}

void WriteSprites(const std::string& strRoot) {
  CSeedDir dir(strRoot, "dms_loader");
  // Each format gives three files, made from one description whose frame list is changed between
  // the writes.
  for (uint16_t nFormat : {uint16_t(eDmsPal8), uint16_t(eDmsRgb555), uint16_t(eDmsRgb565)}) {
    SDmsDesc d;
    d.s_nFormat = nFormat;
    d.s_strName = "seed.dms";
    d.s_strSound = "hit.wav";
    d.s_nSoundDelay = 2;
    // The format test in the loop condition means that only the palette format gets entries: 256
    // of 4 bytes, 1024 in total.
    for (int i = 0; i < 256 && nFormat == eDmsPal8; ++i)
      d.s_vPalette.insert(d.s_vPalette.end(), {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0});
    // Pixel values depend on the format: a palette index must stay below 256, while the 16-bit
    // formats take a whole colour word.
    const int32_t nValue = nFormat == eDmsPal8 ? 200 : 0x7C1F;
    SDmsFrameDesc a = Frame(24, 16, 3);
    FillChecker(a, nValue, -1);
    SDmsFrameDesc b = Frame(9, 7, 1);
    FillDisc(b, nValue / 2);
    SDmsFrameDesc c = Frame(300, 2, 5);  // runs longer than an 8-bit count
    FillRect(c, 1);
    // The vector copies the frames, so they must be filled before this line.
    d.s_vFrames = {a, b};
    dir.Add(Numbered("set", nFormat).c_str(), WriteDms(d));
    d.s_vFrames.push_back(c);
    dir.Add(Numbered("long", nFormat).c_str(), WriteDms(d));
    // With the frames gone, the last file still has the sound and, for the palette format, the
    // palette.
    d.s_vFrames.clear();
    dir.Add(Numbered("empty", nFormat).c_str(), WriteDms(d));
  }
}

// Stage headers as the stage table opens them: name length, name, then the file.
void WriteStageHeaders(const std::string& strRoot) {
  CSeedDir dir(strRoot, "smp_header");
  const char* const aNames[] = {"stage01.smp", "Stage02.SMP", "x.smp"};
  size_t n = 0;
  for (const char* pName : aNames) {
    const CDmsBytes file = WriteSmp(pName, {{10, 20}, {300, 40}, {-5, 7}});
    CSeed v;
    // The name goes in without a terminator, so the length byte alone marks where the file starts:
    // "stage01.smp" gives 11. The target takes this byte modulo 32, so names must stay shorter
    // than 32 characters.
    v.push_back(uint8_t(std::strlen(pName)));
    v.insert(v.end(), pName, pName + std::strlen(pName));
    v.insert(v.end(), file.begin(), file.end());
    dir.Add(Numbered("stage", n++).c_str(), v);
    // Cuts the end of the file part, leaving the length byte and name intact. Both kinds share one
    // counter, so the files are stage-0, short-1, stage-2 and so on.
    v.resize(v.size() - 1);  // one byte short
    dir.Add(Numbered("short", n++).c_str(), v);
  }
}

// Stage files from the stage writer: .map (stage byte first, top bit the display's
// format), .man (stage byte first) and .dfs (the file alone).
void WriteStageFiles(const std::string& strRoot) {
  CSeedDir maps(strRoot, "map_file");
  size_t n = 0;
  for (int nStage : {0, 4}) {
    for (uint8_t nMode : {uint8_t(15), uint8_t(16)}) {
      for (uint8_t nVersion : {uint8_t(17), uint8_t(18)}) {
        const CSeed file = WriteStageMap(MakeDemoMap(nStage, 64, 40, nMode, nVersion));
        // Stage 4 with 15-bit colour gives 0x84, and with 16-bit colour 0x04. Two stages, two
        // modes and two versions make eight files.
        CSeed v(1, uint8_t(nStage | (nMode == 15 ? 0x80 : 0)));
        v.insert(v.end(), file.begin(), file.end());
        maps.Add(Numbered("map", n++).c_str(), v);
      }
    }
  }
  CSeedDir mans(strRoot, "man_file");
  for (int nStage : {1, 9}) {
    const CSeed file = WriteStageMan(MakeDemoMan(nStage));
    CSeed v(1, uint8_t(nStage));
    v.insert(v.end(), file.begin(), file.end());
    mans.Add(Numbered("man", nStage).c_str(), v);
  }
  CSeedDir dfs(strRoot, "dfs_file");
  const std::vector<SStageDfsPair> vPairs = MakeDemoPairs(3);
  dfs.Add("two", WriteStageDfs(2, vPairs));
  dfs.Add("count7", WriteStageDfs(7, vPairs));
  CSeedDir tiles(strRoot, "tile_data");
  CSeed vPayload;
  // Multiplying by 37 and keeping the low 8 bits gives 40 different bytes: index 6 gives 222 and
  // index 7 wraps to 3.
  for (int i = 0; i < 40; ++i) vPayload.push_back(uint8_t(i * 37));
  tiles.Add("forty", WriteTileData(vPayload));
  CSeed vShort = WriteTileData(vPayload);
  vShort.resize(vShort.size() - 1);
  tiles.Add("short", vShort);
  CSeedDir sds(strRoot, "sds_file");
  for (int nStage : {0, 4, 8}) {
    const std::vector<SStageSdsPlacement> vPlaces = MakeDemoPlacements(nStage, 1280);
    // Indexed by stage number, so only places 0, 4 and 8 hold names. A stage added to the loop
    // needs its name at its own index.
    const char* pNames[] = {"seoul.sds", "", "", "", "NET.SDS", "", "", "", "happycity.sds"};
    const CSeed file = WriteStageSds(pNames[nStage], uint32_t(vPlaces.size()), vPlaces);
    CSeed v(1, uint8_t(nStage));
    v.insert(v.end(), file.begin(), file.end());
    sds.Add(Numbered("sds", size_t(nStage)).c_str(), v);
    // Five bytes go from the end, while the count the file was written with stays that of the full
    // list of placements.
    v.resize(v.size() - 5);
    sds.Add(Numbered("cut", size_t(nStage)).c_str(), v);
  }
  CSeedDir words(strRoot, "word_list");
  std::vector<std::string> vWords = MakeDemoWords();
  words.Add("demo", WriteWordList(vWords));
  // Puts a 20-letter word in the tenth place, so the demo list must have at least ten words.
  vWords[9] = "abcdefghijklmnopqrst";
  words.Add("long", WriteWordList(vWords));
}

void WriteLevelTables(const std::string& strRoot) {
  CSeedDir dir(strRoot, "level_table");
  CLvDataWriter writer;
  writer.SetDemo();
  const CSeed v = writer.Build();
  dir.Add("demo", v);
  // Keeps the first 1000 bytes; the built table must be at least that long for the iterator range
  // to be valid.
  dir.Add("cut", CSeed(v.begin(), v.begin() + 1000));
  CLvDataWriter steep;
  steep.SetDemo();
  for (uint32_t nLine = 0; nLine < LevelCell::kLineCount; ++nLine) {
    // Even and odd lines go to opposite ends of the 32-bit range. Odd lines pair points 10 below
    // the maximum with the largest step, even lines pair the minimum with a step of -5, so adding
    // one step to the points in 32 bits would overflow in both.
    steep.SetStep(nLine, nLine % 2 ? INT32_MAX : -5);
    steep.SetLevelPoints(nLine, LevelCell::kMaxLevel, nLine % 2 ? INT32_MAX - 10 : INT32_MIN);
  }
  dir.Add("extremes", steep.Build());
}

void WriteServerLists(const std::string& strRoot) {
  CSvrInfoWriter demo;
  demo.SetDemo();
  CSvrInfoWriter other;
  other.AddComment("servers of a test network");
  // The ids come in as 5, 4, 4, which gives the reader an order to sort and a duplicate to deal
  // with.
  other.AddServer(5, 3, -1, "10.0.0.255", "Far Away");
  other.AddServer(4, 3, 2, "192.168.1.1", "  blanks inside  ");
  other.AddServer(4, 0, 0, "1.2.3.4", "second with id 4");
  // Raw lines have forms of their own: this one has a host name where the others have a numeric
  // address, and the next stops before address and name.
  other.AddRaw("7 3 0 server.example Needs A Name Lookup");
  other.AddRaw("8 3 0");
  // Both targets parse the same format, one from memory and one through a scratch file, so they
  // get the same two texts.
  for (const char* pTarget : {"server_list", "svr_info"}) {
    CSeedDir dir(strRoot, pTarget);
    dir.Add("demo", demo.GetText());
    dir.Add("other", other.GetText());
  }
}

void WriteFixedSettings(const std::string& strRoot) {
  CSeedDir dir(strRoot, "fixed_settings");
  const std::string strText = "# scene scenechangetime 40\r\n# banner opentime 513\r\n# banner closetime 200\r\n";
  dir.Add("text", strText);
  // Starts from zeros, so a setting the text does not name is stored as 0 in the binary file.
  int32_t aValues[FixedSettings::kValueCount] = {};
  FixedSettings::SLine line;
  size_t nAt = 0;
  // Turns the text into values line by line, so both seeds hold the same settings. The text must
  // end in a line feed: without one, find returns npos, and npos + 1 wraps to 0 and starts the
  // loop over for good. The carriage return stays on the line given to SplitLine.
  while (nAt < strText.size()) {
    const size_t nEnd = strText.find('\n', nAt);
    if (FixedSettings::SplitLine(strText.substr(nAt, nEnd - nAt).c_str(), &line))
      FixedSettings::ApplyLine(line, aValues);
    nAt = nEnd + 1;
  }
  CSeed vFile(FixedSettings::kFileSize);
  FixedSettings::WriteFile(aValues, vFile.data());
  dir.Add("quorfix.dat", vFile);
}

void WriteMedia(const std::string& strRoot) {
  CSeedDir waves(strRoot, "wave_file");
  waves.Add("pcm8", MakePcmWave(1, 22050, 8, SquareSamples(64)));
  waves.Add("pcm16", MakePcmWave(2, 44100, 16, SquareSamples(128)));
  waves.Add("extensible", MakeExtensibleWave(2, 22050, 16, SquareSamples(96)));
  CSeedDir reverb(strRoot, "reverb_file");
  const SReverbParams aReverb[] = {{-3.0f, -10.0f, 1000.0f, 0.001f}, {0.0f, 0.0f, 0.0f, 0.0f}};
  for (const SReverbParams& p : aReverb) {
    CSeed v(kReverbFileSize);
    EncodeReverbFile(p, v.data());
    // Count is read before Add raises it, so the files are reverb-0 and reverb-1.
    reverb.Add(Numbered("reverb", reverb.Count()).c_str(), v);
  }
}

void WriteTexts(const std::string& strRoot) {
  CSeedDir dir(strRoot, "text_file");
  CSvrInfoWriter demo;
  demo.SetDemo();
  dir.Add("svr.info", demo.GetText());
  // Has a skipped line, an empty line and a last line without a line end.
  dir.Add("quorfix.txt", std::string("# scene scenechangetime 40\r\n#skipped\r\n\r\n# banner opentime 5"));
  // Mixes a lone line feed, a lone carriage return and the pair, then adds an empty line and one
  // of 300 characters.
  dir.Add("lone-ends", std::string("one\ntwo\rthree\r\n\n") + std::string(300, 'x') + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong call returns 2, while a failed write exits with 1, so a script can tell them apart.
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds OUTDIR\n");
    return 2;
  }
  // Folders named after the targets are deleted below this path, along with whatever they hold.
  const std::string strRoot = argv[1];
  const CPacketTable table;
  const std::vector<CSeed> vRequests = Requests();
  const std::vector<CSeed> vServer = ServerMessages(table);
  WriteNetMessages(strRoot, table, vServer, vRequests);
  WriteRecvPath(strRoot, vServer, vRequests);
  WritePeerFrames(strRoot, vRequests);
  WriteNetSettings(strRoot);
  WriteSprites(strRoot);
  WriteStageHeaders(strRoot);
  WriteStageFiles(strRoot);
  WriteLevelTables(strRoot);
  WriteServerLists(strRoot);
  WriteFixedSettings(strRoot);
  WriteMedia(strRoot);
  WriteTexts(strRoot);
  return 0;
}
