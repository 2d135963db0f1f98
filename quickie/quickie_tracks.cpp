#include "quickie_tracks.h"

#include <array>

namespace racelens::quickie {

namespace {

// The first 64 codes of the track table, as the console tool has always
// printed them (index 3 and 20 differ from the workstation's table).
const std::array<const char*, 64> kCodes = {
    "000", "APx", "Aqu", "HPx", "TuP", "Bel", "ElP", "CDx",  //
    "MVR", "Tam", "GPW", "Del", "DeD", "Dmr", "EvD", "FGx",  //
    "FLx", "GGx", "GPx", "Ind", "Fai", "BtP", "Haw", "PMx",  //
    "LRC", "Kee", "KDx", "LaD", "TPx", "Lrl", "Med", "Mth",  //
    "OPx", "Pen", "Prx", "Pim", "OTC", "Tdn", "SAx", "Sar",  //
    "FPk", "Suf", "Ret", "Hou", "Tim", "LSx", "WOx", "RPx",  //
    "WRD", "Pln", "FMT", "SRx", "Fer", "Sac", "LAx", "EmD",  //
    "Cby", "PrM", "Fno", "FEx", "PID", "CTx", "Mnr", "Sun",
};

}  // namespace

QuickieKey SplitQuickieKey(uint16_t raceKey) {
    return {static_cast<uint16_t>(raceKey >> 10), static_cast<uint16_t>((raceKey >> 5) & 0x1F),
            static_cast<uint16_t>(raceKey & 0x1F)};
}

std::string QuickieTrackCode(uint16_t index) {
    return kCodes[index & 0x3F];
}

}  // namespace racelens::quickie
