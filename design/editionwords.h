// The words one edition says where the other says nothing like them, in
// Arabic (UTF-8): how each reports a fault it cannot play on from, and what
// the page says where a desktop program would simply close its window.
#pragma once

// The game's name, as the help's about lines and an installed page give it,
// and the short name under an installed page's icon.
inline constexpr const char *kGameName = "لغز قسمة الزيت";
inline constexpr const char *kGameShortName = "قسمة الزيت";

// What the game is, in a sentence for a search result or a phone's store of
// installable pages.
inline constexpr const char *kGameDescription =
    "لغز منطقي: اقسم عشرة لترات من الزيت نصفين بين القارورة الكبرى والوسطى، مستعينًا بقارورتين "
    "تسعان سبعة لترات وثلاثة، في 13 صبة على الأكثر.";

// The desktop's report of a fault, before it ends (a message box).
inline constexpr const char *kDesktopFailureText = "حدث خطأ داخلي في اللعبة وستُغلق الآن.";
// What the page says while its program is on the way.
inline constexpr const char *kPageLoadingText = "جارٍ تحميل اللعبة…";
// The page's one line when the game cannot start or cannot go on, by its
// cause; it is also read out. A part of the site did not arrive (nothing
// came back, a transfer was cut, nothing after a long wait):
inline constexpr const char *kPageLoadFailureText =
    "تعذّر تحميل اللعبة. تحقّق من الاتصال بالشبكة، ثم أعد تحميل الصفحة.";
// A file of the site came other than the build made it (cut short,
// changed, missing, sent as another type) from a server that answers: the
// site's fault, not the network's:
inline constexpr const char *kPageDamagedText =
    "تعذّر تحميل اللعبة لأن بعض ملفاتها لم يصل من الموقع سليمًا، والخلل في الموقع لا في اتصالك "
    "بالشبكة. أعد تحميل الصفحة بعد قليل.";
// Added to the line when presses made while the game was loading were kept
// and can no longer be played:
inline constexpr const char *kPageUnplayedText = "ولم تُنفَّذ الضغطات التي سبقت ذلك.";
// What the loading note says once the program is late: loading goes on.
inline constexpr const char *kPageSlowText = "الاتصال بالشبكة بطيء، وما زال تحميل اللعبة جاريًا…";
// The host's security policy refuses something the game needs (its
// script, its code, its pictures): the site's fault too:
inline constexpr const char *kPagePolicyText =
    "تعذّر تشغيل اللعبة لأن إعدادات الأمان في الموقع تمنع بعض ما تحتاج إليه، والخلل في الموقع لا "
    "في متصفحك ولا في اتصالك بالشبكة.";
// Every file of the game came whole, and the browser did not start it:
inline constexpr const char *kPageProgramText =
    "وصلت ملفات اللعبة كاملة، لكن المتصفح لم يستطع تشغيلها. أعد تحميل الصفحة، فإن تكرر ذلك فجرّب "
    "متصفحًا آخر.";
// The failure line's button, which loads the page again from the server.
inline constexpr const char *kPageReloadText = "أعد التحميل";
// The page's small notes, which cover nothing, while the game plays on:
// the device would not keep the game for playing offline (its storage is
// full), and a new version waits until the game's other tabs are closed.
inline constexpr const char *kPageStorageFullText =
    "تعذّر حفظ اللعبة على هذا الجهاز للعب دون اتصال، لأن مساحة التخزين ممتلئة.";
inline constexpr const char *kPageUpdateWaitsText =
    "نسخة جديدة من اللعبة جاهزة، وتظهر بعد إغلاق علامات التبويب الأخرى المفتوحة عليها.";
// This browser cannot run the program (no WebAssembly):
inline constexpr const char *kPageUnsupportedText =
    "تعذّر تشغيل اللعبة في هذا المتصفح، فجرّب متصفحًا آخر.";
// A fault inside the game while playing:
inline constexpr const char *kPageFaultText =
    "حدث خطأ داخلي في اللعبة فتوقّفت. أعد تحميل الصفحة لتبدأ من جديد.";

// A page may not close a tab it did not open, so the exit button ends the
// game inside the page and offers a new one.
inline constexpr const char *kGameEndedText = "انتهت اللعبة. شكرًا لك على اللعب.";
inline constexpr const char *kPlayAgainText = "العب من جديد";

// The page's buttons above the window, for the help and the hint, which a
// desktop window gives to F1 and H alone: a phone has no such keys.
inline constexpr const char *kHelpButtonText = "مساعدة";
inline constexpr const char *kHelpButtonDescription = "يفتح مساعدة اللعبة، كما يفتحها F1.";
inline constexpr const char *kHintButtonText = "تلميح";
inline constexpr const char *kHintButtonDescription =
    "يظهر سهم أفضل صبة الآن وينطقها، كما يفعل H؛ وعند الهدف، أو حين لا تكفي الصبات الباقية، يكون "
    "التلميح كلمات لا سهمًا.";
