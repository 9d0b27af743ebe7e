/*
 * Makes nicknames by joining words drawn at random from two fixed lists. GetUnusedNickName picks a
 * pattern of word types, Draw draws a word for each type, and Compose joins them and adjusts the
 * last word if the name is unreadable or taken. The random draws are finished before Compose
 * starts, so the names already taken do not change how many are used.
 */
#include "race/actors/NickNameGenerator.h"

#include <algorithm>

#include "engine/core/Random.h"

// "Night" stands here twice, which doubles its chance of being drawn. Order matters as well, since
// Compose moves on to the neighbouring word.
const std::array<std::string_view, 71> NickNameGenerator::Adjectives{
    "OVL",    "sbH_",  "Night",   "Winter", "Day",     "Night",   "Fabulous", "ExL",    "Dreamy",
    "Chunky", "Elite", "Loving",  "You",    "i",       "ShN_",    "Mott",     "Neat",   "LHS",
    "Fine",   "[Z]",   "Shy",     "Sk8tr",  "Extra",   "Mr",      "Ch4os",    "MLG",    "33l",
    "bl0ps",  "Juicy", "omit",    "k9k9",   "w1nner",  "best",    "Pizza",    "P4sta",  "sl33k",
    "troll",  "Lab",   "Dogg",    "Dope",   "loska",   "Synth",   "Bouncy",   "Sturdy", "Gooey",
    "Sticky", "Worst", "Bestest", "VHS-",   "!",       "Ninja",   "Real",     "Noice",  "404",
    "s1ck",   "sir",   "walrus",  "mlg",    "viceral", "BoopThe", "Pro",      "Shadow", "Time",
    "Dirty",  "The",   "Sly",     "System", "WrathOf", "Single",  "Aqua",     "WowSuch"};

// The declared size has to follow the list: with fewer words the array would end in empty ones,
// and with more it would not compile.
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

namespace {

// The index must lie within the chosen list, as it is not checked here. Any type other than
// Adjective reads Substantives.
std::string_view WordOf(WordType list, int index) {
    return list == WordType::Adjective ? NickNameGenerator::Adjectives[static_cast<size_t>(index)]
                                       : NickNameGenerator::Substantives[static_cast<size_t>(index)];
}

int ListSize(WordType list) {
    return static_cast<int>(list == WordType::Adjective ? NickNameGenerator::Adjectives.size()
                                                        : NickNameGenerator::Substantives.size());
}

}  // namespace

bool NickNameGenerator::IsReadable(std::string_view name) {
    int letters = 0;
    for (char c : name)
        letters += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // The letters need not stand together: "Sk8tr" has four and passes, while "P00L" has two and
    // fails.
    return letters >= 3;
}

NickNameGenerator::Word NickNameGenerator::RandomWord(WordType type) {
    using engine::Random;
    // Any takes one extra draw to settle on a list, so the returned word names the list its index
    // belongs to.
    if (type == WordType::Any) type = Random::Range(0, 2) == 0 ? WordType::Substantive : WordType::Adjective;
    return {type, Random::Range(0, ListSize(type))};
}

std::string NickNameGenerator::GetRandomNickName() {
    return GetUnusedNickName({});
}

std::string NickNameGenerator::GetUnusedNickName(const std::vector<std::string>& taken) {
    switch (engine::Random::Range(0, 3)) {
        case 0:
            return Draw({WordType::Any}, taken);
        case 1:
            return Draw({WordType::Substantive}, taken);
        default:
            // The adjective comes first, as in "Shy" and "Panda" giving "ShyPanda".
            return Draw({WordType::Adjective, WordType::Substantive}, taken);
    }
}

std::string NickNameGenerator::GetRandomNickName(std::initializer_list<WordType> wordTypes) {
    // No name counts as taken here, so the result may repeat one already in use.
    return Draw(wordTypes, {});
}

std::string NickNameGenerator::Draw(std::initializer_list<WordType> wordTypes,
                                    const std::vector<std::string>& taken) {
    std::vector<Word> words;
    for (WordType type : wordTypes)
        words.push_back(RandomWord(type));
    return Compose(std::move(words), taken);
}

std::string NickNameGenerator::Compose(std::vector<Word> words, const std::vector<std::string>& taken) {
    auto join = [&] {
        std::string name;
        for (const Word& w : words)
            name += WordOf(w.list, w.index);
        // The cut comes before the checks, so readability and uniqueness are judged on the name as
        // it will be shown.
        if (name.size() > MaxLength) name.resize(MaxLength);
        return name;
    };
    std::string name = join();
    // Without words there is no last one to change, and back() below needs at least one.
    if (words.empty()) return name;
    // The lists hold words like "!", "-__-" and "12": alone, or after another such word, they make
    // no name a leaderboard can show; and a name another racer has would show twice. The last word
    // then gives way to the next one of its list that makes a readable, unused name. No further draw,
    // so everything after the nickname plays the same.
    auto usable = [&] {
        return IsReadable(name) && std::find(taken.begin(), taken.end(), name) == taken.end();
    };
    Word& last = words.back();
    // One full round at most. "12" drawn alone moves past "522", "w33" and the numbers after them
    // to "NRK", if that is free. When no word fits, the last step returns to the word first drawn,
    // and that name is given back even though it is unreadable or taken.
    for (int tries = 0; tries < ListSize(last.list) && !usable(); ++tries) {
        // The step wraps, so "Fruit" at index 81 is followed by "Helium" at 0.
        last.index = (last.index + 1) % ListSize(last.list);
        name = join();
    }
    return name;
}
