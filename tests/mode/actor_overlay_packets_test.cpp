// Server bytes that end in what is drawn over an actor, through the real game
// mode: a talk line gives the speaker its balloon window, an emotion packet a
// sprite of the game mode's emotion maker attached to the actor, and the end
// of the player's own charge bar reports itself to the server (0x02F1).

#include <gtest/gtest.h>

#include "chat_fixture.h"
#include "session/character_numbers.h"
#include "session/session_status.h"
#include "ui/balloon_text.h"
#include "world/msg_effect.h"
#include "world/npc.h"

namespace {

using testsupport::Pkt;
using testsupport::VarPkt;

class ActorOverlayPackets : public ChatFixture {};

TEST_F(ActorOverlayPackets, TalkAndEmotionPacketsShowOverTheActor) {
  CNpc* npc = AddNpc(730);
  Deliver(VarPkt(0x008D).U32(730).Text("Guard : halt").Finish());
  auto* balloon = dynamic_cast<UITransBalloonText*>(npc->m_balloonWnd);
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->GetLines(), (std::vector<std::string>{"Guard : halt"}));

  Deliver(Pkt(0x00C0).U32(730).U8(4).Finish());
  ASSERT_EQ(npc->m_attached.size(), 1u);
  auto* emotion = dynamic_cast<CMsgEffect*>(npc->m_attached.front());
  ASSERT_NE(emotion, nullptr);
  EXPECT_EQ(emotion->m_kind, 1);
  EXPECT_EQ(emotion->m_owner, npc);
  EXPECT_EQ(m_mode->m_world->m_gameObjects.back(), emotion);
}

TEST_F(ActorOverlayPackets, TheOwnChargeBarReportsItsEndOnce) {
  CNpc* own = AddNpc(kOwnAccount);
  CNpc* other = AddNpc(731);
  Sent();
  SessionStatus().Numbers().chargeReport = 1;
  for (CNpc* actor : {other, own, own}) {
    actor->SendMsg(nullptr, kActorMsgChargeBar, 1000, 0, 0, 0);
    actor->SendMsg(nullptr, CGameActor::kMsgGaugeOff, 0, 0, 0, 0);
  }
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, (testsupport::Bytes{0xF1, 0x02}));
  EXPECT_EQ(SessionStatus().Numbers().chargeReport, 0);
}

}  // namespace
