// Error texts for file failures.
#include "hulp/Fouten.h"

#include <cstring>

namespace verwantis {

namespace {
std::string Bericht(const std::string& handeling, const std::string& bestand,
                    const std::string& reden) {
    std::string tekst = handeling + " \"" + bestand + "\"";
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
