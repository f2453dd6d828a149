// SPDX-License-Identifier: GPL-3.0-or-later
// The registry helpers over the per-user store; they turn every failure into the quiet result.
#include "records/ksReg.h"

#include <exception>

namespace verwantis {

void TRegWrite::WriteValue(RegRoot RootKey, const std::string& Key, const std::string& SubKey,
                           const std::string& Name, const std::string& Value) const {
    try {
        RegWaarde waarde;
        waarde.Soort = REG_SZ;
        waarde.Gegevens = Value;
        waarde.Gegevens.push_back('\0');
        opslag::SchrijfWaarde(RootKey, SplitsSleutelPad(Key + SubKey), Name, waarde);
    } catch (const std::exception&) {
        // A write that cannot be done is skipped without a word.
    }
}

void TRegRead::ReadValue(RegRoot RootKey, const std::string& Key, const std::string& SubKey,
                         const std::string& Name, std::string& Value) const {
    Value.clear();
    try {
        const auto waarde = opslag::LeesWaarde(RootKey, SplitsSleutelPad(Key + SubKey), Name);
        if (!waarde || (waarde->Soort != REG_SZ && waarde->Soort != REG_EXPAND_SZ)) {
            return;
        }
        const auto& gegevens = waarde->Gegevens;
        Value = gegevens.substr(0, gegevens.find('\0'));
    } catch (const std::exception&) {
        Value.clear();
    }
}

bool TRegDeleteBool::DeleteKey(RegRoot RootKey, const std::string& Key,
                               const std::string& SubKey) const {
    try {
        return opslag::VerwijderSleutel(RootKey, SplitsSleutelPad(Key + SubKey));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace verwantis
