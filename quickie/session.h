// One run of the console tool: open the database, print its date, and print
// a horse's block for each name typed at the prompt.
#pragma once

#include <istream>
#include <string>
#include <thread>

#include "charts.h"
#include "clock.h"
#include "console_text.h"
#include "horses.h"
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
    // more than that at hand, a list is being looked up and the large files
    // are loaded ahead.
    void Run(const std::string& prefix, std::istream& in, bool fromTerminal = false);

  private:
    void Open(const std::string& prefix);
    void LookUp(const std::string& line);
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
    // Loads the horse index and the chart files while the lookups run; the
    // last member, so that it has stopped before the files close.
    std::jthread loader_;
};

}  // namespace racelens::quickie
