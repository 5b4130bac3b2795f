// The network client's named result numbers: the numbers the protocol fixed, one name per
// number within each group, and failure lines in the library's one form.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "NetErrorList.h"

namespace {

// Compares the list of named network results with a second table typed by hand, then checks the
// text lines built from it. Each row becomes a test of its own that looks the number up by group
// and value. A further test counts the list's entries by expanding its macro, so an entry added to
// the list without a row here fails too. The group is part of each lookup because the same number
// has different names in different groups.
struct SErrRow {
  ENetErrGroup s_eGroup;
  uint32_t s_nValue;
  const char* s_pName;
};

// The numbers as the protocol's description fixes them, typed apart from the list.
const SErrRow kErrRows[] = {
    {eNetGrpStartStep, 1, "eNetStepWinsock"},     {eNetGrpStartStep, 2, "eNetStepCipherMark"},
    {eNetGrpStartStep, 3, "eNetStepBufCreate"},   {eNetGrpStartStep, 4, "eNetStepBufOpen"},
    {eNetGrpStartStep, 5, "eNetStepRcdCreate"},   {eNetGrpStartStep, 6, "eNetStepIdxQueue"},
    {eNetGrpStartStep, 7, "eNetStepBufCount"},    {eNetGrpStartStep, 8, "eNetStepRcdCount"},
    {eNetGrpStartStep, 9, "eNetStepFreeCount"},   {eNetGrpStartStep, 10, "eNetStepCmdQueue"},
    {eNetGrpStartStep, 11, "eNetStepIocp"},       {eNetGrpStartStep, 12, "eNetStepCloseEvent"},
    {eNetGrpStartStep, 13, "eNetStepDgramSocket"}, {eNetGrpStartStep, 14, "eNetStepCipher"},
    {eNetGrpStartStep, 16, "eNetStepThread"},     {eNetGrpStartStep, 98, "eNetStepAdrEmpty"},
    {eNetGrpStartStep, 99, "eNetStepAdrList"},    {eNetGrpRunStep, 1, "eNetRunSendQueue"},
    {eNetGrpRunStep, 2, "eNetRunFirstRecv"},      {eNetGrpRunStep, 3, "eNetRunClosed"},
    {eNetGrpRunStep, 4, "eNetRunBroken"},         {eNetGrpStart, 4001, "eNetStartSettings"},
    {eNetGrpStart, 4003, "eNetStartServerList"},  {eNetGrpStart, 4005, "eNetStartServerTypes"},
    {eNetGrpStart, 4007, "eNetStartStep"},        {eNetGrpStart, 4012, "eNetStartBind"},
    {eNetGrpRecv, 1, "eNetRecvBadFrame"},         {eNetGrpRecv, 9, "eNetRecvDecipher"},
    {eNetGrpRecv, 10, "eNetRecvBadCheck"},        {eNetGrpCmd, 2, "eNetCmdBadSize"},
    {eNetGrpCmd, 3, "eNetCmdUnknownId"},          {eNetGrpCmd, 4, "eNetCmdEncipher"},
    {eNetGrpCmd, 5, "eNetCmdBadRoute"},           {eNetGrpCmd, 9, "eNetCmdUnknown"},
    {eNetGrpCmd, 4010, "eNetCmdSocket"},          {eNetGrpLink, 1, "eNetLinkOpen"},
    {eNetGrpLink, 2, "eNetLinkConnect"},          {eNetGrpLink, 4, "eNetLinkNoBuffer"},
    {eNetGrpLink, 5, "eNetLinkFirstRecv"},        {eNetGrpConnect, 1, "eNetConnectRefused"},
    {eNetGrpConnect, 2, "eNetConnectNotGame"},    {eNetGrpConnect, 3, "eNetConnectAlready"},
    {eNetGrpConnect, 4, "eNetConnectNoThread"},   {eNetGrpDisconnect, 1, "eNetDisconnectRefused"},
    {eNetGrpDisconnect, 3, "eNetDisconnectIdle"}, {eNetGrpSend, 1, "eNetSendNoBuffer"},
    {eNetGrpSend, 2, "eNetSendRefused"},          {eNetGrpSend, 3, "eNetSendNoThread"},
};

// One test per row, so a wrong number is reported by itself and does not hide the rows after it.
class NetErrRows : public ::testing::TestWithParam<SErrRow> {};

TEST_P(NetErrRows, NumberHasItsNameInItsGroup) {
  const SErrRow& r = GetParam();
  EXPECT_STREQ(r.s_pName, NetErrors::Name(r.s_eGroup, r.s_nValue));
  // The wording is left open; there just has to be one.
  EXPECT_NE(nullptr, NetErrors::Text(r.s_eGroup, r.s_nValue));
}

// GoogleTest wants test names that are unique and made of letters, digits and underscores. The
// rows' names are C++ identifiers, and the next test checks that none comes twice.
INSTANTIATE_TEST_SUITE_P(List, NetErrRows, ::testing::ValuesIn(kErrRows),
                         [](const ::testing::TestParamInfo<SErrRow>& info) { return std::string(info.param.s_pName); });

TEST(NetErrors, EveryRowIsInTheListAndNamesAreUnique) {
  // Keyed by group and number, as a number alone repeats: 1 is eNetStepWinsock, eNetRunSendQueue
  // and others.
  std::set<std::pair<uint32_t, uint32_t> > vKeys;
  std::set<std::string> names;
  for (const SErrRow& r : kErrRows) {
    // insert gives false in second when the key is already there, so a doubled row is reported by
    // its name.
    EXPECT_TRUE(vKeys.insert(std::make_pair(uint32_t(r.s_eGroup), r.s_nValue)).second) << r.s_pName;
    EXPECT_TRUE(names.insert(r.s_pName).second) << r.s_pName;
  }
  size_t nList = 0;
// Turns each entry of the list into one increment. With unique rows that are each found in the
// list, equal counts mean that neither side has an extra entry.
#define Q7_NET_COUNT(group, name, value, text) ++nList;
  Q7_NET_ERRORS(Q7_NET_COUNT)
#undef Q7_NET_COUNT
  EXPECT_EQ(sizeof(kErrRows) / sizeof(kErrRows[0]), nList);
  // The rows compare names as text; these two lines check the values of the constants themselves.
  EXPECT_EQ(6u, eNetStepIdxQueue);
  EXPECT_EQ(4007u, eNetStartStep);
}

TEST(NetErrors, UnknownNumbersAreNamedNowhere) {
  // 15 is a gap in the start steps, between 14 and 16.
  EXPECT_EQ(nullptr, NetErrors::Name(eNetGrpStartStep, 15));
  EXPECT_EQ(nullptr, NetErrors::Name(eNetGrpRecv, 2));
  // 4010 is eNetCmdSocket in the command group; a name from one group must not turn up in another.
  EXPECT_EQ(nullptr, NetErrors::Name(eNetGrpStart, 4010));
}

// The same number 5 is used with two groups and has to come out under two names, each with its
// failure kind at the end.
TEST(NetErrors, LinesNameNumbersWithinTheirGroup) {
  struct {
    Kestal::EFailKind eKind;
    ENetErrGroup eGroup;
    uint32_t nErr;
    const char* pWant;
  } aCases[] = {
      {Kestal::eFailInput, eNetGrpCmd, 5, "CThdNetwork::RunCmd: SendCmd failed: eNetCmdBadRoute (5) [input]"},
      {Kestal::eFailEnv, eNetGrpLink, 5, "CThdNetwork::RunCmd: SendCmd failed: eNetLinkFirstRecv (5) [env]"},
      // A number the group does not name is a system code.
      {Kestal::eFailEnv, eNetGrpRecv, 10048, "CThdNetwork::RunCmd: SendCmd failed: WSAEADDRINUSE (10048) [env]"},
  };
  for (const auto& c : aCases) {
    // Each wanted line is 64 characters long, about half the buffer, so cutting off long lines is
    // not tested here.
    char sz[128];
    NetErrors::FormatFail(sz, sizeof(sz), c.eKind, "CThdNetwork::RunCmd", "SendCmd", c.eGroup, c.nErr);
    EXPECT_STREQ(c.pWant, sz);
  }
}

}  // namespace
