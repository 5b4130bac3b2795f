// CAdr's bytes, text round trip, comparison and classes; CAdrList's interfaces inside
// the test namespace (127.0.0.2 on a veth, loopback left out); IPv6 refused; CWinSock.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Adr.h"

namespace {

// These tests pin down how an IPv4 socket address is stored, printed, compared and classified,
// which requests are refused, and how Winsock start-up reports its results. Tests built on the
// fixture run between a Winsock 2.2 Open and its matching Close, both of them checked. The others
// need no fixture: SetEx is called on a bare object, and the CWinSock tests open their own.
// Results are read in two ways, as raw sockaddr bytes and as dotted text, so a wrong byte order
// cannot hide behind a correct round trip.
class CAdrTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(m_winSock.Open(2, 2), 0u); }
  void TearDown() override { EXPECT_EQ(m_winSock.Close(), 0u); }
  Kestal::CWinSock m_winSock;
};

const unsigned char* Bytes(const Kestal::CAdr& adr) {
  return reinterpret_cast<const unsigned char*>(static_cast<const sockaddr*>(adr));
}

// The buffer starts as an empty string, so if the call fails and leaves it alone, the caller
// compares "" as well as getting the failed expectation here.
std::string DotIp(const Kestal::CAdr& adr) {
  char sz[64] = "";
  EXPECT_EQ(adr.GetDotIp(sz, sizeof(sz)), 0u);
  return sz;
}

TEST_F(CAdrTest, NumericIpV4Bytes) {
  Kestal::CAdr adr;
  EXPECT_EQ(adr.GetFamily(), 2);
  EXPECT_EQ(adr.GetType(), 1);
  EXPECT_EQ(adr.GetProtocol(), 6);
  ASSERT_EQ(adr.Set(8000, "127.0.0.1", 1), 0u);
  // The family 2 is in host order (2, 0 on little-endian), while the port is in network order:
  // 8000 is 0x1F40, stored as 1f 40. The four address bytes follow.
  const unsigned char aWant[8] = {2, 0, 0x1f, 0x40, 0x7f, 0x00, 0x00, 0x01};
  EXPECT_EQ(memcmp(Bytes(adr), aWant, sizeof(aWant)), 0);
  EXPECT_EQ(static_cast<unsigned long>(adr), 16u);
  EXPECT_EQ(DotIp(adr), "127.0.0.1");
}

TEST_F(CAdrTest, DatagramAddressAndPassiveHost) {
  Kestal::CAdr adr(2);
  EXPECT_EQ(adr.GetProtocol(), 17);
  // No host and a last argument of 0 give the wildcard address, the one to bind for all
  // interfaces.
  ASSERT_EQ(adr.Set(53, NULL, 0), 0u);
  EXPECT_EQ(DotIp(adr), "0.0.0.0");
  // SetPortA takes a port already in network order. 4000 is 0x0FA0, so bytes 2 and 3 must read 0f
  // a0; without htons they would be swapped on a little-endian machine.
  adr.SetPortA(htons(4000));
  EXPECT_EQ(Bytes(adr)[2], 0x0f);
  EXPECT_EQ(Bytes(adr)[3], 0xa0);
}

TEST_F(CAdrTest, FailedSetKeepsTheAddress) {
  Kestal::CAdr adr;
  ASSERT_EQ(adr.Set(8000, "127.0.0.1", 1), 0u);
  EXPECT_NE(adr.Set(1, "not-a-number", 1), 0u);
  EXPECT_EQ(DotIp(adr), "127.0.0.1");
  // Port 1 would have left 0x01 here; 0x40 is the low byte of 8000, so the port survived along
  // with the address.
  EXPECT_EQ(Bytes(adr)[3], 0x40);
}

TEST_F(CAdrTest, NullAndEmptyBuffersAreRefusedAndChangeNothing) {
  Kestal::CAdr adr;
  ASSERT_EQ(adr.Set(8000, "127.0.0.1", 1), 0u);
  adr = static_cast<const sockaddr*>(nullptr);
  EXPECT_EQ(DotIp(adr), "127.0.0.1");
  EXPECT_EQ(Bytes(adr)[3], 0x40);
  char sz[8] = "keep";
  EXPECT_EQ(adr.GetDotIp(nullptr, 16), static_cast<DWORD>(WSAEFAULT));
  EXPECT_EQ(adr.GetDotIp(sz, 0), static_cast<DWORD>(WSAEFAULT));
  EXPECT_STREQ(sz, "keep");
}

TEST_F(CAdrTest, EqualityComparesTheIpV4AddressOnly) {
  Kestal::CAdr a, b(2), c;
  ASSERT_EQ(a.Set(8000, "127.0.0.1", 1), 0u);
  ASSERT_EQ(b.Set(9000, "127.0.0.1", 1), 0u);
  ASSERT_EQ(c.Set(8000, "127.0.0.2", 1), 0u);
  // These two differ in port and in socket type and still compare equal, so equality cannot tell
  // two endpoints on one host apart.
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_TRUE(a != c);
  Kestal::CAdr d;
  d = static_cast<const sockaddr*>(c);
  EXPECT_TRUE(d == c);
  EXPECT_EQ(DotIp(d), "127.0.0.2");
}

TEST_F(CAdrTest, SubClassByFirstByte) {
  const struct {
    const char* pHost;
    Kestal::CAdr::ESubClass eClass;
  } aCase[] = {
      {"0.1.2.3", Kestal::CAdr::eSubClassA},   {"127.0.0.1", Kestal::CAdr::eSubClassA},
      {"128.0.0.1", Kestal::CAdr::eSubClassB}, {"191.255.0.1", Kestal::CAdr::eSubClassB},
      {"192.0.0.1", Kestal::CAdr::eSubClassC}, {"224.0.0.1", Kestal::CAdr::eSubClassD},
      {"240.0.0.1", Kestal::CAdr::eSubClassE}, {"255.255.255.255", Kestal::CAdr::eSubClassE},
  };
  // The rows sit on the edges of the classes: 127 is the last first byte of A, 128 and 191 bound
  // B, 192 starts C, 224 starts D and 240 starts E.
  for (const auto& c : aCase) {
    Kestal::CAdr adr;
    ASSERT_EQ(adr.Set(1, c.pHost, 1), 0u) << c.pHost;
    EXPECT_EQ(adr.GetSubClass(), c.eClass) << c.pHost;
  }
}

TEST(CAdr, SetExChecks) {
  const struct {
    int nFamily, nType, nProtocol;
    DWORD nResult;
  } aCase[] = {
      {2, 1, 6, 0},  {2, 2, 17, 0}, {2, 1, 17, 0}, {2, 2, 6, 0},   {6, 1, 6, 901},
      {23, 1, 6, 901} /* IPv6 does not fit */,     {2, 3, 6, 902}, {2, 1, 0, 903},
  };
  for (const auto& c : aCase) {
    Kestal::CAdr adr;
    // Type and protocol are checked one by one, not as a pair, so a stream with UDP (1, 17)
    // passes. A refusal must leave the defaults 2, 1 and 6 whole, with no part of the request
    // stored.
    EXPECT_EQ(adr.SetEx(c.nFamily, c.nType, c.nProtocol), c.nResult) << c.nFamily << c.nType << c.nProtocol;
    EXPECT_EQ(adr.GetFamily(), 2);
    EXPECT_EQ(adr.GetType(), c.nResult ? 1 : c.nType);
    EXPECT_EQ(adr.GetProtocol(), c.nResult ? 6 : c.nProtocol);
  }
}

TEST_F(CAdrTest, IpV6IsRefusedWithoutTouchingTheAddress) {
  Kestal::CAdr adr(1, 23);
  const std::vector<unsigned char> vBefore(Bytes(adr), Bytes(adr) + 16);
  // 10047 is WSAEAFNOSUPPORT. It comes back for a numeric host and for no host alike, and the 16
  // bytes compared are the size of a sockaddr_in.
  EXPECT_EQ(adr.Set(8000, "::1", 1), 10047u);
  EXPECT_EQ(adr.Set(8000, NULL, 0), 10047u);
  EXPECT_EQ(std::vector<unsigned char>(Bytes(adr), Bytes(adr) + 16), vBefore);
  // An IPv4 object asked for an IPv6 text finds no answer.
  Kestal::CAdr v4;
  EXPECT_NE(v4.Set(8000, "::1", 1), 0u);
  Kestal::CAdrList list;
  EXPECT_EQ(list.GetList(1, 23), 10047u);
  EXPECT_EQ(list.Begin(), list.End());
}

TEST_F(CAdrTest, SetMeFromSockGivesTheBoundAddress) {
  SOCKET s = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  ASSERT_NE(s, INVALID_SOCKET);
  Kestal::CAdr bind4(2);
  // Port 0 lets the system choose a free port at bind, so the non-zero port read back below can
  // only come from the socket.
  ASSERT_EQ(bind4.Set(0, "127.0.0.1", 1), 0u);
  ASSERT_EQ(bind(s, bind4, static_cast<int>(static_cast<unsigned long>(bind4))), 0);
  Kestal::CAdr me(2);
  ASSERT_EQ(me.SetMeFromSock(s), 0u);
  EXPECT_EQ(DotIp(me), "127.0.0.1");
  EXPECT_NE(ntohs(reinterpret_cast<const sockaddr_in*>(static_cast<const sockaddr*>(me))->sin_port), 0);
  closesocket(s);
  EXPECT_EQ(me.SetMeFromSock(s), static_cast<DWORD>(WSAENOTSOCK));
}

TEST_F(CAdrTest, ListHoldsTheVethAndNotLoopback) {
  Kestal::CAdrList list;
  ASSERT_EQ(list.GetList(1, 2), 0u);
  std::vector<std::string> vIp;
  for (const Kestal::CAdr* p = list.Begin(); p != list.End(); ++p) {
    vIp.push_back(DotIp(*p));
    EXPECT_EQ(p->GetFamily(), 2);
    EXPECT_EQ(p->GetType(), 1);
    EXPECT_EQ(p->GetProtocol(), 6);
  }
  EXPECT_NE(std::find(vIp.begin(), vIp.end(), "127.0.0.2"), vIp.end());
  EXPECT_EQ(std::find(vIp.begin(), vIp.end(), "127.0.0.1"), vIp.end());
}

TEST(CWinSock, OpenAndCloseResults) {
  Kestal::CWinSock ws;
  // 87 is ERROR_INVALID_PARAMETER, the answer whenever there is no successful start to undo:
  // before Open, after a refused Open, and on a second Close.
  EXPECT_EQ(ws.Close(), 87u);
  EXPECT_EQ(ws.Open(-1, 2), 901u);
  EXPECT_EQ(ws.Open(2, -1), 902u);
  EXPECT_EQ(ws.Close(), 87u);
  ASSERT_EQ(ws.Open(2, 2), 0u);
  EXPECT_EQ(ws.GetData().wVersion, MAKEWORD(2, 2));
  EXPECT_EQ(ws.Close(), 0u);
  EXPECT_EQ(ws.Close(), 87u);
}

TEST(CWinSock, AnyOtherGrantedVersionIs1150) {
  // A newer version than the system has is answered with its own: both numbers differ,
  // or only the major one.
  for (int nMinor : {3, 2}) {
    Kestal::CWinSock ws;
    EXPECT_EQ(ws.Open(3, nMinor), 1150u) << nMinor;
    EXPECT_EQ(ws.Close(), 0u);  // started even so
  }
}

}  // namespace
