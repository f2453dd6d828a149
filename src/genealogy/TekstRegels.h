// SPDX-License-Identifier: GPL-3.0-or-later
// Reading 8-bit text files line by line, the one way every text file of the program is read.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace verwantis {

// A source of bytes. Lees gives 0 at the end of the data and throws BestandsFout when
// reading fails.
class Bron {
  public:
    virtual ~Bron() = default;
    virtual std::size_t Lees(char* buffer, std::size_t grootte) = 0;
};

// Up to `grootte` bytes of an open stream, fewer only at its end; a read error throws
// BestandsFout naming the stream `naam`.
std::size_t LeesStroom(std::FILE* stroom, char* buffer, std::size_t grootte,
                       const std::string& naam);

// A file opened for reading; closed by Sluit or the destructor, also after an error.
class BestandBron : public Bron {
  public:
    // Throws BestandsFout with the system's reason when the file cannot be opened.
    explicit BestandBron(const std::string& pad);
    ~BestandBron() override;
    BestandBron(const BestandBron&) = delete;
    BestandBron& operator=(const BestandBron&) = delete;

    std::size_t Lees(char* buffer, std::size_t grootte) override;
    void Sluit();

  private:
    std::string pad_;
    std::FILE* bestand_ = nullptr;
};

// Splits a source into lines: a line ends at LF, a CR before the LF belongs to the line end,
// any other CR is dropped, byte 26 ends the data, and lines have no length limit. No
// character-set conversion. The source is read in large blocks.
class RegelLezer {
  public:
    // With `ctrlZIsEinde` false byte 26 is a byte like any other (input that is no text file
    // of the program's kind, such as the command-line tool's pairs).
    explicit RegelLezer(Bron& bron, bool ctrlZIsEinde = true);

    // The next line, valid until the following call; false when the data has ended.
    bool VolgendeRegel(std::string_view& regel);

    // Up to `aantal` bytes from the current position without consuming them (fewer at the end).
    std::string_view Voorproef(std::size_t aantal);

    // Consumes `aantal` bytes (at most what Voorproef showed).
    void SlaOver(std::size_t aantal);

  private:
    bool Vul();  // Appends a block to the buffer; false at the end of the data.

    Bron& bron_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capaciteit_;
    std::size_t blok_;       // how much room a read should have
    std::size_t begin_ = 0;  // first unread byte
    std::size_t eind_ = 0;   // one past the last byte held
    bool bronOp_ = false;    // the source has given its last byte
    bool klaar_ = false;     // byte 26 or the end was reached
    bool ctrlZIsEinde_;
    std::string regel_;  // a line with lone CRs dropped
};

}  // namespace verwantis
