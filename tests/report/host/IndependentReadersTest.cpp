// The reporter's mail and JPEG read back by independent readers: Python's email package
// (host/mime_parts.py) and libjpeg-turbo's djpeg.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../core/FakeMailSystem.h"
#include "JpegEncoder.h"
#include "SmtpMessage.h"

namespace {

// Hands the output of the mail builder and the JPEG encoder to outside programs and compares what
// they read with what went in. Each test builds its data in memory, writes it to a temporary
// directory, runs a command on it, and checks the command's output or the files it left. The mail
// must come back byte for byte, while the picture, being lossy, only has to stay within an error
// bound. The directory is removed at the end, after the results have been read into memory.
std::string TempDir() {
  char sz[] = "/tmp/q7report_XXXXXX";
  const char* p = mkdtemp(sz);
  return p ? p : "/tmp";
}

// The stream is closed on return, so the whole file is on disk before a command is started on it.
void WriteFile(const std::string& strPath, const std::string& bytes) {
  std::ofstream f(strPath, std::ios::binary);
  f << bytes;
}

// A file that cannot be opened gives an empty string, which then fails the comparison with the
// expected bytes.
std::string ReadFile(const std::string& strPath) {
  std::ifstream f(strPath, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The output is read to its end before pclose, so the command is never stopped by a full or closed
// pipe. pclose then waits for it and gives its exit status.
std::string RunCommand(const std::string& strCommand) {
  std::string out;
  FILE* p = popen(strCommand.c_str(), "r");
  if (!p) {
    return out;
  }
  char a[4096];
  size_t n;
  while ((n = fread(a, 1, sizeof(a), p)) > 0) {
    out.append(a, n);
  }
  EXPECT_EQ(0, pclose(p)) << strCommand;
  return out;
}

// A final LF does not add an empty line, so the result can be compared with a plain list.
std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> v;
  std::stringstream ss(s);
  std::string strLine;
  while (std::getline(ss, strLine)) {
    v.push_back(strLine);
  }
  return v;
}

// The contents are chosen so that the four parts between them need 8bit, base64 and
// quoted-printable.
TEST(IndependentReaders, PythonReadsTheMailPartsAndTheirBytes) {
  CFakeMailSystem sys;
  sys.m_Types[".jpg"] = "image/jpeg";
  std::string strBinary;
  for (int i = 0; i < 3000; ++i) {
    strBinary += static_cast<char>((i * 131) ^ (i >> 3));
  }
  // The line of 120 letters is too long to go as it is, which makes this part quoted-printable.
  std::string strLog = "first line\r\n.x starts with a dot\r\n" + std::string(120, 'L') + " long\r\nend";
  std::string strNulLog = std::string("log with\0a NUL in it\r\n", 22);
  sys.m_Files["C:\\game\\shot.jpg"] = strBinary;
  sys.m_Files["C:\\game\\patch.log"] = strLog;
  sys.m_Files["C:\\game\\nul.log"] = strNulLog;
  // 오류 보고 (CP949) and a body with Korean text and a line that starts with a dot.
  const std::string strKorean = "\xBF\xC0\xB7\xF9 \xBA\xB8\xB0\xED";
  std::string strBody = "[info]\r\n.line with a dot\r\n" + strKorean + "\r\n";
  // These lines keep the 8 Korean bytes a small share. Alone they would be 8 of 37 bytes, over a
  // fifth, and the body would go as base64. With three lines of 64 bytes they are 8 of 229 and it
  // stays 8bit.
  for (int i = 0; i < 3; ++i) {
    strBody += "OS Version\t\t\tMicrosoft Windows XP Service Pack 2 (Build 2600) \r\n";
  }
  CSmtpMessage m(&sys);
  m.m_From = m.m_To = SMailAddress("player@mail.test", 0);
  m.SetSubject(("E42 " + strKorean).c_str());
  m.m_vText.push_back(CSmtpTextPart(strBody.c_str(), "text/plain", "euc_kr", 0));
  for (const char* p : {"C:\\game\\shot.jpg", "C:\\game\\patch.log", "C:\\game\\nul.log"}) {
    m.m_vFiles.push_back(CSmtpFilePart(p, 0, 0, 0, "iso-8859-1", 0));
  }
  std::string strText;
  // The form without dot-stuffing and terminator is used, since that is what a mail reader sees
  // after delivery.
  m.BuildMessage(strText);
  std::string strDir = TempDir();
  WriteFile(strDir + "/mail.eml", strText);
  std::string out = RunCommand("python3 " Q7_TESTS_DIR "/report/host/mime_parts.py " + strDir + "/mail.eml " + strDir);
  // A part line gives index, type, charset, file name and encoding, with "-" for none. Only .jpg
  // has a registered type, so both logs are octet-stream.
  std::vector<std::string> want = {
      "header|From|<player@mail.test>",
      "header|To|<player@mail.test>",
      "header|Subject|E42 \xEC\x98\xA4\xEB\xA5\x98 \xEB\xB3\xB4\xEA\xB3\xA0",  // UTF-8 of the Korean
      "header|MIME-Version|1.0",
      "header|X-Mailer|Report Mailer",
      "root|multipart/mixed",
      "part|0|text/plain|euc_kr|-|8bit",
      "part|1|image/jpeg|-|shot.jpg|base64",
      "part|2|application/octet-stream|-|patch.log|quoted-printable",
      "part|3|application/octet-stream|-|nul.log|base64",
  };
  EXPECT_EQ(want, Lines(out));
  // Text encodings end lines in CR LF as written; the reader gives them back as sent.
  EXPECT_EQ(strBody.substr(0, strBody.size() - 2), ReadFile(strDir + "/0").substr(0, strBody.size() - 2));
  // The files are named after the part index. Attachments are compared in full, line ends and NULs
  // included.
  EXPECT_EQ(strBinary, ReadFile(strDir + "/1"));
  EXPECT_EQ(strLog, ReadFile(strDir + "/2"));
  EXPECT_EQ(strNulLog, ReadFile(strDir + "/3"));
  RunCommand("rm -rf " + strDir);
}

// An 800 x 600 picture: gradients, discs and fine stripes.
std::vector<uint8_t> Picture(int w, int h, size_t& nStride) {
  nStride = CJpegEncoder::Stride(w);
  std::vector<uint8_t> v(nStride * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &v[nStride * static_cast<size_t>(y) + static_cast<size_t>(x) * 3];
      // The disc has a radius of 120 pixels and is centred a third across and halfway down.
      int dx = x - w / 3, dy = y - h / 2;
      bool bDisc = dx * dx + dy * dy < 120 * 120;
      // Stripes fill the right third, four rows on and four off, to give the encoder sharp edges.
      bool bStripe = x > w * 2 / 3 && (y / 4) % 2 == 0;
      p[0] = static_cast<uint8_t>(bDisc ? 40 : (x * 255) / w);               // blue
      p[1] = static_cast<uint8_t>(bStripe ? 230 : (y * 255) / h);            // green
      p[2] = static_cast<uint8_t>(bDisc ? 220 : ((x + y) * 255) / (w + h));  // red
    }
  }
  return v;
}

TEST(IndependentReaders, DjpegDecodesThePictureWithinAPsnrBound) {
  const int w = 800, h = 600;
  size_t nStride = 0;
  std::vector<uint8_t> vPixels = Picture(w, h, nStride);
  std::vector<uint8_t> vJpeg;
  CJpegEncoder enc;
  // Picture puts its top row first, so the top-down entry is used, and djpeg's rows come out in
  // the same order.
  ASSERT_EQ(1, enc.EncodeTopDown(vPixels.data(), nStride, w, h, vJpeg));
  std::string strDir = TempDir();
  WriteFile(strDir + "/p.jpg", std::string(vJpeg.begin(), vJpeg.end()));
  std::string ppm = RunCommand("djpeg -pnm " + strDir + "/p.jpg");
  RunCommand("rm -rf " + strDir);
  std::string strHeader = "P6\n800 600\n255\n";
  ASSERT_EQ(strHeader, ppm.substr(0, strHeader.size()));
  // The exact size is asserted first because the loop below reads the decoded pixels through a raw
  // pointer.
  ASSERT_EQ(strHeader.size() + static_cast<size_t>(w * h * 3), ppm.size());
  double fSum = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &vPixels[nStride * static_cast<size_t>(y) + static_cast<size_t>(x) * 3];
      const uint8_t* q = reinterpret_cast<const uint8_t*>(ppm.data()) + strHeader.size() + (y * w + x) * 3;
      for (int c = 0; c < 3; ++c) {
        double d = static_cast<double>(p[2 - c]) - q[c];  // BGR beside RGB
        fSum += d * d;
      }
    }
  }
  // fSum over all components is the mean square error. 30 dB stands for 255 x 255 / 1000 = 65, or
  // an error of about 8 steps per component.
  double fPsnr = 10.0 * std::log10(255.0 * 255.0 / (fSum / (w * h * 3)));
  std::printf("PSNR %.2f dB\n", fPsnr);
  EXPECT_GT(fPsnr, 30.0);
}

}  // namespace
