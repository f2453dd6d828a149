// Error texts for file failures.
#include "hulp/Fouten.h"

#include <cstring>

namespace verwantis {

std::string Zichtbaar(std::string_view tekst) {
    static const char Cijfers[] = "0123456789abcdef";
    std::string uit;
    uit.reserve(tekst.size());
    const auto hex = [&uit](unsigned char b) {
        uit += "\\x";
        uit += Cijfers[b >> 4];
        uit += Cijfers[b & 15];
    };
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const auto b = static_cast<unsigned char>(tekst[i]);
        const auto volgende = i + 1 < tekst.size() ? static_cast<unsigned char>(tekst[i + 1]) : 0;
        if (b < 32 || b == 127) {
            hex(b);
        } else if (b == 0xC2 && volgende >= 0x80 && volgende <= 0x9F) {
            // U+0080 to U+009F in UTF-8: a terminal takes them as controls too.
            hex(b);
            hex(volgende);
            ++i;
        } else {
            uit += static_cast<char>(b);
        }
    }
    return uit;
}

namespace {
std::string Bericht(const std::string& handeling, const std::string& bestand,
                    const std::string& reden) {
    std::string tekst = handeling + " \"" + Zichtbaar(bestand) + "\"";
    if (!reden.empty()) {
        tekst += ": ";
        tekst += reden;
    }
    return tekst;
}
}  // namespace

BestandsFout::BestandsFout(const std::string& handeling, const std::string& bestand, int foutCode)
    : std::runtime_error(
          Bericht(handeling, bestand, foutCode != 0 ? std::strerror(foutCode) : std::string())),
      foutCode_(foutCode) {}

BestandsFout::BestandsFout(const std::string& handeling, const std::string& bestand, int foutCode,
                           const std::string& reden)
    : std::runtime_error(Bericht(handeling, bestand, reden)), foutCode_(foutCode) {}

}  // namespace verwantis
