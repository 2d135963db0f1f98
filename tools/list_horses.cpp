// Prints a few horse names of a racing database, evenly spread through its
// index, so that a newcomer to the sample has names to type.
#include <iostream>
#include <string>

#include "horses.h"
#include "io_error.h"
#include "racelens_version.h"
#include "utilities.h"

namespace {

const char kUsage[] =
    "usage: list_horses DATA-FOLDER/ [COUNT]\n"
    "Prints COUNT horse names (default 5) spread evenly through the horse index of\n"
    "the racing database in DATA-FOLDER/.\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace racelens;
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help") {
        std::cout << kUsage;
        return 0;
    }
    if (first == "--version") {
        std::cout << "list_horses (Racelens) " << kRacelensVersion << "\n";
        return 0;
    }
    if (argc < 2 || argc > 3) {
        std::cerr << kUsage;
        return 2;
    }
    const int count = argc == 3 ? std::stoi(argv[2]) : 5;
    try {
        Horses horses;
        horses.OpenHorseFiles(argv[1]);
        // Widened before the addition, so that the sum and the product below are computed in 64
        // bits.
        const int64_t total = int64_t{horses.n1()} + horses.n2();
        for (int i = 0; i < count && total > 0; ++i) {
            Record32 record;
            // Takes the middle of each of count equal slices, numbered from 1: 100 horses and a
            // count of 5 give records 11, 31, 51, 71 and 91. The result never passes total; with
            // fewer horses than count, records repeat.
            horses.ReadHorseRecord(1 + total * (2 * i + 1) / (2 * count), record);
            const std::string name = HorseName(record);
            // Cuts the padding blanks. For an all-blank name find_last_not_of gives npos, and npos
            // + 1 wraps to 0, so an empty line text is printed.
            std::cout << "    " << name.substr(0, name.find_last_not_of(' ') + 1) << "\n";
        }
    } catch (const IoError& e) {
        std::cerr << "list_horses: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "list_horses: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
