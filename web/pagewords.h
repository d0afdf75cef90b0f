// The browser edition's own words, in Arabic (UTF-8): what the page says
// where a desktop program would simply have closed its window.
#pragma once

// A page may not close a tab it did not open, so the exit button ends the
// game inside the page and offers a new one.
inline constexpr const char *kGameEndedText = "انتهت اللعبة. شكرًا لك على اللعب.";
inline constexpr const char *kPlayAgainText = "العب من جديد";
