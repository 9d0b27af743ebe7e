#include "race/actors/NickNameGenerator.h"

#include "engine/math/Random.h"

const std::array<std::string_view, 71> NickNameGenerator::Adjectives{
    "OVL",    "sbH_",  "Night",   "Winter", "Day",     "Night",   "Fabulous", "ExL",    "Dreamy",
    "Chunky", "Elite", "Loving",  "You",    "i",       "ShN_",    "Mott",     "Neat",   "LHS",
    "Fine",   "[Z]",   "Shy",     "Sk8tr",  "Extra",   "Mr",      "Ch4os",    "MLG",    "33l",
    "bl0ps",  "Juicy", "omit",    "k9k9",   "w1nner",  "best",    "Pizza",    "P4sta",  "sl33k",
    "troll",  "Lab",   "Dogg",    "Dope",   "loska",   "Synth",   "Bouncy",   "Sturdy", "Gooey",
    "Sticky", "Worst", "Bestest", "VHS-",   "!",       "Ninja",   "Real",     "Noice",  "404",
    "s1ck",   "sir",   "walrus",  "mlg",    "viceral", "BoopThe", "Pro",      "Shadow", "Time",
    "Dirty",  "The",   "Sly",     "System", "WrathOf", "Single",  "Aqua",     "WowSuch"};

const std::array<std::string_view, 82> NickNameGenerator::Substantives{
    "Helium",    "Error",    "Hulk",     "M4sk",   "Weaver", "Brake", "Sun",     "Panda",    "Fox",
    "Bear",      "Fish",     "Duck",     "Cheese", "Rabbit", "Trees", "Toy",     "Guard",    "Boy",
    "Girl",      "S0me",     "Airplane", "Liquid", "Heart",  "Snow",  "Ulle",    "Jose",     "12",
    "522",       "w33",      "87",       "99",     "94",     "82",    "05",      "007",      "NRK",
    "hs",        "Carlos",   "l33t",     "le3t",   "Stream", "axux",  "FIN",     "P00L",     "K3bab",
    "Kebaba",    "Burger",   "b0rk",     "IRL",    "Dude",   "Tube",  "Fish",    "!?",       "-__-",
    "Juice",     "blender",  "m0rty",    "Muffin", "Frank",  "sanic", "DESTROY", "NotFound", "Law",
    "thesailor", "hunter",   "XOXO",     "feed",   "M4in",   "Snoot", "Snake",   "BoX",      "Frank",
    "Reaper",    "Midnight", "Wave",     "Guy",    "Shoe",   "Racer", "Zombie",  "Moneyz",   "Guy",
    "Fruit"};

std::string_view NickNameGenerator::RandomWord(WordType type) {
    using engine::Random;
    if (type == WordType::Any) type = Random::Range(0, 2) == 0 ? WordType::Substantive : WordType::Adjective;
    if (type == WordType::Adjective) return Adjectives[Random::Range(0, static_cast<int>(Adjectives.size()))];
    return Substantives[Random::Range(0, static_cast<int>(Substantives.size()))];
}

std::string NickNameGenerator::GetRandomNickName() {
    switch (engine::Random::Range(0, 3)) {
        case 0:
            return std::string(RandomWord(WordType::Any));
        case 1:
            return std::string(RandomWord(WordType::Substantive));
        default:
            return GetRandomNickName({WordType::Adjective, WordType::Substantive});
    }
}

std::string NickNameGenerator::GetRandomNickName(std::initializer_list<WordType> wordTypes) {
    std::string name;
    for (WordType type : wordTypes)
        name += RandomWord(type);
    if (name.size() > MaxLength) name.resize(MaxLength);
    return name;
}
