/*
 * Makes up distinct names for sample horses and people by joining words from fixed tables.
 * HorseNamer::Next draws a form by weight, lets Compose fill it, and keeps the result if it has at
 * most 24 characters and UsedNames has not met it. PersonNamer::Next joins a surname and a first
 * name, sometimes with an initial or suffix, and checks for repeats only. A refused name is drawn
 * anew. Used names and weights carry over between calls, so a name depends on the generator's
 * state, the calls before it and the order of the tables.
 */
#include "names.h"

#include <algorithm>

#include <array>
#include <string_view>

namespace racelens::sample {

namespace {

// N is deduced from the table, so the index range follows the table's size. Adding, removing or
// reordering words changes which names a given seed produces.
template <size_t N>
std::string_view PickFrom(Random& random, const std::array<std::string_view, N>& words) {
    return words[random.Index(N)];
}

// The longest word here and in kNouns has nine letters, so an adjective, a blank and a noun take
// at most 19 characters and always fit the limit of 24. Together the two tables give 160 * 200 =
// 32000 such pairs.
constexpr std::array<std::string_view, 160> kAdjectives = {
    "BOLD",     "BRAVE",    "SWIFT",    "ROYAL",    "NOBLE",    "LUCKY",    "WILD",     "SILENT",
    "GOLDEN",   "SILVER",   "MIDNIGHT", "DARK",     "BRIGHT",   "FAST",     "QUICK",    "SMART",
    "CLEVER",   "PROUD",    "MIGHTY",   "GENTLE",   "FIERY",    "STORMY",   "SUNNY",    "MISTY",
    "FROSTY",   "RESTLESS", "ROCKY",    "SHADY",    "SNEAKY",   "TRICKY",   "CRAFTY",   "FANCY",
    "HANDSOME", "PRETTY",   "LOVELY",   "SWEET",    "SASSY",    "CLASSY",   "DASHING",  "DARING",
    "DEVIOUS",  "DIVINE",   "ELEGANT",  "ETERNAL",  "FAITHFUL", "FEARLESS", "FLYING",   "FOREVER",
    "FREE",     "GALLANT",  "GRAND",    "GREAT",    "HIDDEN",   "HOLY",     "HONEST",   "HUMBLE",
    "ICY",      "IRISH",    "JOLLY",    "KINDLY",   "LATE",     "LONE",     "LOYAL",    "MAGIC",
    "MERRY",    "MODERN",   "MYSTIC",   "NAUGHTY",  "NIFTY",    "NORTHERN", "SOUTHERN", "EASTERN",
    "WESTERN",  "OLD",      "PERFECT",  "PRIME",    "PRIVATE",  "QUIET",    "RARE",     "RAPID",
    "READY",    "REBEL",    "RED",      "BLUE",     "GREEN",    "BLACK",    "WHITE",    "GREY",
    "SCARLET",  "CRIMSON",  "AMBER",    "IVORY",    "EMERALD",  "VELVET",   "COPPER",   "IRON",
    "STEEL",    "CRYSTAL",  "SECRET",   "SHARP",    "SHINING",  "SLY",      "SOLID",    "SPECIAL",
    "SPEEDY",   "STEADY",   "STRONG",   "SUPER",    "TOUGH",    "TRUE",     "TWILIGHT", "UNBRIDLED",
    "VALIANT",  "VIVID",    "WARM",     "WISE",     "WICKED",   "WINNING",  "YOUNG",    "ZESTY",
    "ANCIENT",  "ARCTIC",   "AWESOME",  "BLAZING",  "BREEZY",   "BUSY",     "CAREFREE", "CHARMING",
    "CHEEKY",   "COSMIC",   "COUNTRY",  "CRAZY",    "DANCING",  "DESERT",   "DIXIE",    "DOUBLE",
    "DREAMY",   "DUSTY",    "EARLY",    "ELECTRIC", "ENDLESS",  "EXOTIC",   "FANCIFUL", "FIRST",
    "FOGGY",    "FROZEN",   "GIDDY",    "GLORIOUS", "HAPPY",    "HARDY",    "HEAVENLY", "HIGH",
    "HOT",      "INDIAN",   "JAZZY",    "KEEN",     "LAZY",     "LITTLE",   "LOFTY",    "LUNAR",
};

// FANCY, MAGIC, REBEL and SECRET are also adjectives, so two forms can compose the same name, such
// as MAGIC STAR; UsedNames catches that.
constexpr std::array<std::string_view, 200> kNouns = {
    "ARROW",   "BANDIT",   "BARON",     "BEAUTY",   "BELLE",   "BLADE",    "BLAZE",    "BREEZE",
    "BRIDE",   "CAPTAIN",  "CASTLE",    "CHANCE",   "CHARM",   "CHIEF",    "CITY",     "CLOUD",
    "COMET",   "COUNT",    "COWBOY",    "CROWN",    "DANCER",  "DAWN",     "DIAMOND",  "DRAGON",
    "DREAM",   "DUKE",     "DUST",      "EAGLE",    "ECHO",    "EMPIRE",   "EMPRESS",  "EXPRESS",
    "FALCON",  "FANCY",    "FLAME",     "FLASH",    "FLIGHT",  "FORTUNE",  "FOX",      "GAMBLE",
    "GAMBLER", "GEM",      "GENERAL",   "GHOST",    "GIANT",   "GIRL",     "GLORY",    "GOLD",
    "GOSSIP",  "GUARD",    "HALO",      "HARBOR",   "HAWK",    "HEART",    "HERO",     "HONOR",
    "HOPE",    "HUNTER",   "HURRICANE", "IDOL",     "JEWEL",   "JOKER",    "JOURNEY",  "JUSTICE",
    "KING",    "KNIGHT",   "LADY",      "LANCER",   "LEGEND",  "LEGACY",   "LION",     "LOVER",
    "MAGIC",   "MAJOR",    "MARVEL",    "MELODY",   "MEMORY",  "MIRACLE",  "MISSION",  "MONARCH",
    "MOON",    "MUSIC",    "NATIVE",    "NOMAD",    "OCEAN",   "OUTLAW",   "PALACE",   "PARADE",
    "PASSION", "PATRIOT",  "PEARL",     "PHANTOM",  "PILOT",   "PIRATE",   "PLAYER",   "POET",
    "PRINCE",  "PRINCESS", "PROMISE",   "PROPHET",  "QUEEN",   "QUEST",    "RAIDER",   "RAINBOW",
    "RANGER",  "REBEL",    "RHYTHM",    "RIDDLE",   "RIVER",   "ROCKET",   "ROGUE",    "ROMANCE",
    "ROSE",    "RULER",    "RUMOR",     "RUNNER",   "SAGE",    "SAILOR",   "SAINT",    "SCOUT",
    "SECRET",  "SENATOR",  "SHADOW",    "SHERIFF",  "SIREN",   "SKY",      "SOLDIER",  "SONG",
    "SPARK",   "SPIRIT",   "SPLASH",    "STAR",     "STORM",   "STORY",    "STRANGER", "STREAK",
    "SULTAN",  "SUMMIT",   "SUN",       "SUNRISE",  "SUNSET",  "TALE",     "TEMPEST",  "THUNDER",
    "TIDE",    "TIGER",    "TITAN",     "TOPAZ",    "TORNADO", "TREASURE", "TRIBUTE",  "TROOPER",
    "TROPHY",  "TYCOON",   "VALLEY",    "VELOCITY", "VENTURE", "VICTORY",  "VIKING",   "VISION",
    "VOYAGE",  "WALTZ",    "WANDERER",  "WARRIOR",  "WAVE",    "WHISPER",  "WIND",     "WINNER",
    "WISH",    "WIZARD",   "WONDER",    "ZEPHYR",   "ACE",     "ALLIANCE", "ANGEL",    "APPEAL",
    "ATLAS",   "AURORA",   "BALLAD",    "BANNER",   "BARGAIN", "BISHOP",   "BLOSSOM",  "BONUS",
    "BOUNTY",  "BUCKAROO", "CADET",     "CAMEO",    "CANYON",  "CARNIVAL", "CHAMPION", "CHARGER",
    "CIRCUS",  "CLOVER",   "COLONEL",   "CORSAIR",  "COURAGE", "CRUSADER", "CYCLONE",  "DAISY",
};

// Compose puts these before "'S " or after a title. With 200 nouns they give 90 * 200 = 18000
// possessive names.
constexpr std::array<std::string_view, 90> kGivenNames = {
    "MOLLY",  "MAGGIE", "ANNIE",  "KATIE",  "SALLY",   "BETTY",   "LUCY",   "DAISY",  "ROSIE",
    "JENNY",  "SUSIE",  "NELLIE", "HATTIE", "LIZZIE",  "POLLY",   "TESSIE", "ABBY",   "ALICE",
    "BELLA",  "CARLY",  "DOLLY",  "ELLIE",  "FRANNIE", "GRACIE",  "HOLLY",  "IVY",    "JOSIE",
    "LILY",   "MARY",   "NORA",   "OLIVIA", "PEGGY",   "RUBY",    "SADIE",  "TILLIE", "VIOLET",
    "WINNIE", "ZOE",    "EMMA",   "CLARA",  "JACK",    "CHARLIE", "SAMMY",  "TOMMY",  "BOBBY",
    "JIMMY",  "BILLY",  "DANNY",  "EDDIE",  "FRANKIE", "GEORGE",  "HARRY",  "JOEY",   "LEO",
    "MAX",    "NICKY",  "OSCAR",  "PADDY",  "RICKY",   "SONNY",   "TEDDY",  "VINNIE", "WALLY",
    "ZACK",   "DADDY",  "MAMA",   "PAPA",   "GRANDPA", "GRANNY",  "UNCLE",  "AUNTIE", "BUBBA",
    "CASEY",  "DUSTY",  "FRED",   "HANK",   "IKE",     "JAKE",    "LEFTY",  "MICKEY", "NED",
    "OTIS",   "PETE",   "RUSTY",  "SKIP",   "TUCKER",  "WILLIE",  "BUCK",   "COOPER", "DEXTER",
};

// Many entries hold an apostrophe already, so the possessive form can give a name with two, such
// as O'HARA'S DREAM.
constexpr std::array<std::string_view, 40> kIrishNames = {
    "O'MALLEY", "O'HARA",  "O'BRIEN", "O'NEILL",   "O'REILLY", "O'CONNOR", "O'SHEA",  "O'DONNELL",
    "O'KEEFE",  "O'LEARY", "O'TOOLE", "O'ROURKE",  "O'BRADY",  "O'DOWD",   "O'GRADY", "O'HANLON",
    "O'KELLY",  "O'MEARA", "O'NEAL",  "O'QUINN",   "MCCOY",    "MCGEE",    "MCBRIDE", "MCCLOUD",
    "MCGUIRE",  "MCKENNA", "MCNALLY", "MCCARTHY",  "FLANAGAN", "FINNEGAN", "DOOLEY",  "KEEGAN",
    "MURPHY",   "CASSIDY", "DONOVAN", "GALLAGHER", "HOGAN",    "KEANE",    "MALONE",  "SULLIVAN",
};

// The periods belong to the entries; Compose adds only the blank after them.
constexpr std::array<std::string_view, 14> kTitles = {
    "ST.",   "MR.",  "MRS.", "DR.",   "LADY",  "SIR",    "MISS",
    "CAPT.", "GEN.", "COL.", "PROF.", "SENOR", "MADAME", "LORD",
};

// The longest entries here have six letters and those of kHyphenSecond seven. TRIPLE-STEPPER
// HURRICANE thus has 6 + 1 + 7 + 1 + 9 = 24 characters, just at the limit; a longer word in either
// table would make some names of this form fail.
constexpr std::array<std::string_view, 36> kHyphenFirst = {
    "HIGH",  "HI",   "QUICK", "FAST",  "SKY",   "STAR",   "GO",    "FIRE", "SUN",
    "MOON",  "WIND", "FREE",  "SHOW",  "TOP",   "BIG",    "HOT",   "WILD", "BLUE",
    "GOLD",  "SILK", "TWO",   "NEVER", "EVER",  "DOUBLE", "SWING", "RED",  "LONG",
    "HAPPY", "DEEP", "HARD",  "IRON",  "SPEED", "TRIPLE", "OVER",  "UP",   "OUT",
};

constexpr std::array<std::string_view, 40> kHyphenSecond = {
    "FLYER",  "JINKS",  "STEP",   "TRACK",   "LARK",   "FIRE",  "GETTER", "STEPPER",
    "SPOT",   "RISE",   "DANCER", "WHEELER", "ROLLER", "SHOT",  "TIME",   "TOP",
    "HEART",  "BLAZER", "RUNNER", "SPINNER", "SWEEP",  "LINER", "STRIKE", "WING",
    "BOUND",  "CHASER", "FELLOW", "DRIVE",   "PACER",  "STAR",  "LIGHT",  "RIDER",
    "JUMPER", "FLASH",  "CLASS",  "STORM",   "CHARM",  "TALK",  "SPIN",   "BEAT",
};

// Entries have two or three letters, so a word of three syllables has six to nine.
constexpr std::array<std::string_view, 40> kSyllables = {
    "KA",  "LI",  "MA",  "RO",  "ZE",  "TA",  "NO",  "VI",  "SA",  "DE",  "LA",  "RI",  "MO", "TI",
    "BA",  "NE",  "SO",  "RA",  "LO",  "MI",  "DA",  "KI",  "VA",  "TE",  "LU",  "NA",  "ZO", "RE",
    "BEL", "DOR", "KAN", "MAR", "SOL", "TAR", "VEN", "LEX", "RIN", "ZAR", "QUI", "NIA",
};

// With kOfThings this gives only 24 * 24 = 576 names, the smallest pool of all the forms, so it is
// the first to run into repeats as a sample grows.
constexpr std::array<std::string_view, 24> kOfNouns = {
    "KING",   "QUEEN", "PRINCE", "LADY",   "CITY",   "SON",   "DAUGHTER", "PRIDE",
    "RULER",  "LORD",  "HEART",  "STAR",   "SPIRIT", "GIFT",  "TOUCH",    "SOUND",
    "STROKE", "WORD",  "SHADOW", "FLIGHT", "BLAZE",  "WINDS", "CALL",     "EDGE",
};

// Entries that need an article carry it themselves, since Compose joins the two words with a bare
// " OF ".
constexpr std::array<std::string_view, 24> kOfThings = {
    "SPADES",  "HEARTS",   "GOLD",   "GLORY",    "FIRE",    "DREAMS",   "THUNDER", "KINGS",
    "STEEL",   "HONOR",    "ROSES",  "FORTUNE",  "LUCK",    "MAGIC",    "WAR",     "SILVER",
    "DESTINY", "MIDNIGHT", "STORMS", "THE NILE", "THE SEA", "THE WEST", "THE SUN", "TIME",
};

// These follow an adjective and a noun. UNBRIDLED HURRICANE EXPRESS would have 27 characters, so
// some combinations are refused for length.
constexpr std::array<std::string_view, 12> kSuffixes = {
    "II", "JR.", "TOO", "AGAIN", "EXPRESS", "STREET", "ROAD", "LANE", "BAY", "HILL", "PARK", "RUN",
};

// An array given fewer words than its declared size silently fills up with empty views, which
// would put gaps into names. Too many words already fail to compile, so this check makes each
// declared size exact.
template <size_t N>
constexpr bool AllFilled(const std::array<std::string_view, N>& words) {
    for (std::string_view w : words)
        if (w.empty()) return false;
    return true;
}
// A new table needs its own term here; nothing else ties the declared size to the words listed.
static_assert(AllFilled(kAdjectives) && AllFilled(kNouns) && AllFilled(kGivenNames) &&
              AllFilled(kIrishNames) && AllFilled(kTitles) && AllFilled(kHyphenFirst) &&
              AllFilled(kHyphenSecond) && AllFilled(kSyllables) && AllFilled(kOfNouns) &&
              AllFilled(kOfThings) && AllFilled(kSuffixes));

// Syllables are drawn independently, so one may repeat within a word.
std::string Syllabic(Random& random) {
    std::string word;
    const int count = random.Between(2, 3);
    for (int i = 0; i < count; ++i)
        word += PickFrom(random, kSyllables);
    return word;
}

// Names are built surname first, and some surnames contain blanks, as in DE LA CRUZ, so the first
// blank does not always end the surname. With kFirstNames the table gives 343 * 160 = 54880 plain
// pairs.
constexpr std::array<std::string_view, 343> kSurnames = {
    "SMITH",      "JOHNSON",    "WILLIAMS",   "BROWN",      "JONES",       "GARCIA",    "MILLER",
    "DAVIS",      "RODRIGUEZ",  "MARTINEZ",   "HERNANDEZ",  "LOPEZ",       "GONZALEZ",  "WILSON",
    "ANDERSON",   "THOMAS",     "TAYLOR",     "MOORE",      "JACKSON",     "MARTIN",    "LEE",
    "PEREZ",      "THOMPSON",   "WHITE",      "HARRIS",     "SANCHEZ",     "CLARK",     "RAMIREZ",
    "LEWIS",      "ROBINSON",   "WALKER",     "YOUNG",      "ALLEN",       "KING",      "WRIGHT",
    "SCOTT",      "TORRES",     "NGUYEN",     "HILL",       "FLORES",      "GREEN",     "ADAMS",
    "NELSON",     "BAKER",      "HALL",       "RIVERA",     "CAMPBELL",    "MITCHELL",  "CARTER",
    "ROBERTS",    "GOMEZ",      "PHILLIPS",   "EVANS",      "TURNER",      "DIAZ",      "PARKER",
    "CRUZ",       "EDWARDS",    "COLLINS",    "REYES",      "STEWART",     "MORRIS",    "MORALES",
    "MURPHY",     "COOK",       "ROGERS",     "GUTIERREZ",  "ORTIZ",       "MORGAN",    "COOPER",
    "PETERSON",   "BAILEY",     "REED",       "KELLY",      "HOWARD",      "RAMOS",     "KIM",
    "COX",        "WARD",       "RICHARDSON", "WATSON",     "BROOKS",      "CHAVEZ",    "WOOD",
    "JAMES",      "BENNETT",    "GRAY",       "MENDOZA",    "RUIZ",        "HUGHES",    "PRICE",
    "ALVAREZ",    "CASTILLO",   "SANDERS",    "PATEL",      "MYERS",       "LONG",      "ROSS",
    "FOSTER",     "JIMENEZ",    "POWELL",     "JENKINS",    "PERRY",       "RUSSELL",   "SULLIVAN",
    "BELL",       "COLEMAN",    "BUTLER",     "HENDERSON",  "BARNES",      "GONZALES",  "FISHER",
    "VASQUEZ",    "SIMMONS",    "ROMERO",     "JORDAN",     "PATTERSON",   "ALEXANDER", "HAMILTON",
    "GRAHAM",     "REYNOLDS",   "GRIFFIN",    "WALLACE",    "MORENO",      "WEST",      "COLE",
    "HAYES",      "BRYANT",     "HERRERA",    "GIBSON",     "ELLIS",       "TRAN",      "MEDINA",
    "AGUILAR",    "STEVENS",    "MURRAY",     "FORD",       "CASTRO",      "MARSHALL",  "OWENS",
    "HARRISON",   "FERNANDEZ",  "MCDONALD",   "WOODS",      "WASHINGTON",  "KENNEDY",   "WELLS",
    "VARGAS",     "HENRY",      "CHEN",       "FREEMAN",    "WEBB",        "TUCKER",    "GUZMAN",
    "BURNS",      "CRAWFORD",   "OLSON",      "SIMPSON",    "PORTER",      "HUNTER",    "GORDON",
    "MENDEZ",     "SILVA",      "SHAW",       "SNYDER",     "MASON",       "DIXON",     "MUNOZ",
    "HUNT",       "HICKS",      "HOLMES",     "PALMER",     "WAGNER",      "BLACK",     "ROBERTSON",
    "BOYD",       "ROSE",       "STONE",      "SALAZAR",    "FOX",         "WARREN",    "MILLS",
    "MEYER",      "RICE",       "SCHMIDT",    "GARZA",      "DANIELS",     "FERGUSON",  "NICHOLS",
    "STEPHENS",   "SOTO",       "WEAVER",     "RYAN",       "GARDNER",     "PAYNE",     "GRANT",
    "DUNN",       "KELLEY",     "SPENCER",    "HAWKINS",    "ARNOLD",      "PIERCE",    "VAZQUEZ",
    "HANSEN",     "PETERS",     "SANTOS",     "HART",       "BRADLEY",     "KNIGHT",    "ELLIOTT",
    "CUNNINGHAM", "DUNCAN",     "ARMSTRONG",  "HUDSON",     "CARROLL",     "LANE",      "RILEY",
    "ANDREWS",    "ALVARADO",   "RAY",        "DELGADO",    "BERRY",       "PERKINS",   "HOFFMAN",
    "JOHNSTON",   "MATTHEWS",   "PENA",       "RICHARDS",   "CONTRERAS",   "WILLIS",    "CARPENTER",
    "LAWRENCE",   "SANDOVAL",   "GUERRERO",   "GEORGE",     "CHAPMAN",     "RIOS",      "ESTRADA",
    "ORTEGA",     "WATKINS",    "GREENE",     "NUNEZ",      "WHEELER",     "VALDEZ",    "HARPER",
    "BURKE",      "LARSON",     "SANTIAGO",   "MALDONADO",  "MORRISON",    "FRANKLIN",  "CARLSON",
    "AUSTIN",     "DOMINGUEZ",  "CARR",       "LAWSON",     "JACOBS",      "O'BRIEN",   "LYNCH",
    "SINGH",      "VEGA",       "BISHOP",     "MONTGOMERY", "OLIVER",      "JENSEN",    "HARVEY",
    "WILLIAMSON", "GILBERT",    "DEAN",       "SIMS",       "ESPINOZA",    "HOWELL",    "LI",
    "WONG",       "REID",       "HANSON",     "LE",         "MCCOY",       "GARRETT",   "BURTON",
    "FULLER",     "WANG",       "WEBER",      "WELCH",      "ROJAS",       "LUCAS",     "MARQUEZ",
    "FIELDS",     "PARK",       "YANG",       "LITTLE",     "BANKS",       "PADILLA",   "DAY",
    "WALSH",      "BOWMAN",     "SCHULTZ",    "LUNA",       "FOWLER",      "MEJIA",     "DAVIDSON",
    "ACOSTA",     "BREWER",     "MAY",        "HOLLAND",    "JUAREZ",      "NEWMAN",    "PEARSON",
    "CURTIS",     "CORTEZ",     "DOUGLAS",    "SCHNEIDER",  "JOSEPH",      "BARRETT",   "NAVARRO",
    "FIGUEROA",   "KELLER",     "AVILA",      "WADE",       "MOLINA",      "STANLEY",   "HOPKINS",
    "CAMPOS",     "BARNETT",    "BATES",      "CHAMBERS",   "CALDWELL",    "O'CONNOR",  "O'NEILL",
    "ST. JOHN",   "VAN DYKE",   "DE LA CRUZ", "DEL TORO",   "SMITH-JONES", "LEBLANC",   "DUBOIS",
    "BOUDREAUX",  "THIBODEAUX", "GUIDRY",     "LANDRY",     "BROUSSARD",   "HEBERT",    "FONTENOT",
};

// People's names have no length check. The longest possible one, SMITH-JONES CHRISTOPHER with an
// initial and JR., has 30 characters, so longer words here lengthen what the writer is given.
constexpr std::array<std::string_view, 160> kFirstNames = {
    "JAMES",     "JOHN",      "ROBERT",   "MICHAEL",     "WILLIAM",   "DAVID",     "RICHARD",
    "JOSEPH",    "THOMAS",    "CHARLES",  "CHRISTOPHER", "DANIEL",    "MATTHEW",   "ANTHONY",
    "MARK",      "DONALD",    "STEVEN",   "PAUL",        "ANDREW",    "JOSHUA",    "KENNETH",
    "KEVIN",     "BRIAN",     "GEORGE",   "TIMOTHY",     "RONALD",    "EDWARD",    "JASON",
    "JEFFREY",   "RYAN",      "JACOB",    "GARY",        "NICHOLAS",  "ERIC",      "JONATHAN",
    "STEPHEN",   "LARRY",     "JUSTIN",   "SCOTT",       "BRANDON",   "BENJAMIN",  "SAMUEL",
    "FRANK",     "GREGORY",   "RAYMOND",  "PATRICK",     "JACK",      "DENNIS",    "JERRY",
    "TYLER",     "AARON",     "JOSE",     "ADAM",        "HENRY",     "NATHAN",    "DOUGLAS",
    "ZACHARY",   "PETER",     "KYLE",     "WALTER",      "ETHAN",     "JEREMY",    "HAROLD",
    "KEITH",     "CHRISTIAN", "ROGER",    "NOAH",        "GERALD",    "CARL",      "TERRY",
    "SEAN",      "AUSTIN",    "ARTHUR",   "LAWRENCE",    "JESSE",     "DYLAN",     "BRYAN",
    "JOE",       "JORDAN",    "BILLY",    "BRUCE",       "ALBERT",    "WILLIE",    "GABRIEL",
    "LOGAN",     "ALAN",      "JUAN",     "WAYNE",       "ROY",       "RALPH",     "RANDY",
    "EUGENE",    "VINCENT",   "RUSSELL",  "ELIJAH",      "LOUIS",     "BOBBY",     "PHILIP",
    "JOHNNY",    "LUIS",      "CARLOS",   "MIGUEL",      "JAVIER",    "RAFAEL",    "EDGAR",
    "FRANCISCO", "JORGE",     "RICARDO",  "MANUEL",      "OSCAR",     "HECTOR",    "ALEJANDRO",
    "MARY",      "PATRICIA",  "JENNIFER", "LINDA",       "ELIZABETH", "BARBARA",   "SUSAN",
    "JESSICA",   "SARAH",     "KAREN",    "NANCY",       "LISA",      "BETTY",     "MARGARET",
    "SANDRA",    "ASHLEY",    "KIMBERLY", "EMILY",       "DONNA",     "MICHELLE",  "CAROL",
    "AMANDA",    "MELISSA",   "DEBORAH",  "STEPHANIE",   "REBECCA",   "LAURA",     "SHARON",
    "CYNTHIA",   "KATHLEEN",  "AMY",      "ANGELA",      "SHIRLEY",   "ANNA",      "BRENDA",
    "PAMELA",    "NICOLE",    "EMMA",     "SAMANTHA",    "KATHERINE", "CHRISTINE", "DEBRA",
    "RACHEL",    "CAROLYN",   "JANET",    "MARIA",       "HEATHER",   "DIANE",
};

static_assert(AllFilled(kSurnames) && AllFilled(kFirstNames));

}  // namespace

// Returns true when the name is new and records it. Only a 64-bit hash is stored, not the text: a
// repeated name is always detected, while two different names with the same hash make the second
// look used, which costs the namers just another draw.
bool UsedNames::Insert(const std::string& name) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : name) {
        // Without the cast, a char above 127 would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Setting the low bit merges pairs of hashes that differ only there, with the same mild effect
    // as any other collision.
    hash |= 1;  // never 0, the empty slot
    // Keeps the table at most half full, so that the search in Place always meets an empty slot
    // and ends. An empty table grows to 1024 slots; with 512 names held, the next call sees 2 *
    // 513 > 1024 and doubles it. Doubling from 1024 keeps the size a power of two, as the mask in
    // Place requires.
    if (2 * (count_ + 1) > slots_.size()) {
        std::vector<uint64_t> old(std::max<size_t>(1024, 2 * slots_.size()), 0);
        // After the swap slots_ is the new zeroed table and old holds the former hashes. Their
        // positions depend on the mask, so each is placed again, and count_ restarts at 0 because
        // Place counts them.
        old.swap(slots_);
        count_ = 0;
        for (uint64_t h : old)
            if (h != 0) Place(h);
    }
    return Place(hash);
}

// Linear probing. The caller must pass a nonzero hash and a table whose size is a power of two
// with at least one free slot, or the loop would not end properly; Insert sees to all of this.
bool UsedNames::Place(uint64_t hash) {
    const size_t mask = slots_.size() - 1;
    // The low bit of every hash is 1, so starting from the lowest bits would use odd slots only;
    // the shift takes higher ones. With 1024 slots, bits 20 to 29 choose the start, and the mask
    // wraps the step after slot 1023 to slot 0.
    for (size_t i = static_cast<size_t>(hash >> 20) & mask;; i = (i + 1) & mask) {
        if (slots_[i] == hash) return false;
        // Hashes are never removed, so the first empty slot proves that this one is absent.
        if (slots_[i] == 0) {
            slots_[i] = hash;
            ++count_;
            return true;
        }
    }
}

// Builds one candidate and leaves length and repeats to Next. No single expression draws two
// words, so the order of draws is fixed and a seed gives the same name with any compiler.
std::string HorseNamer::Compose(Random& random, size_t form) const {
    std::string name;
    // Returns name itself, so that a following += or append continues the same string.
    auto add = [&name](std::string_view word) -> std::string& { return name.append(word); };
    switch (form) {
        case 0:  // BOLD VENTURE
            add(PickFrom(random, kAdjectives)) += ' ';
            add(PickFrom(random, kNouns));
            break;
        case 1:  // THUNDER EXPRESS
            add(PickFrom(random, kNouns)) += ' ';
            add(PickFrom(random, kNouns));
            break;
        case 2:  // MOLLY'S GIFT
            add(PickFrom(random, kGivenNames)) += "'S ";
            add(PickFrom(random, kNouns));
            break;
        case 3:  // O'MALLEY'S GIRL, MCCOY'S DREAM
            add(PickFrom(random, kIrishNames)) += "'S ";
            add(PickFrom(random, kNouns));
            break;
        case 4:  // ST. PATRICK, DR. BLUE SKY
            add(PickFrom(random, kTitles)) += ' ';
            // Half of these names take a given name, a quarter a noun and a quarter an adjective
            // with a noun. The last kind can pass 24 characters: MADAME UNBRIDLED HURRICANE has
            // 26.
            if (random.Chance(1, 2)) {
                add(PickFrom(random, kGivenNames));
            } else if (random.Chance(1, 2)) {
                add(PickFrom(random, kNouns));
            } else {
                add(PickFrom(random, kAdjectives)) += ' ';
                add(PickFrom(random, kNouns));
            }
            break;
        case 5:  // HIGH-FLYER, HI-JINKS GIRL
            add(PickFrom(random, kHyphenFirst)) += '-';
            add(PickFrom(random, kHyphenSecond));
            if (random.Chance(1, 2)) add(" ").append(PickFrom(random, kNouns));
            break;
        case 6:  // KALIMA, KALIMA STAR
            name = Syllabic(random);
            if (random.Chance(1, 2)) add(" ").append(PickFrom(random, kNouns));
            break;
        case 7:  // KING OF SPADES
            add(PickFrom(random, kOfNouns)) += " OF ";
            add(PickFrom(random, kOfThings));
            break;
        case 8:  // THE GREY GHOST, GOLDEN COMET II
            // The variant with THE has at most 4 + 19 = 23 characters and always fits; the one
            // with a suffix may not.
            if (random.Chance(1, 2)) {
                add("THE ").append(PickFrom(random, kAdjectives)) += ' ';
                add(PickFrom(random, kNouns));
            } else {
                add(PickFrom(random, kAdjectives)) += ' ';
                add(PickFrom(random, kNouns)) += ' ';
                add(PickFrom(random, kSuffixes));
            }
            break;
        case 9:  // J. J.'S DREAM
            // Below(26) gives 0 to 25, which maps to A to Z. The fixed pieces and two letters take
            // 8 characters, so even a nine-letter noun makes only 17.
            name += static_cast<char>('A' + random.Below(26));
            name += ". ";
            name += static_cast<char>('A' + random.Below(26));
            name += ".'S ";
            add(PickFrom(random, kNouns));
            break;
        case 10:  // WILDCAT: two words run together
            // The same two words as form 0 but without the blank, so BOLDARROW and BOLD ARROW
            // count as different names.
            add(PickFrom(random, kAdjectives));
            add(PickFrom(random, kNouns));
            break;
        case 11:  // GAMBLER'S CHOICE
            add(PickFrom(random, kNouns)) += "'S ";
            add(PickFrom(random, kNouns));
            break;
        case 12:  // LITTLE RED ROCKET
            // Both adjectives come from one table and may be equal. Two of nine letters and a
            // nine-letter noun would need 29 characters, so this form is sometimes refused for
            // length.
            add(PickFrom(random, kAdjectives)) += ' ';
            add(PickFrom(random, kAdjectives)) += ' ';
            add(PickFrom(random, kNouns));
            break;
        // Takes form 13 and any higher number, so a weight added without a case of its own would
        // produce names of this kind.
        default:  // DADDY'S LITTLE GIRL
            add(PickFrom(random, kGivenNames)) += "'S ";
            add(PickFrom(random, kAdjectives)) += ' ';
            add(PickFrom(random, kNouns));
            break;
    }
    return name;
}

// Repeats until a candidate passes, with no limit on the number of tries, so it relies on the
// forms still having unused names.
std::string HorseNamer::Next(Random& random) {
    for (;;) {
        const size_t form = random.Weighted(weights_.data(), weights_.size());
        std::string name = Compose(random, form);
        // The length is tested first, so a name that is too long is never recorded as used.
        if (name.size() <= 24 && used_.Insert(name)) return name;
        // Each refusal cuts the weight of that form by a thirty-second, so forms that run out or
        // often come out too long are tried less. A weight of 320 drops to 310. Below 32 the
        // integer division gives 0 and the weight stays, so no form is ever shut out completely.
        // The lower weight holds for later calls too.
        weights_[form] = std::max<uint32_t>(1, weights_[form] - weights_[form] / 32);
    }
}

std::string PersonNamer::Next(Random& random) {
    for (int attempt = 0;; ++attempt) {
        std::string name;
        // Since C++17 the chained call to the left is evaluated before the next argument, so the
        // surname is always drawn before the first name.
        name.append(PickFrom(random, kSurnames)).append(" ").append(PickFrom(random, kFirstNames));
        // Crowded name pools need the initials and suffixes real lists carry.
        const bool crowded = attempt > 3;
        // attempt starts at 0, so the first four tries add an initial one time in 8, and from the
        // fifth on it is two in 8. With 26 initials or none, and JR., III or neither, each pair of
        // names has 27 * 3 = 81 variants.
        if (random.Chance(crowded ? 2 : 1, 8)) {
            name += ' ';
            name += static_cast<char>('A' + random.Below(26));
            name += '.';
        }
        // Rises from one in 40 to two in 40 in the same way; two thirds of the suffixes are JR.
        if (random.Chance(crowded ? 2 : 1, 40)) name.append(random.Chance(2, 3) ? " JR." : " III");
        // A refused name is dropped whole: the next attempt draws a new surname and first name
        // rather than decorating this one.
        if (used_.Insert(name)) return name;
    }
}

}  // namespace racelens::sample
