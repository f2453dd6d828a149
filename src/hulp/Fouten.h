// The one error type that leaves the core: an input/output failure of a file, carrying the
// system's reason. The window's general error report shows what() as it stands.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace verwantis {

// Text from outside (a file name, a line of input) as a message may quote it: control
// characters (codes 0 to 31 and 127, and U+0080 to U+009F in UTF-8) as \xNN, so that no quoted
// byte can steer a terminal. Other bytes, names in any 8-bit character set, stay as they are.
std::string Zichtbaar(std::string_view tekst);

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
