// The one error type that leaves the core: an input/output failure of a file, carrying the
// system's reason. The window's general error report shows what() as it stands.
#pragma once

#include <stdexcept>
#include <string>

namespace verwantis {

class BestandsFout : public std::runtime_error {
  public:
    // `handeling` says what was attempted, e.g. "Kan bestand niet openen"; `foutCode` is errno.
    BestandsFout(const std::string& handeling, const std::string& bestand, int foutCode);
    // The same with the reason as the system worded it, for systems whose codes are not errno.
    BestandsFout(const std::string& handeling, const std::string& bestand, int foutCode,
                 const std::string& reden);
    explicit BestandsFout(const std::string& bericht) : std::runtime_error(bericht) {}

    int FoutCode() const { return foutCode_; }

  private:
    int foutCode_ = 0;
};

}  // namespace verwantis
