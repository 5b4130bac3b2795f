// fakeproc: the tests' fake procedure servers as a program, for trying the external data
// object and the launcher's comics lists by hand: listens on 127.0.0.1-3:9657, answers the
// two comics lists with demo rows and every other procedure with the empty reply; prints
// each request. Ends on Enter.
#include <cstdio>

#include "FakeProcServer.h"
#include "ProcReplyWriter.h"

int main() {
  using ProcReply::TRow;
  std::vector<TRow> vTop, vNew;
  const char16_t* const kTitles[] = {u"바람의 검", u"달빛 정원", u"철의 날개", u"푸른 도시", u"별을 쫓는 아이",
                                     u"한밤의 요리사", u"고양이 탐정", u"붉은 산맥의 전설", u"마지막 궁수", u"시간 여행자"};
  for (int i = 0; i < 10; ++i) {
    std::u16string strRank;
    for (char c : std::to_string(i + 1)) strRank.push_back(static_cast<char16_t>(c));
    vTop.push_back(TRow{ProcReply::SCell(0, strRank + u". " + kTitles[i])});
    std::u16string strVol;
    for (char c : std::to_string(i + 3)) strVol.push_back(static_cast<char16_t>(c));
    vNew.push_back(TRow{ProcReply::SCell(0, kTitles[9 - i]), ProcReply::SCell(0, strVol)});
  }
  CFakeProcServer server;
  server.SetAnswer("q7rsp_weeklytop10", ProcReply::Table({u"title"}, vTop));
  server.SetAnswer("q7rsp_launcher_newcomix", ProcReply::Table({u"title", u"volume"}, vNew));
  if (!server.Open()) {
    std::fprintf(stderr, "fakeproc: cannot listen on 127.0.0.1-3:%u\n", CFakeProcServer::kPort);
    return 1;
  }
  std::printf("fakeproc: listening on 127.0.0.1, .2 and .3 port %u; Enter ends\n", CFakeProcServer::kPort);
  std::getchar();
  server.Close();
  for (const CFakeProcServer::SRequest& r : server.GetRequests())
    std::printf("server %d: %s\n", r.s_nServer + 1, r.s_strText.c_str());
  return 0;
}
