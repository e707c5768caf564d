/*
 * Checks how text values from effect details end up as settings on a launcher's particle nodes.
 * Most tests send a list of details through the launcher's SetData and then read the particle
 * system, the node's tag or its exploder; the last one calls the parsing functions directly and
 * needs no runtime. Error lines are part of the contract: a bad value must log one and leave its
 * setting alone, while an unknown node or type must pass without one.
 */
#include "game/fireworks/particle_system_helper.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/fireworks/fireworks_fixture.h"

namespace fireworks_test {
namespace {

// A value of nullopt stands for a detail that came without one, which is not the same as an empty
// text.
FireworkEffectDetail Detail(FireEffectType type, std::optional<std::string> value,
                            const std::string& node = "Peony_burst") {
    FireworkEffectDetail d;
    d.EffectType = type;
    d.EffectValue = std::move(value);
    d.NodeName = node;
    d.FireName = "Peony";
    return d;
}

// Holds a "Peony" launcher with two burst nodes. Neither has a radius or damage, so both start
// without an exploder, and the remaining settings are the ones AddNode gives, such as a limit of
// 20 particles.
class EffectTest : public FireworksTest {
protected:
    void SetUp() override {
        FireworksTest::SetUp();
        launcher = MakeLauncher("Peony", {{"Peony_burst", 1.0f}, {"Peony_echo", 1.5f}});
        burst = launcher->GetParticleSystem("Peony_burst");
    }

    // Changes stay on the nodes from one call to the next, so a test can apply a second list on
    // top of the first.
    void Apply(std::vector<FireworkEffectDetail> details) {
        InformFire data;
        data.FireName = "Peony";
        data.FireList = std::move(details);
        launcher->SetData(data);
    }

    // Error lines printed while `f` runs.
    template <class F>
    std::vector<std::string> Errors(F&& f) {
        // The sink listens only while f runs, because it is destroyed when this function returns.
        // Warnings and info lines are dropped, so an empty result means no errors, not a silent
        // log.
        std::vector<std::string> errors;
        engine::ScopedLogSink sink([&](engine::LogSeverity severity, std::string_view line) {
            if (severity == engine::LogSeverity::Error) {
                errors.emplace_back(line);
            }
        });
        f();
        return errors;
    }

    FireworkEmitterController* launcher = nullptr;
    engine::ParticleSystem* burst = nullptr;
};

TEST_F(EffectTest, StartSizeRandomThenConstant) {
    Apply({Detail(FireEffectType::Main_StartSize_Random, "0.5,1.5")});
    EXPECT_EQ(burst->main().startSize.mode, engine::CurveMode::TwoConstants);
    EXPECT_EQ(burst->main().startSize.constantMin, 0.5f);
    EXPECT_EQ(burst->main().startSize.constantMax, 1.5f);
    // The single value has to switch the mode back as well; otherwise the earlier range of 0.5 to
    // 1.5 would stay in force.
    Apply({Detail(FireEffectType::Main_StartSize, "2")});
    EXPECT_EQ(burst->main().startSize.mode, engine::CurveMode::Constant);
    EXPECT_EQ(burst->main().startSize.constant(), 2.0f);
}

TEST_F(EffectTest, EachTypeChangesItsSetting) {
    // The detail below carries only two numbers, "3,4". A z of 7, unlike the usual 1, shows that x
    // and y are replaced and z is kept.
    burst->shape().scale = {1.0f, 1.0f, 7.0f};
    burst->trails().enabled = true;
    // The details work in list order. The fixed lifetime of 1.25 is followed by a random one, so
    // the range 0.9 to 1.5 is what remains, and the third number in "0.9,1.5,7" is ignored.
    Apply({Detail(FireEffectType::Main_MaxParticles, "80"), Detail(FireEffectType::Main_StartSpeed, "8.5"),
           Detail(FireEffectType::Main_StartLifeTime, "1.25"),
           Detail(FireEffectType::Main_StartLifeTime_Random, "0.9,1.5,7"),
           Detail(FireEffectType::Trails_Lifetime, "0.8"), Detail(FireEffectType::Emission_Bursts_Count, "3"),
           Detail(FireEffectType::Shape_Scale, "3,4"),
           Detail(FireEffectType::Shape_SpherizeDirection, "0.2")});
    EXPECT_EQ(burst->main().maxParticles, 80);
    EXPECT_EQ(burst->main().startSpeed.constant(), 8.5f);
    EXPECT_EQ(burst->main().startLifetime.mode, engine::CurveMode::TwoConstants);
    EXPECT_EQ(burst->main().startLifetime.constantMin, 0.9f);
    EXPECT_EQ(burst->main().startLifetime.constantMax, 1.5f);
    EXPECT_EQ(burst->trails().lifetime.constant(), 0.8f);
    // AddNode set up a single burst, so a count of 3 can only come from the detail.
    EXPECT_EQ(burst->emission().burstCount(), 3);
    EXPECT_EQ(burst->shape().scale, glm::vec3(3.0f, 4.0f, 7.0f));
    EXPECT_EQ(burst->shape().sphericalDirectionAmount, 0.2f);
}

// The effect shows as a tag on the node: "inactive" when off, "Untagged" when on. Each round ends
// switched on, so the next spelling of off has a real change to make, and letter case must not
// matter.
TEST_F(EffectTest, ActiveTagsTheNode) {
    for (const char* off : {"0", "false", "FALSE"}) {
        Apply({Detail(FireEffectType::Active, std::string(off), "Peony_echo")});
        EXPECT_TRUE(launcher->GetParticleSystem("Peony_echo")->CompareTag("inactive")) << off;
        Apply({Detail(FireEffectType::Active, "True", "Peony_echo")});
        EXPECT_TRUE(launcher->GetParticleSystem("Peony_echo")->CompareTag("Untagged"));
    }
    // A word that is neither true nor false logs one error and leaves the tag as the last round
    // set it.
    const auto errors = Errors([&] { Apply({Detail(FireEffectType::Active, "yes", "Peony_echo")}); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("EffectValue.ToString().ToBool() : failed! EffectValue = yes"),
              std::string::npos);
    EXPECT_TRUE(launcher->GetParticleSystem("Peony_echo")->CompareTag("Untagged"));
}

TEST_F(EffectTest, BlastSettingsAddTheExploderAndChangeOneFieldEach) {
    Apply({Detail(FireEffectType::BoomRange, "2.5")});
    auto* exploder = burst->gameObject()->GetComponent<FireworkExploder>();
    ASSERT_NE(exploder, nullptr);
    EXPECT_EQ(exploder->explosionRadius, 2.5f);
    EXPECT_EQ(exploder->explosionDamage, 0.0f);  // no blast until a damage arrives
    // The pointer fetched after the first call is used again, so this also shows that the second
    // detail changes the exploder already there and keeps its radius of 2.5.
    Apply({Detail(FireEffectType::BoomPenetration, "1.2")});
    EXPECT_EQ(exploder->explosionRadius, 2.5f);
    EXPECT_EQ(exploder->explosionDamage, 1.2f);
}

TEST_F(EffectTest, BadValuesSkipOnlyTheirDetail) {
    const int maxBefore = burst->main().maxParticles;
    // Three of the four details are bad: one number for a range, a word for a count and no value
    // for a scale. The good speed sits between them, so reaching 9 shows that the list goes on
    // after a failure.
    const auto errors = Errors([&] {
        Apply({Detail(FireEffectType::Main_StartSize_Random, "1.5"),  // one number where two are needed
               Detail(FireEffectType::Main_MaxParticles, "lots"),
               Detail(FireEffectType::Main_StartSpeed, "9"),
               Detail(FireEffectType::Shape_Scale, std::nullopt)});
    });
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(burst->main().startSize.mode, engine::CurveMode::Constant);
    EXPECT_EQ(burst->main().maxParticles, maxBefore);
    EXPECT_EQ(burst->main().startSpeed.constant(), 9.0f);
}

TEST_F(EffectTest, NothingHappensForUnknownNodesTypesOrAnEmptyList) {
    const auto errors = Errors([&] {
        Apply({});
        Apply({Detail(FireEffectType::Main_MaxParticles, "5", "Nobody_burst")});
        // The number 42 is cast to a type that the effect code is expected to pass over, just like
        // Null. If any of these details were applied to the burst's limit, it would read 5 and not
        // 20.
        Apply({Detail(static_cast<FireEffectType>(42), "5"), Detail(FireEffectType::Null, "5")});
    });
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(burst->main().maxParticles, 20);
}

// Here a missing value is no error: it becomes a limit of 0 particles, and for Active it means
// off.
TEST_F(EffectTest, MissingValueReadsAsZero) {
    Apply({Detail(FireEffectType::Main_MaxParticles, std::nullopt),
           Detail(FireEffectType::Active, std::nullopt)});
    EXPECT_EQ(burst->main().maxParticles, 0);
    EXPECT_TRUE(burst->CompareTag("inactive"));
}

TEST(ParticleSystemHelperParse, InvariantFormWhateverTheLocale) {
    // A decimal-comma locale, when the machine has one, must not change how values read.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The call returns null and changes nothing when the machine lacks this locale; the checks
    // then run under the current one. The old name was copied into a string because a later
    // setlocale call may overwrite the text it returned.
    const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(ParticleSystemHelper::ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(ParticleSystemHelper::ParseFloat(" -0.25 "), -0.25f);
    // The comma must make the whole text fail. Reading it as 1.5, or stopping at the comma with 1,
    // would both be wrong.
    EXPECT_FALSE(ParticleSystemHelper::ParseFloat("1,5").has_value());
    EXPECT_FALSE(ParticleSystemHelper::ParseFloat("").has_value());
    EXPECT_FALSE(ParticleSystemHelper::ParseFloat("nan").has_value());
    EXPECT_EQ(ParticleSystemHelper::ParseInt("40"), 40);
    // A fraction is refused, not cut down to 4.
    EXPECT_FALSE(ParticleSystemHelper::ParseInt("4.5").has_value());
    EXPECT_EQ(ParticleSystemHelper::ParseTwoFloats("0.24,0.36"), glm::vec2(0.24f, 0.36f));
    EXPECT_FALSE(ParticleSystemHelper::ParseTwoFloats("0.24").has_value());
    EXPECT_FALSE(ParticleSystemHelper::ParseTwoFloats("a,b").has_value());
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // checks above are EXPECTs, which do not leave the function, so this is reached even when one
    // fails.
    if (switched) {
        std::setlocale(LC_ALL, previous.c_str());
    }
}

}  // namespace
}  // namespace fireworks_test
