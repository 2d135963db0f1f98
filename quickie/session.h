// One run of the console tool: open the database, print its date, and print
// a horse's block for each name typed at the prompt.
#pragma once

#include <istream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "charts.h"
#include "clock.h"
#include "console_text.h"
#include "horse_block.h"
#include "horses.h"
#include "line_reader.h"
#include "lookup_pool.h"
#include "person_texts.h"
#include "persons.h"

namespace racelens::quickie {

class Session {
  public:
    Session(ConsoleText& out, TodaySource today) : out_(out), today_(std::move(today)) {}

    // Runs to the end of input or an empty line. Throws IoError when a
    // database file fails, and passes on what the input's stream buffer and
    // the output stream throw; the caller ends the program then. Input from
    // a terminal is a person typing: the files are only ever read where the
    // lookups need them. Otherwise, past the first hundred names or with
    // more than that at hand, a list is being looked up: the files are
    // loaded ahead, and the names at hand are looked up and their blocks
    // drawn on other threads while the blocks before them are written out.
    void Run(const std::string& prefix, std::istream& in, bool fromTerminal = false);

  private:
    void Open(const std::string& prefix);
    // The next name: one handed to the lookup pool before (handedOver), or
    // the next line of input into line. False at the end of the list: an
    // empty line or the end of input.
    bool NextName(LineReader& lines, std::string& line, bool& handedOver);
    // Hands the pool the names at hand, up to the end of the list.
    void HandOverNamesAtHand(LineReader& lines);
    void Print(const FoundHorse& found, uint16_t today);
    void LoadAhead();
    void Close();

    ConsoleText& out_;
    TodaySource today_;
    Charts charts_;
    Horses horses_;
    Jockeys jockeys_;
    Trainers trainers_;
    uint16_t firstChartDay_ = 0;
    PersonTexts persons_{trainers_, jockeys_};
    std::string block_;  // the text of one block, its room reused
    FoundHorse found_;   // what a lookup on this thread found, its room reused
    // The lookups of a list, on other threads: the names handed over and not
    // yet reached by the prompt, and whether the list's end (an empty line)
    // came after them.
    std::unique_ptr<LookupPool> pool_;
    size_t namesAhead_ = 0;
    bool endAhead_ = false;
    // Load the horse index and the chart files while the lookups run; the
    // last member, so that they have stopped before the files close.
    std::vector<std::jthread> loaders_;
};

}  // namespace racelens::quickie
