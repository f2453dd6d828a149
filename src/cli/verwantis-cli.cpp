// The command-line tool: the program's results for scripts.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::printf("Gebruik: verwantis-cli personen [--voorzetsels BESTAND] GEDCOM\n");
        return argc < 2 ? 2 : 0;
    }
    return 2;
}
