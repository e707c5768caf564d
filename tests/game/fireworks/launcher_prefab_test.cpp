// The launcher templates as the game ships them: one per kind of the tables, named after it, with the
// nodes the effect table names, and every level's records applying without a complaint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "game/fireworks/firework_exploder.h"
#include "tests/game/fireworks/fireworks_fixture.h"
#include "tests/game/fireworks/launcher_scene.h"

namespace fireworks_test {
namespace {

class LauncherPrefabTest : public FireworksTest {
protected:
    void SetUp() override {
        FireworksTest::SetUp();
        sink = std::make_unique<engine::ScopedLogSink>(
            [this](engine::LogSeverity severity, std::string_view line) {
                if (severity != engine::LogSeverity::Info) {
                    complaints.emplace_back(line);
                }
            });
        scene = LoadLauncherScene(*runtime);
    }
    void TearDown() override {
        sink.reset();
        FireworksTest::TearDown();
    }

    std::unique_ptr<engine::ScopedLogSink> sink;
    std::vector<std::string> complaints;
    LauncherScene scene;
};

TEST_F(LauncherPrefabTest, OneTemplatePerKindWithTheTablesNodes) {
    ASSERT_EQ(scene.launchers.size(), scene.economic.Count());
    ASSERT_EQ(scene.economic.Count(), 23u);
    std::set<std::string> xs;
    int players = 0;
    for (std::size_t i = 0; i < scene.launchers.size(); ++i) {
        const std::string& name = scene.economic.GetFireworks()[i].FireName;
        engine::GameObject* go = scene.launchers[i];
        EXPECT_EQ(go->name(), "emitter_" + name);
        auto* c = go->GetComponent<FireworkEmitterController>();
        ASSERT_NE(c, nullptr) << name;
        players += c->controlByPlayer ? 1 : 0;
        ASSERT_EQ(c->fireworks.size(), 2u) << name;
        EXPECT_EQ(c->fireworks[0].nodeName(), name + "_burst");
        EXPECT_TRUE(c->fireworks[0].isFirst);
        EXPECT_EQ(c->fireworks[1].nodeName(), name + "_echo");
        EXPECT_FALSE(c->fireworks[1].canPlay()) << "the echo opens at a later level";
        ASSERT_TRUE(c->trail.has_value());
        EXPECT_EQ(c->trail->target.Get(), go->transform()->Find(name + "_trail")->gameObject());
        auto* burst = c->GetParticleSystem(name + "_burst");
        ASSERT_NE(burst, nullptr);
        EXPECT_NE(burst->gameObject()->GetComponent<FireworkExploder>(), nullptr);
        EXPECT_NE(burst->renderer().material, nullptr);
        EXPECT_GT(burst->emission().burstCount(), 0);
        xs.insert(std::to_string(go->transform()->position().x));
    }
    EXPECT_EQ(players, 1);
    EXPECT_EQ(xs.size(), scene.launchers.size()) << "launchers stand apart";
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

// The camera shows x -11.25 .. 11.25. An automatic launch leans at most by its largest start angle, so
// its bursts land as far out as the fastest rocket drifts sideways by the last burst: every burst
// centre must stay on screen, a unit inside the edge, or the first kinds of the game burst half
// outside the sky. The hand launcher stands in the middle, so it reaches every cloud alike.
TEST_F(LauncherPrefabTest, EveryKindBurstsOnScreenAndTheHandLauncherStandsInTheMiddle) {
    constexpr float kHalfWidth = 11.25f;
    constexpr float kMargin = 1.0f;
    ASSERT_FALSE(scene.launchers.empty());
    for (engine::GameObject* go : scene.launchers) {
        const auto* c = go->GetComponent<FireworkEmitterController>();
        ASSERT_NE(c, nullptr) << go->name();
        const float x = go->transform()->position().x;
        if (c->controlByPlayer) {
            EXPECT_NEAR(x, 0.0f, 0.5f) << go->name();
            continue;
        }
        float lastBurst = 0.0f;
        for (const auto& firework : c->fireworks) {
            lastBurst = std::max(lastBurst, firework.fireTime);
        }
        const float lean = std::max(std::fabs(c->startAngle.min), std::fabs(c->startAngle.max));
        const float drift = c->startSpeed.max * std::sin(glm::radians(lean)) * lastBurst;
        EXPECT_LE(std::fabs(x) + drift, kHalfWidth - kMargin) << go->name() << " at x " << x;
    }
}

// A rocket draws one unbroken streak: even at the fastest launch (automatic or by hand) the trail's
// sparks follow closer than the smallest one is wide, and its pool holds every spark alive at once.
// Sparser sparks show as a dotted line of faint specks that a player hardly sees.
TEST_F(LauncherPrefabTest, EveryRocketTrailIsAnUnbrokenStreak) {
    for (engine::GameObject* go : scene.launchers) {
        const auto* c = go->GetComponent<FireworkEmitterController>();
        ASSERT_NE(c, nullptr) << go->name();
        ASSERT_TRUE(c->trail.has_value()) << go->name();
        const engine::GameObject* node = c->trail->target.Get();
        ASSERT_NE(node, nullptr) << go->name();
        const auto* trail = node->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(trail, nullptr) << go->name();
        const engine::MainModule& main = trail->main();
        const float rate = trail->emission().rateOverTime.constant();
        ASSERT_GT(rate, 0.0f) << go->name();
        const float fastest = std::max(c->startSpeed.max, c->startSpeed_PlayerShoot.max);
        EXPECT_LE(fastest / rate, main.startSize.constantMin) << go->name() << ": sparks apart";
        EXPECT_GE(static_cast<float>(main.maxParticles), rate * main.startLifetime.constantMax) << go->name();
    }
}

TEST_F(LauncherPrefabTest, EveryLevelOfTheEffectTableApplies) {
    const auto* peony = scene.launchers[1]->GetComponent<FireworkEmitterController>();
    ASSERT_NE(peony, nullptr);
    for (int level = 1; level <= 160; ++level) {
        const GameStartMsg start = scene.StartMsg(level);
        for (std::size_t i = 0; i < start.FireList.size(); ++i) {
            ASSERT_FALSE(start.FireList[i].FireList.empty()) << level;
            for (const FireworkEffectDetail& detail : start.FireList[i].FireList) {
                ASSERT_NE(scene.launchers[i]->GetComponent<FireworkEmitterController>()->GetParticleSystem(
                              detail.NodeName),
                          nullptr)
                    << detail.NodeName;
            }
            scene.launchers[i]->GetComponent<FireworkEmitterController>()->SetData(start.FireList[i]);
        }
        if (level == 1) {
            EXPECT_EQ(peony->GetParticleSystem("Peony_burst")->main().maxParticles, 80);
        }
    }
    EXPECT_EQ(peony->GetParticleSystem("Peony_burst")->main().maxParticles, 200);
    EXPECT_TRUE(peony->fireworks[1].canPlay());
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

}  // namespace
}  // namespace fireworks_test
