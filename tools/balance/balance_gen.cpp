// Balance generator: writes the economic, role level and firework effect tables of the game from the
// parameters in balance_params.h.
//
// Regenerate the committed tables (one command, from the repository root):
//
//     cmake --build --preset default --target balance_tables
//
// which runs `balance_gen assets/Config`. Other uses:
//
//     balance_gen --check assets/Config   exit 1 when a committed table differs from the generated one
//                                          (a ctest runs this, so a changed parameter needs a regenerate)
//     balance_gen --report                 print an estimate of the game's pacing (see pacing_report.h)

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/balance/balance_tables.h"
#include "tools/balance/pacing_report.h"

namespace {

std::vector<std::pair<std::string, std::string>> GenerateTables() {
    const std::vector<Balance::KindNumbers> kinds = Balance::ComputeKindNumbers();
    const std::vector<std::string> expNeeds = Balance::ComputeExpNeeds();
    return {
        {"economic.json", Balance::EconomicTableJson(kinds)},
        {"role_levels.json", Balance::RoleLevelTableJson(expNeeds)},
        {"fireworkEffect.json", Balance::FireworkEffectTableJson()},
    };
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int Write(const std::string& directory) {
    for (const auto& [name, text] : GenerateTables()) {
        const std::string path = directory + "/" + name;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file) {
            std::cerr << "balance_gen: cannot write " << path << "\n";
            return 1;
        }
        std::cout << "balance_gen: wrote " << path << " (" << text.size() << " bytes)\n";
    }
    return 0;
}

int Check(const std::string& directory) {
    int result = 0;
    for (const auto& [name, text] : GenerateTables()) {
        const std::string path = directory + "/" + name;
        if (ReadFile(path) != text) {
            std::cerr << "balance_gen: " << path
                      << " differs from the generated table; run: cmake --build --preset default --target "
                         "balance_tables\n";
            result = 1;
        }
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--report") {
        Balance::PrintPacingReport(std::cout);
        return 0;
    }
    if (args.size() == 2 && args[0] == "--check") {
        return Check(args[1]);
    }
    if (args.size() == 1 && args[0].rfind("--", 0) != 0) {
        return Write(args[0]);
    }
    std::cerr << "usage: balance_gen <output directory> | --check <directory> | --report\n";
    return 2;
}
