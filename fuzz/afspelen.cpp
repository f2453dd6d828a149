// SPDX-License-Identifier: GPL-3.0-or-later
// The replay program: without libFuzzer each fuzz target is linked with this main(), which
// feeds it every file of the given folders (or the given files), so every stored input stays a
// test.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 2) {
        std::cerr << "gebruik: " << argv[0] << " MAP_OF_BESTAND...\n";
        return 2;
    }
    std::vector<fs::path> bestanden;
    for (int i = 1; i < argc; ++i) {
        const fs::path pad(argv[i]);
        std::error_code fout;
        if (fs::is_directory(pad, fout)) {
            for (const auto& item : fs::directory_iterator(pad)) {
                if (item.is_regular_file()) {
                    bestanden.push_back(item.path());
                }
            }
        } else if (fs::is_regular_file(pad, fout)) {
            bestanden.push_back(pad);
        } else {
            // A missing corpus would let the test pass without replaying anything.
            std::cerr << "niet gevonden: " << pad << '\n';
            return 2;
        }
    }
    std::sort(bestanden.begin(), bestanden.end());
    for (const auto& pad : bestanden) {
        std::ifstream in(pad, std::ios::binary);
        const std::string inhoud(std::istreambuf_iterator<char>(in), {});
        if (!in.good() && !in.eof()) {
            std::cerr << "kan niet lezen: " << pad << '\n';
            return 2;
        }
        std::cout << pad.filename().string() << " (" << inhoud.size() << " bytes)" << std::endl;
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(inhoud.data()), inhoud.size());
    }
    std::cout << bestanden.size() << " invoerbestanden afgespeeld\n";
    return 0;
}
