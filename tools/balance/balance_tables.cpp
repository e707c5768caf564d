/*
 * Turns the balance parameters into three JSON table texts, built row by row as strings. Money and
 * experience are carried as BigNatural integers scaled by 10^15 and become rounded digit strings
 * only in Money, so display rounding never feeds back into the growth. ComputeKindNumbers and
 * ComputeExpNeeds come first, since their results are the input of the economic and role level
 * builders; the effect table needs only the parameters and works in doubles. A builder opens a row
 * with "{", fills it through Cell, closes it itself and hands the rows to Table.
 */
#include "tools/balance/balance_tables.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "tools/balance/balance_params.h"
#include "tools/balance/big_natural.h"

namespace Balance {

namespace {

// Money grows with this many decimals below the unit, so flooring at every step loses nothing visible.
constexpr unsigned kScaleDecimals = 15;

// Adds one to a decimal digit string, carrying through trailing nines: "199" becomes "200", and
// "99" becomes "100", one digit longer.
std::string AddOne(std::string digits) {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') {
        digits[--i] = '0';
    }
    if (i == 0) {
        digits.insert(digits.begin(), '1');
    } else {
        ++digits[i - 1];
    }
    return digits;
}

// scaled / 10^kScaleDecimals, rounded half up to a whole number and then to kSignificantDigits.
std::string Money(const BigNatural& scaled) {
    std::string digits = scaled.ToString();
    // Pads to at least 16 digits so that one digit is left before the 15 decimals; an amount below
    // 1 then gives the whole part "0" instead of an out-of-range substr.
    if (digits.size() <= kScaleDecimals) {
        digits.insert(0, kScaleDecimals + 1 - digits.size(), '0');
    }
    std::string whole = digits.substr(0, digits.size() - kScaleDecimals);
    // The first decimal alone decides rounding half up: 57.6 has whole part "57" and next digit 6,
    // giving "58".
    if (digits[digits.size() - kScaleDecimals] >= '5') {
        whole = AddOne(whole);
    }
    const size_t first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? "0" : whole.substr(first);
    return RoundSignificant(whole, kSignificantDigits);
}

// 10^15 does not fit MulSmall's 32-bit factor, hence two steps; their product must stay in line
// with kScaleDecimals. The parameter is a copy, so the caller's value stays unscaled.
BigNatural ScaledMoney(BigNatural value) {
    return value.MulSmall(1000000000).MulSmall(1000000);  // x 10^15
}

constexpr int kFoundKinds = static_cast<int>(kKinds.size()) - kStartingKinds;

// Starting kinds bring their own payback; found kinds are spaced evenly from kFirstPayback to
// kLastPayback. Multiplying before the integer division keeps the steps: with 20 found kinds, step
// 1 gives 60 + 240 * 1 / 19 = 72 and step 19 gives 300.
int Payback(int kind) {
    if (kind < kStartingKinds) {
        return kKinds[static_cast<size_t>(kind)].payback;
    }
    const int step = kind - kStartingKinds;
    return kFirstPayback + (kLastPayback - kFirstPayback) * step / std::max(1, kFoundKinds - 1);
}

// Prints at most two decimals, without trailing zeros: 1.50 becomes "1.5" and 2.00 becomes "2".
// The decimal point stops the zero stripping, so 100.00 keeps the zeros of its whole part.
std::string Number(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 2).ptr;
    std::string text(buffer, end);
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Adds quotes but escapes nothing, so the text must not contain quotes or backslashes.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Appends "key":value to a row under construction.
void Cell(std::string& row, std::string_view key, std::string_view value) {
    // A fresh row holds just "{", so a size above 1 means a cell is already there and a comma is
    // due. The value goes in as raw JSON; strings must be passed through Quoted.
    row += row.size() > 1 ? "," : "";
    row += Quoted(key);
    row += ":";
    row += value;
}

std::string Table(std::string_view name, const std::vector<std::string>& rows) {
    std::string text = "{" + Quoted(name) + ":[\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        text += rows[i];
        // JSON allows no comma after the last element.
        text += i + 1 < rows.size() ? ",\n" : "\n";
    }
    text += "]}\n";
    return text;
}

double Lerp(double from, double to, double t) {
    return from + (to - from) * t;
}

}  // namespace

// Found kinds count from the first index after the starting ones: index 3 gives level 2, index 4
// level 4 and the last, index 22, level 40, which still lies within kRoleLevels.
int DiscoverLevel(int kind) {
    if (kind < kStartingKinds) {
        return 1;
    }
    return kFirstDiscoverLevel + (kind - kStartingKinds) * kDiscoverEvery;
}

std::vector<KindNumbers> ComputeKindNumbers() {
    std::vector<KindNumbers> kinds;
    BigNatural unlock;
    for (int k = 0; k < static_cast<int>(kKinds.size()); ++k) {
        // The unlock cost carries over from the previous kind, so the kinds must be visited in
        // table order: Willow's 1000 makes the first found kind cost 300000 and the next 90000000.
        unlock = k < kStartingKinds ? BigNatural(kKinds[static_cast<size_t>(k)].unlock)
                                    : unlock.MulSmall(kFoundUnlockStep);
        BigNatural cost = ScaledMoney(unlock);
        BigNatural revenue = ScaledMoney(unlock);
        revenue.DivSmall(static_cast<std::uint32_t>(Payback(k)));
        KindNumbers numbers;
        for (int n = 1; n <= kLevels; ++n) {
            numbers.cost.push_back(Money(cost));
            // The milestone boost goes on a copy, so the base revenue keeps its plain growth and
            // earlier doublings are not applied twice. Level 19 gets none, level 20 one and level
            // 160 eight.
            BigNatural boosted = revenue;
            for (int m = 0; m < n / kMilestoneEvery; ++m) {
                boosted.MulSmall(kMilestoneBoost);
            }
            numbers.revenue.push_back(Money(boosted));
            // Growth comes after the push, so level n has grown n - 1 times. Multiplying first
            // means the floored division drops less than one unit of the last scaled decimal per
            // step.
            cost.MulSmall(kCostGrowth.num).DivSmall(kCostGrowth.den);
            revenue.MulSmall(kRevenueGrowth.num).DivSmall(kRevenueGrowth.den);
        }
        kinds.push_back(std::move(numbers));
    }
    return kinds;
}

std::vector<std::string> ComputeExpNeeds() {
    std::vector<std::string> needs;
    // The unrounded need is carried on and only the stored text is rounded: 100000, then 1732000
    // shown as "1730000", then 29998240 shown as "30000000".
    BigNatural need = ScaledMoney(BigNatural(kExpFirst));
    for (int level = 1; level <= kRoleLevels; ++level) {
        needs.push_back(Money(need));
        need.MulSmall(kExpGrowth.num).DivSmall(kExpGrowth.den);
    }
    return needs;
}

// Needs one entry in kinds for each entry of kKinds, in the same order, with revenue at least as
// long as cost, because only the length of cost is checked.
std::string EconomicTableJson(const std::vector<KindNumbers>& kinds) {
    std::vector<std::string> rows;
    // Row lv 0 is special: its _rev cells hold the kind's fireStep, as bare numbers, while the
    // later rows hold quoted digit strings.
    std::string first = "{";
    Cell(first, "lv", "0");
    for (const KindParams& kind : kKinds) {
        Cell(first, std::string(kind.name) + "_rev", std::to_string(kind.fireStep));
        Cell(first, std::string(kind.name) + "_cost", "0");
    }
    rows.push_back(first + "}");
    for (int n = 1; n <= kLevels; ++n) {
        std::string row = "{";
        Cell(row, "lv", std::to_string(n));
        for (size_t k = 0; k < kKinds.size(); ++k) {
            const KindNumbers& numbers = kinds[k];
            if (static_cast<size_t>(n) > numbers.cost.size()) {
                continue;
            }
            Cell(row, std::string(kKinds[k].name) + "_rev",
                 Quoted(numbers.revenue[static_cast<size_t>(n - 1)]));
            Cell(row, std::string(kKinds[k].name) + "_cost",
                 Quoted(numbers.cost[static_cast<size_t>(n - 1)]));
        }
        rows.push_back(row + "}");
    }
    return Table("economic", rows);
}

// Needs at least kRoleLevels entries in expNeeds.
std::string RoleLevelTableJson(const std::vector<std::string>& expNeeds) {
    std::vector<std::string> rows;
    for (int level = 1; level <= kRoleLevels; ++level) {
        std::string unlock;
        std::string discover;
        if (level == 1) {
            for (int k = 0; k < kStartingKinds; ++k) {
                unlock += (k > 0 ? "|" : "") + std::string(kKinds[static_cast<size_t>(k)].name);
            }
        }
        for (int k = kStartingKinds; k < static_cast<int>(kKinds.size()); ++k) {
            // Found kinds lie kDiscoverEvery levels apart, so at most one matches a level; with a
            // spacing of 0 the later kind would overwrite the earlier. Level 2 gives unlock
            // "Comet" and discover "Comet|40", while level 3 leaves both empty.
            if (DiscoverLevel(k) == level) {
                const KindParams& kind = kKinds[static_cast<size_t>(k)];
                unlock = kind.name;
                discover = std::string(kind.name) + "|" + std::to_string(kind.discoverPercent);
            }
        }
        // Waves grow with the level: more clouds, larger and thicker ones.
        const double t = static_cast<double>(level - 1) / (kRoleLevels - 1);
        const int minClouds = level <= 3 ? 1 : (level <= 8 ? 2 : (level <= 26 ? 3 : 4));
        const int maxClouds =
            level == 1 ? 1 : (level <= 3 ? 2 : (level <= 8 ? 3 : (level <= 16 ? 4 : (level <= 40 ? 5 : 6))));
        std::string slots = std::to_string(kFirstLevelSlot);
        std::string scale = "1";
        std::string thickness = "1";
        if (level > 1) {
            slots.clear();
            for (int s = 1; s <= kCloudSlots; ++s) {
                slots += (s > 1 ? "|" : "") + std::to_string(s);
            }
            scale = Number(Lerp(0.85, 0.95, t)) + "|" + Number(Lerp(1.1, 1.4, t));
            // Integer division makes thickness rise in steps: level 2 gives "1|2", level 50 gives
            // "5|10".
            thickness = std::to_string(1 + (level - 1) / 12) + "|" + std::to_string(2 + (level - 1) / 6);
        }
        std::string row = "{";
        Cell(row, "r_levels", std::to_string(level));
        Cell(row, "unlock", Quoted(unlock));
        Cell(row, "exp", Quoted(expNeeds[static_cast<size_t>(level - 1)]));
        Cell(row, "discover", Quoted(discover));
        Cell(row, "c_num",
             Quoted(std::to_string(std::min(minClouds, maxClouds)) + "|" + std::to_string(maxClouds)));
        Cell(row, "c_range", Quoted(slots));
        Cell(row, "c_scale", Quoted(scale));
        Cell(row, "c_thickness", Quoted(thickness));
        rows.push_back(row + "}");
    }
    return Table("role_levels", rows);
}

std::string FireworkEffectTableJson() {
    std::vector<std::string> rows;
    for (int n = 1; n <= kLevels; ++n) {
        // Runs from 0 at level 1 to exactly 1 at kLevels, so the growth factors are reached in
        // full on the last row.
        const double t = static_cast<double>(n - 1) / (kLevels - 1);
        std::string row = "{";
        Cell(row, "e_level", std::to_string(n));
        for (const KindParams& kind : kKinds) {
            const std::string burst = std::string(kind.name) + "_burst@";
            const double size = kind.size * (1 + kSizeGrowth * t);
            const double signature = Lerp(kind.signatureFrom, kind.signatureTo, t);
            // Adding 0.5 before the cast rounds to the nearest count, as the cast alone would
            // truncate.
            Cell(row, burst + "maxPart",
                 std::to_string(static_cast<int>(kind.particles * (1 + kParticleGrowth * t) + 0.5)));
            // The leading 1 goes with a single value, 3 with a range, here 20% either way: Peony's
            // 0.30 at level 1 becomes "3|0.24|0.36".
            Cell(row, burst + "startSize",
                 Quoted(kind.constantSize ? "1|" + Number(size)
                                          : "3|" + Number(size * 0.8) + "|" + Number(size * 1.2)));
            Cell(row, burst + "startSpd", Number(kind.speed * (1 + kSpeedGrowth * t)));
            Cell(row, burst + "blastAtt",
                 Quoted(Number(kind.radius * (1 + kRadiusGrowth * t)) + "|" +
                        Number(kind.damage * (1 + kDamageGrowth * t))));
            switch (kind.signature) {
                case Signature::LifeConstant:
                    Cell(row, burst + "lifeTime", Quoted("1|" + Number(signature)));
                    break;
                case Signature::LifeRandom:
                    Cell(row, burst + "lifeTime",
                         Quoted("3|" + Number(signature * 0.75) + "|" + Number(signature * 1.25)));
                    break;
                case Signature::Trails:
                    Cell(row, burst + "trailsLifetime", Number(signature));
                    break;
                case Signature::Count:
                    // Steps by integer division: levels 1 to 40 give 1, level 41 gives 2.
                    Cell(row, burst + "count", std::to_string(1 + (n - 1) / 40));
                    break;
                case Signature::Shape:
                    // The second value moves half as far from 1 as the first: 2.0 gives "2|1.5".
                    Cell(row, burst + "shapeScale",
                         Quoted(Number(signature) + "|" + Number(1 + (signature - 1) / 2)));
                    break;
                case Signature::Spherize:
                    Cell(row, burst + "SphDirc", Number(signature));
                    break;
            }
            Cell(row, std::string(kind.name) + "_echo@active", n >= kEchoFromLevel ? "1" : "0");
        }
        rows.push_back(row + "}");
    }
    return Table("fireworkEffect", rows);
}

}  // namespace Balance
