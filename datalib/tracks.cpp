/*
 * Turns a track number into its name or its code from one constant table of 128 rows. Both lookups
 * keep the low 7 bits of the number and use them as the row index, so a uint16_t always lands on a
 * row and nothing reports an unknown track. The table holds only literals and is never written, so
 * the lookups share no changing state and can be called in any order; each returns a string of its
 * own. RaceKeyText in the utilities takes its track code from here.
 */
#include "tracks.h"

#include <array>

namespace racelens {

namespace {

// A row points at string literals, which last as long as the program. Neither pointer may be null,
// since both lookups build a std::string from it; a row without a name has an empty string
// instead.
struct Track {
    // Three characters in every row, which keeps the text of RaceKeyText at a fixed width of
    // seven.
    const char* code;
    // May be longer than what TrackName gives: row 123 holds 19 characters, cut to 15 on the way
    // out.
    const char* name;
};

// The position of a row is its track number, so sorting, inserting or removing rows would give
// stored keys other tracks. The size of 128 matches the 7-bit mask. A shorter list would still
// compile, but the rows left at the end would hold null pointers. Numbers 102 to 107 have their
// own number as the code and an empty name, so they still give a three-character code and a blank
// name.
const std::array<Track, 128> kTracks = {{
    {"000", "------------------------"},  // 0
    {"APx", "Arlington Park"},            // 1
    {"Aqu", "Aqueduct"},                  // 2
    {"Zia", "Zia Park"},                  // 3
    {"TuP", "Turf Paradise"},             // 4
    {"Bel", "Belmont Park"},              // 5
    {"ElP", "Ellis Park"},                // 6
    {"CDx", "Churchill Downs"},           // 7
    {"MVR", "Mahoning Valley"},           // 8
    {"Tam", "Tampa Bay"},                 // 9
    {"GPW", "Gulfstream West"},           // 10
    {"Del", "Delaware"},                  // 11
    {"DeD", "Delta Downs"},               // 12
    {"Dmr", "Del Mar"},                   // 13
    {"EvD", "Evangeline"},                // 14
    {"FGx", "Fair Grounds"},              // 15
    {"FLx", "Finger Lakes"},              // 16
    {"GGx", "Golden Gate"},               // 17
    {"GPx", "Gulfstream Park"},           // 18
    {"Ind", "Horseshoe Indy"},            // 19
    {"Cnl", "Colonial Downs"},            // 20
    {"BtP", "Belterra Park"},             // 21
    {"Haw", "Hawthorne"},                 // 22
    {"PMx", "Portland Meadows"},          // 23
    {"LRC", "Los Alamitos TB"},           // 24
    {"Kee", "Keeneland"},                 // 25
    {"KDx", "Kentucky Downs"},            // 26
    {"LaD", "Louisiana Downs"},           // 27
    {"TPx", "Turfway Park"},              // 28
    {"Lrl", "Laurel"},                    // 29
    {"Med", "Meadowlands"},               // 30
    {"Mth", "Monmouth Park"},             // 31
    {"OPx", "Oaklawn Park"},              // 32
    {"Pen", "Penn National"},             // 33
    {"Prx", "Parx Racing"},               // 34
    {"Pim", "Pimlico"},                   // 35
    {"OTC", "Ocala"},                     // 36
    {"Tdn", "Thistledown"},               // 37
    {"SAx", "Santa Anita"},               // 38
    {"Sar", "Saratoga"},                  // 39
    {"FPk", "Fairmount Park"},            // 40
    {"Suf", "Suffolk Downs"},             // 41
    {"Ret", "Retama"},                    // 42
    {"Hou", "Sam Houston"},               // 43
    {"Tim", "Timonium"},                  // 44
    {"LSx", "Lone Star"},                 // 45
    {"WOx", "Woodbine"},                  // 46
    {"RPx", "Remington Park"},            // 47
    {"WRD", "Will Rogers"},               // 48
    {"Pln", "Pleasanton"},                // 49
    {"FMT", "Fair Meadows"},              // 50
    {"SRx", "Santa Rosa"},                // 51
    {"Fer", "Ferndale"},                  // 52
    {"Sac", "Sacramento"},                // 53
    {"LAx", "Los Alamitos QH"},           // 54
    {"EmD", "Emerald Downs"},             // 55
    {"Cby", "Canterbury"},                // 56
    {"PrM", "Prairie Meadows"},           // 57
    {"Fno", "Fresno"},                    // 58
    {"FEx", "Fort Erie"},                 // 59
    {"PID", "Presque Isle"},              // 60
    {"CTx", "Charles Town"},              // 61
    {"Mnr", "Mountaineer"},               // 62
    {"Sun", "Sunland Park"},              // 63
    {"Ril", "Rillito"},                   // 64
    {"Fon", "Fonner Park"},               // 65
    {"SrP", "Sunray Park"},               // 66
    {"Hst", "Hastings"},                  // 67
    {"CtM", "Century Mile"},              // 68
    {"MCx", "Miles City"},                // 69
    {"Son", "Sonoita"},                   // 70
    {"EDR", "Energy Downs"},              // 71
    {"Lbg", "Lethbridge"},                // 72
    {"AsD", "Assiniboia"},                // 73
    {"Rui", "Ruidoso"},                   // 74
    {"Ato", "Atokad"},                    // 75
    {"Cpw", "Chippewa Downs"},            // 76
    {"Wyo", "Wyoming Downs"},             // 77
    {"UNx", "Union"},                     // 78
    {"ArP", "Arapahoe Park"},             // 79
    {"GrP", "Grants Pass"},               // 80
    {"Mil", "Millarville"},               // 81
    {"Gil", "Gillespie"},                 // 82
    {"GPr", "Grande Prairie"},            // 83
    {"Prv", "Prineville"},                // 84
    {"Far", "Fargo Horse Park"},          // 85
    {"GFx", "Great Falls"},               // 86
    {"Til", "Tillamook Fair"},            // 87
    {"One", "Oneida Fair"},               // 88
    {"Cas", "Cassia Fair"},               // 89
    {"Ely", "Ely White Pine"},            // 90
    {"SwF", "Sweetwater Fair"},           // 91
    {"Elk", "Elko Fair"},                 // 92
    {"Alb", "Albuquerque"},               // 93
    {"BkF", "Black Foot"},                // 94
    {"CtD", "Century Downs"},             // 95
    {"Cls", "Columbus Expo"},             // 96
    {"FtP", "Fort Pierre"},               // 97
    {"HPO", "Horsemens Park"},            // 98
    {"Leg", "Legacy Downs"},              // 99
    {"PoD", "Pocatello Downs"},           // 100
    {"HCN", "Harrahs Columbus"},          // 101
    {"102", ""},                          // 102
    {"103", ""},                          // 103
    {"104", ""},                          // 104
    {"105", ""},                          // 105
    {"106", ""},                          // 106
    {"107", ""},                          // 107
    {"PMt", "Pine Mountain"},             // 108
    {"FHx", "Far Hills"},                 // 109
    {"GVx", "Genesee Valley"},            // 110
    {"Shw", "Shawan Downs"},              // 111
    {"Mal", "Malvern"},                   // 112
    {"Wil", "Willowdale"},                // 113
    {"PWx", "Percy Warner"},              // 114
    {"Wnt", "Winterthur"},                // 115
    {"GrM", "Great Meadow"},              // 116
    {"Gln", "Glyndon"},                   // 117
    {"Fxx", "Foxfield"},                  // 118
    {"Mid", "Middleburg"},                // 119
    {"GNx", "Grand National"},            // 120
    {"Try", "Tryon"},                     // 121
    {"Mon", "Monkton"},                   // 122
    {"ODH", "Old Dominion Hounds"},       // 123
    {"Che", "Cheshire"},                  // 124
    {"Cam", "Camden"},                    // 125
    {"Blu", "Blue Ridge"},                // 126
    {"Aik", "Aiken"},                     // 127
}};

}  // namespace

// A number above 127 wraps: 200 is 0xC8, its low 7 bits are 72, and the name is that of row 72,
// Lethbridge. TrackCode uses the same mask, so name and code come from one row.
std::string TrackName(uint16_t track) {
    std::string name = kTracks[track & 0x7F].name;
    // Cuts as well as pads: Old Dominion Hounds becomes Old Dominion Ho, Aqueduct gets 7 spaces,
    // and an empty name becomes 15 spaces.
    name.resize(15, ' ');
    return name;
}

std::string TrackCode(uint16_t track) {
    // Returned as stored, with no padding and no change of case. A caller comparing it with
    // upper-case text must fold it first, for example with UpperText.
    return kTracks[track & 0x7F].code;
}

}  // namespace racelens
