// The moment the price is reached, in the shipped game scene: the stamp, a
// short shake of the camera and the till's bell come first, then the cashier's reaction, then the
// end sequence as before (drag, sweep, hand-over, confetti), each with its sound; the complete
// screen then tallies what the level earned.
#include "cashier/gameplay/GameSceneFixture.h"

#include "cashier/economy/ConvertText.h"
#include "cashier/economy/PointsManager.h"
#include "cashier/gameplay/Cashier.h"
#include "cashier/gameplay/SoundManager.h"
#include "cashier/ui/LevelTally.h"
#include "cashier/ui/PaymentMoment.h"
#include "engine/audio/Audio.h"
#include "template/cameras/CameraShake.h"

#include <deque>
#include <optional>

namespace {

std::optional<double> FirstCue(const std::string& name, double from) {
    for (const auto& p : SoundManager::instance->PlayedCues())
        if (p.cue == name && p.time >= from) return p.time;
    return std::nullopt;
}

} // namespace

TEST_F(GameSceneFixture, ThePaymentIsStampedAndRungBeforeTheEndSequence) {
    Launch();
    engine->GetModule<engine::Audio>().StartRecording(); // so that the cues are played and kept
    ASSERT_TRUE(ChooseProduct(0));
    const float before = PointsManager::instance->GetCurrentPoints();
    auto* moment = engine->FindObjectOfType<PaymentMoment>();
    auto* cashier = engine->FindObjectOfType<Cashier>();
    ASSERT_TRUE(moment && cashier);
    cashier->Anim()->ClearTriggerLog();
    auto* shake = engine->FindObjectOfType<CameraShake>();
    ASSERT_NE(shake, nullptr);
    const engine::Vector3 rest = shake->transform().LocalPosition();
    In().FeedFingerDown(0, HoldPoint);
    // The body is busy with a reaction when the win comes: the drag cuts it.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!scenes::LevelWon()) cashier->Anim()->SetTrigger("happy");
            return scenes::LevelWon();
        },
        40));
    In().FeedFingerUp(0, HoldPoint);
    const double won = engine->Clock().time;

    // In the frame of the win: stamp, shake, bell, reaction; the money is pulled
    // in at once, and the joy shows in the face over it.
    EXPECT_EQ(moment->Steps(), (std::vector<std::string>{"stamp", "shake", "bell", "reaction"}));
    engine->StepFrames(3, Frame);
    EXPECT_GT(glm::length(shake->transform().LocalPosition() - rest), 0.005f) << "a punch";
    EXPECT_TRUE(moment->Showing());
    engine::Animator& anim = *cashier->Anim();
    EXPECT_EQ(anim.CurrentClip(), "drag") << "the drag starts in the frame of the win";
    EXPECT_EQ(anim.CurrentClip("face"), "cheer");
    EXPECT_TRUE(anim.Queued().empty());
    const auto& log = anim.TriggerLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"happy", "cheer", "drag"}));
    const auto bell = FirstCue("bell", won - 0.05);
    ASSERT_TRUE(bell);
    EXPECT_NEAR(*bell, won, 0.05);
    // The drag plays whole (nothing cuts it) while the face beams.
    engine->StepSeconds(0.5, Frame);
    EXPECT_EQ(anim.CurrentClip(), "drag");
    EXPECT_EQ(anim.CurrentClip("face"), "cheer");

    // The shake is over, the camera back in its place; the stamp is gone before
    // the money has left; each later step has its sound.
    EXPECT_FALSE(shake->Shaking());
    EXPECT_EQ(shake->transform().LocalPosition(), rest);
    engine->StepSeconds(1.6 - (engine->Clock().time - won), Frame);
    EXPECT_FALSE(moment->Showing());
    EXPECT_FALSE(moment->stamp->ActiveSelf());
    engine->StepSeconds(5.2, Frame);
    const auto whoosh = FirstCue("whoosh", won), handOver = FirstCue("handover", won),
               jingle = FirstCue("jingle", won);
    ASSERT_TRUE(whoosh && handOver && jingle);
    EXPECT_NEAR(*whoosh - won, 0.75, 0.05) << "as the sweep sets off";
    EXPECT_NEAR(*handOver - won, 2.25, 0.1) << "as the product is given";
    EXPECT_NEAR(*jingle - won, 3.25, 0.1) << "as it lands, with the confetti";

    // The complete screen: what the level earned and what it cost.
    auto* tally = engine->FindObjectOfType<LevelTally>();
    ASSERT_TRUE(tally);
    EXPECT_TRUE(tally->gameObject().ActiveInHierarchy());
    const float earned = PointsManager::instance->GetCurrentPoints() - before;
    EXPECT_GT(earned, 0);
    EXPECT_EQ(tally->pointsText->text, std::string("+").append(ConvertText(earned)));
    EXPECT_EQ(tally->priceText->text,
              std::string("$").append(std::to_string(int(tally->PricePaid()))));
}
