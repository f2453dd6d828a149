// SPDX-License-Identifier: GPL-3.0-or-later
// The load benchmark's yardstick: the least a loader of a GEDCOM file's person list must do.
// It scans the lines, keeps the text of every "1 NAME " line, sorts those without regard to case
// and prints them, in plain standard C++ with no care for speed.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: naief_lader GEDCOM\n";
        return 2;
    }
    std::ifstream bestand(argv[1], std::ios::binary);
    if (!bestand) {
        std::cerr << "cannot open " << argv[1] << "\n";
        return 2;
    }
    std::vector<std::string> namen;
    std::string regel;
    while (std::getline(bestand, regel)) {
        if (regel.rfind("1 NAME ", 0) == 0) {
            namen.push_back(regel.substr(7));
        }
    }
    std::sort(namen.begin(), namen.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(),
            [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
    });
    for (const std::string& naam : namen) {
        std::cout << naam << '\n';
    }
    return 0;
}
