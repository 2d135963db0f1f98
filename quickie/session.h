// One run of the console tool: open the database, print its date, and print
// a horse's block for each name typed at the prompt.
#pragma once

#include <istream>
#include <string>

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
    // the output stream throw; the caller ends the program then.
    void Run(const std::string& prefix, std::istream& in);

  private:
    void Open(const std::string& prefix);
    void LookUp(const std::string& line);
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
};

}  // namespace racelens::quickie
