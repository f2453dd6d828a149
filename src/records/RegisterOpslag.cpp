// SPDX-License-Identifier: GPL-3.0-or-later
// The part of the per-user store that both platforms share: reading a key path.
#include "records/RegisterOpslag.h"

namespace verwantis {

SleutelPad SplitsSleutelPad(const std::string& pad) {
    SleutelPad delen;
    std::string::size_type begin = 0;
    while (begin <= pad.size()) {
        auto einde = pad.find('\\', begin);
        if (einde == std::string::npos) {
            einde = pad.size();
        }
        if (einde > begin) {
            delen.push_back(pad.substr(begin, einde - begin));
        }
        begin = einde + 1;
    }
    return delen;
}

}  // namespace verwantis
