// BigValue against GMP on the same work, text in and text out: both read the operands from digit
// texts and write the result as a std::string. Sizes are the digit counts of the operands (the
// divisor has half as many). At the end a table gives each BigValue time as a ratio to GMP's.
//
// Division: BigValue divides values that fit a float in single precision (10 and 30 digits) and the
// rest by long division to 3 decimals; GMP always does the exact work, floor(a * 1000 / b) written
// with the point, which is what BigValue's long division produces.

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/data/big_value.h"
#include "game/data/big_value_string_util.h"

namespace {

constexpr int kPairs = 16;

std::string RandomDigits(std::mt19937_64& random, std::size_t length) {
    std::string digits(length, '0');
    for (char& digit : digits) {
        digit = static_cast<char>('0' + random() % 10);
    }
    digits[0] = static_cast<char>('1' + random() % 9);
    return digits;
}

struct Inputs {
    std::vector<std::string> a, b, half, sameLength;
};

const Inputs& InputsFor(std::size_t digits) {
    static std::map<std::size_t, Inputs> cache;
    Inputs& inputs = cache[digits];
    if (inputs.a.empty()) {
        std::mt19937_64 random(digits);
        for (int i = 0; i < kPairs; ++i) {
            inputs.a.push_back(RandomDigits(random, digits));
            inputs.b.push_back(RandomDigits(random, digits));
            inputs.half.push_back(RandomDigits(random, digits / 2 > 0 ? digits / 2 : 1));
            // Equal but for the last digit: the comparison has to read every character.
            std::string other = inputs.a.back();
            other.back() = other.back() == '9' ? '8' : static_cast<char>(other.back() + 1);
            inputs.sameLength.push_back(other);
        }
    }
    return inputs;
}

// Reused GMP state, so GMP pays no allocation for its numbers, only for the result text.
struct Gmp {
    mpz_t x, y, z, t;
    std::vector<char> text;
    Gmp() {
        mpz_inits(x, y, z, t, nullptr);
        text.resize(5000);
    }
    ~Gmp() { mpz_clears(x, y, z, t, nullptr); }
    std::string Text(const mpz_t value) {
        mpz_get_str(text.data(), 10, value);
        return std::string(text.data());
    }
};

enum class Op { Add, Subtract, Multiply, Divide, Compare, Display };

void RunBigValue(benchmark::State& state, Op op) {
    const Inputs& in = InputsFor(static_cast<std::size_t>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        const std::string& a = in.a[i];
        switch (op) {
            case Op::Add:
                benchmark::DoNotOptimize(BigValue(a) + BigValue(in.b[i]));
                break;
            case Op::Subtract:
                benchmark::DoNotOptimize(BigValue(a) - BigValue(in.b[i]));
                break;
            case Op::Multiply:
                benchmark::DoNotOptimize(BigValue(a) * BigValue(in.b[i]));
                break;
            case Op::Divide:
                benchmark::DoNotOptimize(BigValue(a) / BigValue(in.half[i]));
                break;
            case Op::Compare:
                benchmark::DoNotOptimize(BigValue::IsBiggerAndEqual(a, in.sameLength[i]));
                break;
            case Op::Display:
                benchmark::DoNotOptimize(BigValueStringUtil::ToBigValueString(a));
                break;
        }
        i = (i + 1) % kPairs;
    }
}

// The display done with GMP numbers: the leading digits by one division by a power of ten, then the
// same shortening rules.
std::string GmpDisplay(Gmp& g) {
    std::size_t length = mpz_sizeinbase(g.x, 10);  // exact or one too many
    if (length > 3) {
        mpz_ui_pow_ui(g.t, 10, length - 1);
        if (mpz_cmp(g.x, g.t) < 0) {
            --length;
        }
    }
    if (length <= 3) {
        return g.Text(g.x);
    }
    const std::size_t entry = (length - 1) / 3;
    const auto& infos = BigValueStringUtil::ValueInfos();
    if (entry > infos.size()) {
        return "xxxxxxxx";
    }
    const std::size_t removed = 3 * entry;
    mpz_ui_pow_ui(g.t, 10, removed - 2);
    mpz_tdiv_q(g.z, g.x, g.t);
    const unsigned long lead = mpz_get_ui(g.z);
    std::string number = std::to_string(lead / 100);
    const unsigned long cents = lead % 100;
    if (cents % 10 != 0) {
        number += "." + std::to_string(cents / 10) + std::to_string(cents % 10);
    } else if (cents != 0) {
        number += "." + std::to_string(cents / 10);
    }
    return number + infos[entry - 1].identifier;
}

void RunGmp(benchmark::State& state, Op op) {
    const Inputs& in = InputsFor(static_cast<std::size_t>(state.range(0)));
    Gmp g;
    int i = 0;
    for (auto _ : state) {
        mpz_set_str(g.x, in.a[i].c_str(), 10);
        switch (op) {
            case Op::Add:
                mpz_set_str(g.y, in.b[i].c_str(), 10);
                mpz_add(g.z, g.x, g.y);
                benchmark::DoNotOptimize(g.Text(g.z));
                break;
            case Op::Subtract:
                mpz_set_str(g.y, in.b[i].c_str(), 10);
                mpz_sub(g.z, g.x, g.y);
                benchmark::DoNotOptimize(g.Text(g.z));
                break;
            case Op::Multiply:
                mpz_set_str(g.y, in.b[i].c_str(), 10);
                mpz_mul(g.z, g.x, g.y);
                benchmark::DoNotOptimize(g.Text(g.z));
                break;
            case Op::Divide: {
                mpz_set_str(g.y, in.half[i].c_str(), 10);
                mpz_mul_ui(g.x, g.x, 1000);
                mpz_tdiv_q(g.z, g.x, g.y);
                std::string text = g.Text(g.z);
                text.insert(text.size() - 3, ".");
                benchmark::DoNotOptimize(text);
                break;
            }
            case Op::Compare:
                mpz_set_str(g.y, in.sameLength[i].c_str(), 10);
                benchmark::DoNotOptimize(mpz_cmp(g.x, g.y) >= 0);
                break;
            case Op::Display:
                benchmark::DoNotOptimize(GmpDisplay(g));
                break;
        }
        i = (i + 1) % kPairs;
    }
}

const char* const kOpNames[] = {"add", "subtract", "multiply", "divide", "compare", "display"};
const int kSizes[] = {10, 30, 100, 300, 1000};

// Collects the time of each benchmark so the ratios can be printed after the console output: the
// median when repetitions are asked for (--benchmark_repetitions=5), else the single run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = run.GetAdjustedRealTime();
                medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && medians.count(name) == 0) {
                times[name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::set<std::string> medians;
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    for (int op = 0; op < 6; ++op) {
        for (const int size : kSizes) {
            const std::string suffix = std::string(kOpNames[op]) + "/";
            benchmark::RegisterBenchmark((suffix + "BigValue").c_str(), RunBigValue, static_cast<Op>(op))
                ->Arg(size);
            benchmark::RegisterBenchmark((suffix + "GMP").c_str(), RunGmp, static_cast<Op>(op))->Arg(size);
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-10s %7s %14s %14s %14s\n", "operation", "digits", "BigValue ns", "GMP ns",
                "BigValue/GMP");
    for (const char* op : kOpNames) {
        for (const int size : kSizes) {
            const std::string tail = "/" + std::to_string(size);
            const auto ours = reporter.times.find(std::string(op) + "/BigValue" + tail);
            const auto gmp = reporter.times.find(std::string(op) + "/GMP" + tail);
            if (ours == reporter.times.end() || gmp == reporter.times.end()) {
                continue;
            }
            std::printf("%-10s %7d %14.1f %14.1f %14.2f\n", op, size, ours->second, gmp->second,
                        ours->second / gmp->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
