// CCharacter: the body on the screen, the loading icons, and the overlay over it: HP bar,
// name label, rank icon, the local player's aim arrow and the damage number.
#include <cmath>

#include "Character.h"

namespace {

const int32_t kOpaque = 32;
const int32_t kBarLowBelow = 16;
const uint32_t kBlack = 0;
const double kPi = 3.141592653589;

// The arrow's frame of an aim angle: bands of inclusive upper bounds, from -90 up.
struct SArrowBand {
  int32_t s_nTop;
  int32_t s_nFrame;
};
const SArrowBand kArrowBands[] = {{-83, 12}, {-68, 11}, {-53, 10}, {-38, 9}, {-13, 8}, {-8, 7}, {7, 6},
                                  {12, 5},   {37, 4},   {52, 3},   {67, 2},  {82, 1},  {90, 0}};

}  // namespace

void CCharacter::DrawNormal() {
  UpdateScreenPos();
  m_pAni->Draw(m_nScreenX, m_nScreenY, m_bFacing, m_nDrawMode, m_nAlpha);
}

void CCharacter::DrawLoading() {
  DrawNormal();
  if (m_pSprites == 0) return;
  const bool bDone = m_nLoadFrame >= kLoadingDone;
  IFramePlayer* pIcon = m_pSprites->GetPlayer(bDone ? eSlotLoadingEnd : eSlotLoading);
  if (pIcon == 0) return;
  pIcon->Advance();
  if (bDone) pIcon->Draw(m_nScreenX - 40, m_nScreenY - 80, 0, 0, kOpaque);
  else pIcon->Draw(m_nScreenX - 20, m_nScreenY - 85, 0, 0, kOpaque);
}

void CCharacter::DrawOverlay() {
  DrawHpBar();
  DrawName();
  DrawRankIcon();
}

void CCharacter::DrawHpBar() {
  if (!m_bOverlayShown || m_pSprites == 0 || m_pBaseRecord == 0) return;
  IFramePlayer* pFrame = m_pSprites->GetPlayer(eSlotHpFrame);
  IFramePlayer* pBar = m_pSprites->GetPlayer(eSlotHpBar);
  // The size of the frame the last draw left, read before the frame is chosen anew.
  const SStagePoint size = pBar != 0 ? pBar->GetSize() : SStagePoint{0, 0};
  const int32_t nHp = GetHP();
  const int32_t nMax = m_pBaseRecord->s_MaxHp;
  int64_t nLen = 0;
  // A record without hit points has no bar to fill.
  if (nMax >= 1) nLen = static_cast<int64_t>(size.s_nX) * nHp / nMax;
  if (nHp != 0 && nLen == 0 && nMax >= 1) nLen = 1;
  if (nLen < 0) nLen = 0;
  if (nLen > size.s_nX) nLen = size.s_nX;
  const int32_t sx = m_nScreenX;
  const int32_t sy = m_nScreenY;
  const int32_t nFrameY = m_bLow ? sy - 66 : sy + 3;
  if (pFrame != 0) pFrame->Draw(sx - 25, nFrameY, 0, m_nOverlayMode, kOpaque);
  if (pBar == 0) return;
  pBar->SetFrame(nLen < kBarLowBelow ? 1 : 0);
  if (nLen > 0) pBar->DrawPart(sx - 23, nFrameY + 2, 0, 0, static_cast<int32_t>(nLen), size.s_nY, m_nOverlayMode, kOpaque);
}

void CCharacter::DrawName() {
  if (!m_bOverlayShown || m_pScene == 0) return;
  ICharacterCanvas* pCanvas = m_pScene->GetCanvas();
  if (pCanvas == 0) return;
  const int32_t x = m_nScreenX - 11;
  const int32_t y = m_bLow ? m_nScreenY - 58 : m_nScreenY + 12;
  pCanvas->BeginText();
  // A black outline one pixel up, down, right and left, then the name in its colour.
  pCanvas->TextOut(x, y - 1, m_szName, kBlack);
  pCanvas->TextOut(x, y + 1, m_szName, kBlack);
  pCanvas->TextOut(x + 1, y, m_szName, kBlack);
  pCanvas->TextOut(x - 1, y, m_szName, kBlack);
  pCanvas->TextOut(x, y, m_szName, m_nNameColour);
  pCanvas->EndText();
}

void CCharacter::DrawRankIcon() {
  if (!m_bOverlayShown || m_pSprites == 0) return;
  IFramePlayer* pRank = m_pSprites->GetPlayer(eSlotRankIcon);
  if (pRank != 0) pRank->Draw(m_nScreenX - 26, m_bLow ? m_nScreenY - 58 : m_nScreenY + 11, 0, m_nOverlayMode, kOpaque);
}

void CCharacter::DrawAimGauge() {
  if (m_pConsole == 0 || m_pSprites == 0 || m_pAni == 0) return;
  IFramePlayer* pArrow = m_pSprites->GetPlayer(eSlotArrow);
  if (pArrow == 0) return;
  const SStageRect rect = GetWorldRect();
  const int32_t r = static_cast<int32_t>((static_cast<int64_t>(rect.s_nBottom) - rect.s_nTop) / 4 + 20);
  const double a = m_nAngle * kPi / 180;
  int32_t dx = static_cast<int32_t>(std::cos(a) * r);
  const int32_t dy = static_cast<int32_t>(std::sin(a) * r);
  if (!m_bFacing) dx = -dx;
  if (m_nAngle >= -90 && m_nAngle <= 90) {
    for (const SArrowBand& band : kArrowBands) {
      if (m_nAngle <= band.s_nTop) {
        pArrow->SetFrame(band.s_nFrame);
        break;
      }
    }
  }
  const SStagePoint aim = GetAimCenter();
  const int32_t* pView = View();
  pArrow->Draw(m_nX + aim.s_nX - pView[0] + dx, m_nY + aim.s_nY - pView[1] - dy, m_bFacing, m_nOverlayMode, kOpaque);
}

void CCharacter::ShowDamage(int32_t n) {
  if (m_pDamageCounter != 0) m_pDamageCounter->Add(n);
}

void CCharacter::DrawDamageCounter() {
  if (m_pDamageCounter != 0) m_pDamageCounter->Draw();
}
