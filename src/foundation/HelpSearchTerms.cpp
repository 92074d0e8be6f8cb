/*
 * Filters the stop words out of a split query and widens what is left with joined phrases.
 * helpSearchTerms() asks isHelpStopWord() about each word, which narrows the word to ASCII and
 * looks it up by binary search in the sorted table that sortedStopWords() builds once. The number
 * of words left after filtering, not the number typed, decides which phrases are added, so a long
 * query may still end as two words and their phrases. The lookup folds no case and trims nothing,
 * so words must arrive lower-cased and trimmed to match the table.
 */
#include "foundation/HelpSearchTerms.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

namespace {

// Words too common to narrow a search: English function words, contractions, single letters, and
// the drawing words that every help page holds.
constexpr const char *kHelpStopWords[] = {
    "a", "a's", "able", "about", "above", "abroad", "according", "accordingly", "across", "actually", "adj",
    "after", "afterwards", "again", "against", "ago", "ahead", "ain't", "all", "allow", "allows", "almost", "alone",
    "along", "alongside", "already", "also", "although", "always", "am", "amid", "amidst", "among", "amongst", "an",
    "and", "another", "any", "anybody", "anyhow", "anyone", "anything", "anyway", "anyways", "anywhere", "apart",
    "appear", "appreciate", "appropriate", "are", "aren't", "around", "as", "aside", "ask", "asking", "associated",
    "at", "available", "away", "awfully", "b", "back", "backward", "backwards", "be", "became", "because", "become",
    "becomes", "becoming", "been", "before", "beforehand", "begin", "behind", "being", "believe", "below", "beside",
    "besides", "best", "better", "between", "beyond", "both", "brief", "but", "by", "c", "c'mon", "c's", "came",
    "can", "can't", "cannot", "cant", "caption", "cause", "causes", "certain", "certainly", "changes", "clearly",
    "co", "co.", "com", "come", "comes", "concerning", "consequently", "consider", "considering", "contain",
    "containing", "contains", "corresponding", "could", "couldn't", "course", "currently", "d", "dare", "daren't",
    "definitely", "described", "despite", "did", "didn't", "different", "directly", "do", "does", "doesn't",
    "doing", "don't", "done", "down", "downwards", "draw", "drawing", "draws", "during", "e", "each", "edu", "eg",
    "eight", "eighty", "either", "else", "elsewhere", "end", "ending", "enough", "entirely", "especially", "et",
    "etc", "even", "ever", "evermore", "every", "everybody", "everyone", "everything", "everywhere", "ex",
    "exactly", "example", "except", "f", "fairly", "far", "farther", "few", "fewer", "fifth", "first", "five",
    "followed", "following", "follows", "for", "forever", "former", "formerly", "forth", "forward", "found", "four",
    "from", "further", "furthermore", "g", "get", "gets", "getting", "given", "gives", "go", "goes", "going",
    "gone", "got", "gotten", "greetings", "h", "had", "hadn't", "half", "happens", "hardly", "has", "hasn't",
    "have", "haven't", "having", "he", "he'd", "he'll", "he's", "hello", "help", "hence", "her", "here", "here's",
    "hereafter", "hereby", "herein", "hereupon", "hers", "herself", "hi", "him", "himself", "his", "hither",
    "hopefully", "how", "howbeit", "however", "hundred", "i", "i'd", "i'll", "i'm", "i've", "ie", "if", "ignored",
    "immediate", "in", "inasmuch", "inc", "inc.", "indeed", "indicate", "indicated", "indicates", "inner", "inside",
    "insofar", "instead", "into", "inward", "is", "isn't", "it", "it'd", "it'll", "it's", "its", "itself", "j",
    "just", "k", "keep", "keeps", "kept", "know", "known", "knows", "l", "last", "lately", "later", "latter",
    "latterly", "least", "less", "lest", "let", "let's", "like", "liked", "likely", "likewise", "little", "look",
    "looking", "looks", "low", "lower", "ltd", "m", "made", "mainly", "make", "makes", "many", "may", "maybe",
    "mayn't", "me", "mean", "meantime", "meanwhile", "merely", "might", "mightn't", "mine", "minus", "miss", "more",
    "moreover", "most", "mostly", "mr", "mrs", "much", "must", "mustn't", "my", "myself", "n", "name", "namely",
    "nd", "near", "nearly", "necessary", "need", "needn't", "needs", "neither", "never", "neverf", "neverless",
    "nevertheless", "new", "next", "nine", "ninety", "no", "no-one", "nobody", "non", "none", "nonetheless",
    "noone", "nor", "normally", "not", "nothing", "notwithstanding", "novel", "now", "nowhere", "o", "obviously",
    "of", "off", "often", "oh", "ok", "okay", "old", "on", "once", "one", "one's", "ones", "only", "onto",
    "opposite", "or", "other", "others", "otherwise", "ought", "oughtn't", "our", "ours", "ourselves", "out",
    "outside", "over", "overall", "own", "p", "particular", "particularly", "past", "per", "perhaps", "placed",
    "please", "plus", "possible", "presumably", "probably", "provided", "provides", "q", "que", "quite", "qv", "r",
    "rather", "rd", "re", "really", "reasonably", "recent", "recently", "regarding", "regardless", "regards",
    "relatively", "respectively", "right", "round", "s", "said", "same", "saw", "say", "saying", "says", "second",
    "secondly", "see", "seeing", "seem", "seemed", "seeming", "seems", "seen", "self", "selves", "sensible", "sent",
    "serious", "seriously", "seven", "several", "shall", "shan't", "she", "she'd", "she'll", "she's", "should",
    "shouldn't", "since", "six", "so", "some", "somebody", "someday", "somehow", "someone", "something", "sometime",
    "sometimes", "somewhat", "somewhere", "soon", "sorry", "specified", "specify", "specifying", "still", "sub",
    "such", "sup", "sure", "t", "t's", "take", "taken", "taking", "tell", "tends", "th", "than", "thank", "thanks",
    "thanx", "that", "that'll", "that's", "that've", "thats", "the", "their", "theirs", "them", "themselves",
    "then", "thence", "there", "there'd", "there'll", "there're", "there's", "there've", "thereafter", "thereby",
    "therefore", "therein", "theres", "thereupon", "these", "they", "they'd", "they'll", "they're", "they've",
    "thing", "things", "think", "third", "thirty", "this", "thorough", "thoroughly", "those", "though", "three",
    "through", "throughout", "thru", "thus", "till", "to", "together", "too", "took", "toward", "towards", "tried",
    "tries", "truly", "try", "trying", "twice", "two", "u", "un", "under", "underneath", "undoing", "unfortunately",
    "unless", "unlike", "unlikely", "until", "unto", "up", "upon", "upwards", "us", "use", "used", "useful", "uses",
    "using", "usually", "v", "value", "various", "versus", "very", "via", "viz", "vs", "w", "want", "wants", "was",
    "wasn't", "way", "we", "we'd", "we'll", "we're", "we've", "welcome", "well", "went", "were", "weren't", "what",
    "what'll", "what's", "what've", "whatever", "when", "whence", "whenever", "where", "where's", "whereafter",
    "whereas", "whereby", "wherein", "whereupon", "wherever", "whether", "which", "whichever", "while", "whilst",
    "whither", "who", "who'd", "who'll", "who's", "whoever", "whole", "whom", "whomever", "whose", "why", "will",
    "willing", "wish", "with", "within", "without", "won't", "wonder", "would", "wouldn't", "x", "y", "yes", "yet",
    "you", "you'd", "you'll", "you're", "you've", "your", "yours", "yourself", "yourselves", "z", "zero",
};

// Hands out a reference to one function-local table, so the sorting is paid for once, by the first
// lookup. The views point into string literals, which live as long as the program, so none of them
// can dangle and no text is copied.
const std::vector<std::string_view> &sortedStopWords()
{
    // C++ initializes a local static exactly once even when several threads arrive together, and
    // the vector is const afterwards, so concurrent lookups need no lock.
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> sorted(std::begin(kHelpStopWords), std::end(kHelpStopWords));
        // std::binary_search needs exactly the order made here: plain character order, with the
        // apostrophe ahead of the letters, as in "can't", "cannot", "cant". Sorting at run time
        // lets a word be added anywhere in the table.
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    return words;
}

// Compares whole words, never parts: "drawings" stays a search term although "drawing" is dropped.
// An empty word matches no entry and therefore counts as a term.
bool isHelpStopWord(QStringView word)
{
    // Every stop word is ASCII; anything else is not one.
    std::string ascii;
    // Each accepted character becomes one byte, so the word's length is exactly the room needed.
    ascii.reserve(word.size());
    for (const QChar c : word) {
        // The first character beyond ASCII settles the answer before any lookup. A contraction
        // typed with the curly apostrophe U+2019 ends here too and stays a term, while the same
        // one with the plain apostrophe is found in the table. The test also keeps the narrowing
        // to char lossless.
        if (c.unicode() > 0x7F)
            return false;
        ascii.push_back(char(c.unicode()));
    }
    return std::binary_search(sortedStopWords().begin(), sortedStopWords().end(), std::string_view(ascii));
}

} // namespace

// For the words how, to, draw, a, bezier, curve the first four are stop words; two remain, and the
// result is "bezier", "curve", "bezier curve", "curve bezier". Repeated words are not merged:
// line, line gives "line" twice and then "line line" twice.
QStringList helpSearchTerms(const QStringList &words)
{
    // Query order is kept, so w0 below is the earliest typed of the words that survived.
    QStringList kept;
    for (const QString &word : words) {
        if (!isHelpStopWord(word))
            kept.append(word);
    }
    const QChar space = QLatin1Char(' ');
    // From four words on no phrase is added, so the list is then no longer than the query.
    if (kept.size() == 2) {
        // Copies rather than references: appending to kept may move its strings, and a reference
        // to kept[0] would then dangle.
        const QString w0 = kept[0], w1 = kept[1];
        kept << w0 + space + w1 << w1 + space + w0;
    } else if (kept.size() == 3) {
        const QString w0 = kept[0], w1 = kept[1], w2 = kept[2];
        // Three words end as nine terms. For star, point, radius the neighbouring pairs come in
        // both orders, while "star point radius" and "star radius" come in typed order alone.
        kept << w0 + space + w1 << w1 + space + w0 << w0 + space + w1 + space + w2 << w1 + space + w2
             << w2 + space + w1 << w0 + space + w2;
    }
    return kept;
}

} // namespace velloran
