// Error texts for file failures.
#include "Fouten.h"

#include <cstring>

namespace verwantis {

namespace {
std::string Bericht(const std::string& handeling, const std::string& bestand, int foutCode) {
    std::string tekst = handeling + " \"" + bestand + "\"";
    // Zero means no system reason is known. It is skipped because strerror(0) still gives a text,
    // "Success" on Linux, which would contradict the failure being told.
    if (foutCode != 0) {
        tekst += ": ";
        tekst += std::strerror(foutCode);
    }
    return tekst;
}
}  // namespace

BestandsFout::BestandsFout(const std::string& handeling, const std::string& bestand, int foutCode)
    : std::runtime_error(Bericht(handeling, bestand, foutCode)), foutCode_(foutCode) {}

}  // namespace verwantis
