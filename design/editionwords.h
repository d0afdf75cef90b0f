// The words one edition says where the other says nothing like them, in
// Arabic (UTF-8): how each reports a fault it cannot play on from, and what
// the page says where a desktop program would simply close its window.
#pragma once

// The desktop's report of a fault, before it ends (a message box).
inline constexpr const char *kDesktopFailureText = "حدث خطأ داخلي في اللعبة وستُغلق الآن.";
// The page's one line when the game cannot start or cannot go on; it is
// also read out.
inline constexpr const char *kPageFailureText =
    "تعذّر تشغيل اللعبة في هذا المتصفح، فأعد تحميل الصفحة أو جرّب متصفحًا آخر.";

// A page may not close a tab it did not open, so the exit button ends the
// game inside the page and offers a new one.
inline constexpr const char *kGameEndedText = "انتهت اللعبة. شكرًا لك على اللعب.";
inline constexpr const char *kPlayAgainText = "العب من جديد";
