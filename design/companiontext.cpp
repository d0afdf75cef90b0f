// The companion's Arabic sentences. Numbers are written in the digits the
// window shows its amounts in.
#include "companiontext.h"

#include "buildinfo.h"
#include "editionwords.h"

namespace {

// Builds the Arabic text for hints and for the help window. hintSentence chooses a sentence by the
// hint's kind and fills it through pourAdvice and poursPhrase, so the pour and the count are
// worded in one place. The help is put together from fixed sentences, the key table's rows and the
// build information, once for each edition, and helpText then hands out references to those two
// stored copies.
constexpr const char *kStartAgainButton = "«ابدأ من جديد»";

} // namespace

// One and two have words of their own; three to ten take the plural, and
// from eleven on the counted word is singular again (also past a hundred,
// by the last two digits).
std::string poursPhrase(int pours)
{
    // One and two are tested on the whole number, not its last two digits, so 101 is still written
    // in digits.
    if (pours == 1)
        return "صبة واحدة";
    if (pours == 2)
        return "صبتان";
    // 103 leaves 3 and takes the plural; 111 leaves 11 and 100 leaves 0, so both take the
    // singular.
    const int lastTwo = pours % 100;
    return std::to_string(pours) + (lastTwo >= 3 && lastTwo <= 10 ? " صبات" : " صبة");
}

// Ends without punctuation, because hintSentence continues it with either a comma or a full stop.
std::string pourAdvice(FlaskIndex source, FlaskIndex destination)
{
    return "صب من " + flaskShortName(source) + " في " + flaskShortName(destination);
}

std::string hintSentence(const Hint &hint)
{
    switch (hint.kind) {
    case HintKind::Pour:
        // poursToGoal includes the advised pour. At 1 this pour finishes the puzzle; at 4 the
        // other branch says three remain. Taking everything up to 1 here also keeps the count
        // given to poursPhrase at 1 or more.
        if (hint.poursToGoal <= 1)
            return pourAdvice(hint.source, hint.destination) + "، فيتم الحل.";
        return pourAdvice(hint.source, hint.destination) + ". تبقى بعدها " +
               poursPhrase(hint.poursToGoal - 1) + " حتى الحل.";
    case HintKind::Solved:
        return "تم الحل: في الكبرى 5 لترات، وفي الوسطى 5 لترات.";
    case HintKind::StartAgain:
        // Here poursToGoal is spoken as the count from a fresh start, so nothing is subtracted,
        // and it must be at least 1 for poursPhrase.
        return "لم يبق قبل الصبة " + std::to_string(kMoveLimit) +
               " ما يكفي من الصبات للوصول إلى الحل. اضغط " + kStartAgainButton +
               "، فالحل من البداية " + poursPhrase(hint.poursToGoal) + ".";
    case HintKind::Unreachable:
        break;
    }
    // The explicit std::string is needed because two plain character pointers cannot be added.
    return std::string("هذه الكميات لا توصل إلى الحل. اضغط ") + kStartAgainButton + ".";
}

namespace {

// Keeps the key table's order, which is therefore the order of the help's key list.
std::vector<KeyHelp> keysFor(Edition edition)
{
    std::vector<KeyHelp> keys;
    for (const KeyRow &row : keyTable())
        if (row.inEdition(edition))
            keys.push_back({row.printed, row.arabic});
    return keys;
}

// The initialiser follows the member order of HelpText. Several neighbours are plain strings, so
// swapping two would still compile and show them in the wrong place. The page's extra section is
// appended last, which leaves the goal as the first sentence of the first section.
HelpText makeHelpText(Edition edition)
{
    // The capacities and the limit of 13 are written out in these sentences, while hintSentence
    // takes its limit from kMoveLimit; a change to the rules has to be made in both.
    HelpText help{
        "مساعدة لغز قسمة الزيت",
        {
            {"الهدف",
             {
                 "اجعل في القارورة الكبرى 5 لترات، وفي القارورة الوسطى 5 لترات.",
                 "تسع الكبرى 10 لترات، والوسطى 7 لترات، والصغرى 3 لترات.",
                 "في البداية تكون الكبرى ممتلئة بالزيت، والوسطى والصغرى فارغتين.",
                 "لا علامات على القوارير. الرقم فوق كل قارورة يبين ما فيها من لترات.",
             }},
            {"الصب",
             {
                 "تحت كل قارورة زران.",
                 "كل زر يصب من القارورة التي فوقه في القارورة التي يذكرها اسمه.",
                 "مثلًا: الزر «فرغ في الأوسط» تحت الكبرى يصب من الكبرى في الوسطى.",
                 "يصب الزر ما تتسع له القارورة الأخرى فقط، ويبقى الباقي في مكانه.",
                 "تقول أزرار النافذة ورسالتها «فرغ» و«التفريغ»، والمقصود بهما الصب.",
             }},
            {"حد الصبات",
             {
                 "لديك 13 صبة للوصول إلى الهدف.",
                 "كل ضغطة على زر صب تُعدّ صبة، حتى لو لم ينتقل فيها شيء من الزيت.",
                 "إذا بلغ عدد الصبات 13 وليس في الكبرى ولا في الوسطى 5 لترات، تظهر رسالة ويبدأ "
                 "اللغز من جديد.",
             }},
            {"زرّا البدء والخروج",
             {
                 "«ابدأ من جديد» يعيد الزيت كله إلى الكبرى، ويبدأ عد الصبات من الصفر.",
                 "«خروج» ينهي اللعبة.",
             }},
        },
        "المفاتيح",
        "المفتاح",
        "عمله",
        keysFor(edition),
        {"عن اللعبة",
         {
             kGameName,
             std::string("الإصدار ") + kVersion,
             "الرخصة: MIT",
             "إعداد فريق القوارير",
             kContact,
         }},
        "إغلاق",
    };
    // The page has buttons for the help and the hint, and is played by touch
    // on a phone.
    if (edition == Edition::Page)
        help.sections.push_back(
            {"الأزرار فوق النافذة واللمس",
             {
                 std::string("زر «") + kHelpButtonText + "» يفتح هذه المساعدة، كما يفتحها F1.",
                 std::string("زر «") + kHintButtonText +
                     "» يظهر سهم أفضل صبة الآن، كما يفعل H؛ وعند الهدف، أو "
                     "حين لا تكفي الصبات الباقية، يكون التلميح كلمات لا سهمًا.",
                 std::string("إذا فتح F1 مساعدة المتصفح بدل مساعدة اللعبة، فاستعمل زر «") +
                     kHelpButtonText + "».",
                 "على شاشة اللمس: ضع إصبعك على زر صب ليظهر سهمه، وارفعه عنه ليصب. إذا أزحت "
                 "إصبعك عن الزر قبل رفعه فلا صب.",
             }});
    return help;
}

} // namespace

const HelpText &helpText(Edition edition)
{
    // Both editions are built on the first call, whichever is asked for. Being static, they
    // outlive the call, so callers may keep the reference.
    static const HelpText desktop = makeHelpText(Edition::Desktop);
    static const HelpText page = makeHelpText(Edition::Page);
    return edition == Edition::Desktop ? desktop : page;
}
